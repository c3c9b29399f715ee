#pragma once
// ACT!'s automation objects: the application object, its views collection and the contact view.
// Each operation is reachable by its number through Invoke and as a typed method; all of them act
// on the running Session and raise kDisconnected once it has closed.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/act/session.h"
#include "platform/com/dispatch.h"
#include "platform/text/coding.h"

namespace platform::act {

class Views;
class ContactView;

// The object created from the program id "ACTOLE.APPOBJECT".
class Application final : public com::IDispatch {
 public:
  enum Operation : com::DispId {
    kIsDatabaseOpen = 4,  // () -> Boolean
    kGetOpenDBName = 8,   // () -> String
    kViews = 20,          // () -> Object (Views)
    kDetach = 28,         // () -> Empty
    kCurrentUser = 35,    // () -> String
  };

  explicit Application(std::shared_ptr<Session> session);

  bool IsDatabaseOpen() const;
  // The open database's name; raises when none is open.
  std::string GetOpenDBName() const;
  std::shared_ptr<Views> GetViews() const;
  // The caller lets go of ACT!'s objects (when ACT! closes); nothing else changes.
  void Detach();
  std::string CurrentUser() const;

  com::Variant Invoke(com::DispId id, std::span<const com::Variant> args) override;

 private:
  std::shared_ptr<Session> session_;
};

class Views final : public com::IDispatch {
 public:
  enum Operation : com::DispId {
    kCreate = 1202,  // (Integer type, String name) -> Object (ContactView)
  };
  static constexpr std::int16_t kContactViewType = 1;
  static constexpr std::string_view kContactViewName = "CV";

  explicit Views(std::shared_ptr<Session> session);

  // A view onto ACT!'s contact view; only type 1 named "CV" exists.
  std::shared_ptr<ContactView> Create(std::int16_t type, std::string_view name) const;

  com::Variant Invoke(com::DispId id, std::span<const com::Variant> args) override;

 private:
  std::shared_ptr<Session> session_;
};

// ACT!'s contact view: every ContactView acts on the one lookup and current contact of the
// Session (see there for the semantics).
class ContactView final : public com::IDispatch {
 public:
  enum Operation : com::DispId {
    kGoToFirst = 1301,        // () -> Empty
    kGoToLast = 1302,         // () -> Empty
    kGoToNext = 1303,         // () -> Empty
    kGoToPrevious = 1304,     // () -> Empty
    kRecordCount = 1305,      // () -> Long
    kCurrentID = 1306,        // () -> String
    kIsEOF = 1307,            // () -> Boolean
    kResetLookup = 1311,      // () -> Empty
    kGoToRecord = 1314,       // (String record id) -> Empty
    kGetField = 1315,         // (Long field) -> String, UTF-8: see GetField
    kSetField = 1316,         // (Long field, String value in UTF-8) -> Empty
    kLookup = 1340,           // (Long field, String text, Boolean replace) -> Empty
    kCurrentPosition = 1345,  // () -> Long
  };

  explicit ContactView(std::shared_ptr<Session> session);

  void GoToFirst() { session_->GoToFirst(); }
  void GoToNext() { session_->GoToNext(); }
  void GoToPrevious() { session_->GoToPrevious(); }
  void GoToLast() { session_->GoToLast(); }
  std::int32_t RecordCount() const { return session_->RecordCount(); }
  std::string CurrentID() const { return session_->CurrentRecordId(); }
  bool IsEOF() const { return session_->IsEndOfList(); }
  void ResetLookup() { session_->ResetLookup(); }
  void GoToRecord(std::string_view record_id) { session_->GoToRecord(record_id); }
  // A field's value crosses the automation as ACT! keeps it, every character (UTF-8), as the
  // platform's automation strings carry it; the caller converts from and to its own code page.
  std::string GetField(FieldNumber field) const {
    return session_->ReadField(field, text::Coding::kUtf8);
  }
  void SetField(FieldNumber field, std::string_view value) {
    session_->WriteField(field, value, text::Coding::kUtf8);
  }
  void Lookup(FieldNumber field, std::string_view text, bool replace) {
    session_->Lookup(field, text, replace);
  }
  std::int32_t CurrentPosition() const { return session_->CurrentPosition(); }

  com::Variant Invoke(com::DispId id, std::span<const com::Variant> args) override;

 private:
  std::shared_ptr<Session> session_;
};

}  // namespace platform::act
