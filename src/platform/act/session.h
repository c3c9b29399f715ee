#pragma once
// A running ACT!: its open contact database, the contact view's lookup and current contact, and
// the event controls registered for its events. ACT!'s automation objects act on it, and so does
// the host, standing in for the user in ACT!'s window.
//
// The lookup is an ordered list of contacts; positions are 1-based. The contact view holds the
// current contact's record as one read of the database took it, with the view's own writes: the
// record identifier and the field reads come from it, so the reads of one contact are one read
// transaction and show one moment of it. After every move (one onto the current contact too) the
// record is read anew; changes made through another connection show from then on. Every change
// is committed before the events that report it are raised: 14 whenever the current contact
// changes, then 13 when the user made the move; 21 on every field write; 11 when the user switches
// views. Close() raises 22 with true, then with false; afterwards every call raises kDisconnected.
// An exception thrown by an event handler reaches the caller of the call that raised the event; the
// change stays committed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/act/contact_database.h"
#include "platform/act/events.h"

namespace platform::act {

class EventControl;

class Session {
 public:
  // Starts ACT! with the database open, or with none (nullopt). The lookup holds every contact
  // and the first one is current.
  static std::shared_ptr<Session> Start(std::optional<ContactDatabase> database);

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The application.
  bool IsDatabaseOpen() const;
  // Raises kActFailure when no database is open.
  std::string DatabaseName() const;
  std::string CurrentUser() const;

  // The contact view. Counts and positions are 32-bit; an empty lookup has count and position 0
  // and no current contact (its record identifier is the empty text).
  std::int32_t RecordCount() const;
  std::int32_t CurrentPosition() const;
  std::string CurrentRecordId() const;
  // Moves to the contact of the lookup with that identifier; raises when the lookup holds none.
  void GoToRecord(std::string_view record_id);
  void GoToFirst();
  // Moves to the next contact; on the last one it stays and sets the end-of-list mark, which any
  // later move clears.
  void GoToNext();
  // Moves to the previous contact; on the first one it stays.
  void GoToPrevious();
  void GoToLast();
  bool IsEndOfList() const;
  // The lookup becomes every contact again; the current contact stays current.
  void ResetLookup();
  // The contacts whose field starts with `text`, ignoring case, taken from all contacts (replace)
  // or from the current lookup (not replace), become the lookup and the first of them current.
  // When none matches, the lookup stays as it was.
  void Lookup(FieldNumber field, std::string_view text, bool replace);
  // Fields of the current contact, ANSI for the automation objects, UTF-8 for ACT!'s own window;
  // raise when there is none. A field never set reads as "".
  std::string ReadField(FieldNumber field, text::Coding coding = text::Coding::kAnsi) const;
  void WriteField(FieldNumber field, std::string_view value,
                  text::Coding coding = text::Coding::kAnsi);

  // The user in ACT!'s window. Moves raise 14, then 13; "previous" on the first contact stays.
  void UserGoTo(std::string_view record_id);
  void UserNext();
  void UserPrevious();
  void UserFirst();
  void UserLast();
  // The user's lookup: the contacts whose field starts with `text`, ignoring case, become the
  // lookup and the first of them current; when none matches the lookup stays and the answer is
  // false. UserShowAll makes every contact the lookup again, the current one staying current.
  bool UserLookup(FieldNumber field, std::string_view text,
                  text::Coding coding = text::Coding::kAnsi);
  void UserShowAll();
  void UserSwitchView(std::string_view view_name);
  // Closes ACT!: raises 22 (true) to the registered controls, then 22 (false) to the same ones,
  // then closes the database. Every later call raises kDisconnected.
  void Close();
  bool IsClosed() const { return closed_; }

  // Raises kDisconnected once ACT! has closed.
  void CheckOpen() const;

  // ACT!'s own window on the contact view: `show` runs after every move and every new lookup,
  // whoever made it (the user, or a control through automation), also when the current contact
  // stays current, and before the events that report the change. One window; an empty function
  // removes it.
  void SetLookupWindow(std::function<void()> show) { lookup_window_ = std::move(show); }

  // For tests: event registration then answers 0 and the running test answers `act_running`.
  void ForceRegistrationFailure(bool act_running);
  // How often a caller has let go of ACT!'s objects (application operation 28).
  int DetachCount() const { return detach_count_; }

 private:
  friend class EventControl;
  friend class Application;

  explicit Session(std::optional<ContactDatabase> database);
  // Raises kDisconnected after closing, kActFailure when no database is open.
  void CheckDatabase() const;
  const ContactDatabase& Database() const;
  ContactDatabase& Database();
  std::optional<ContactKey> Current() const;
  ContactKey CheckedCurrent() const;
  // The current contact's record, read at its first use since the last move; raises when there
  // is no current contact.
  const ContactRecord& CurrentRecord() const;
  // Makes the contact at `index` of the lookup current and clears the end-of-list mark; shows
  // the lookup in ACT!'s window when it is `new_lookup` or the position moved; raises 14 (and 13
  // when `by_user`) if the current contact is no longer `before`.
  void Settle(std::size_t index, std::optional<ContactKey> before, bool by_user, bool new_lookup);
  void MoveTo(std::size_t index, bool by_user) { Settle(index, Current(), by_user, false); }
  // Next contact, or the end-of-list mark on the last one.
  void StepForward(bool by_user);
  // Previous contact; on the first one nothing moves.
  void StepBack(bool by_user);
  // The lookup becomes `lookup` with the contact at `index` current.
  void ReplaceLookup(std::vector<ContactKey> lookup, std::size_t index, bool by_user = false);
  // Every contact, with the index of the current one (0 when it is not among them).
  std::pair<std::vector<ContactKey>, std::size_t> AllContactsAtCurrent() const;
  std::size_t IndexOf(std::string_view record_id) const;
  template <typename Deliver>
  void Raise(Deliver deliver);
  std::vector<std::shared_ptr<EventControl>> Registered();

  // Used by EventControl and Application.
  bool Register(const std::shared_ptr<EventControl>& control);
  bool IsRunning() const;
  void Detach();

  std::optional<ContactDatabase> database_;
  std::vector<ContactKey> lookup_;
  std::size_t current_ = 0;                      // index into lookup_ when it is not empty
  mutable std::optional<ContactRecord> record_;  // of the current contact, once read
  bool end_of_list_ = false;
  std::vector<std::weak_ptr<EventControl>> registered_;
  std::function<void()> lookup_window_;
  bool closed_ = false;
  bool registration_refused_ = false;
  bool reports_running_ = true;
  int detach_count_ = 0;
};

}  // namespace platform::act
