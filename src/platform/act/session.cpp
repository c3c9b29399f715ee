/*
 * Keeps the state of a running ACT! and the rules for moving through it. Every move goes through
 * Settle, which clears the cached record, shows the lookup window and raises 14 and 13; new
 * lookups enter through ReplaceLookup. Raise and Close deliver to a snapshot from Registered,
 * which prunes dropped or unregistered controls. After Close, CheckOpen fails every call.
 */
#include "platform/act/session.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>

#include "platform/act/errors.h"
#include "platform/act/event_control.h"

namespace platform::act {
namespace {

std::int32_t CheckedCount(std::size_t count) {
  // A lookup larger than INT32_MAX raises kOverflow rather than wrapping.
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw platform::text::RuntimeError(platform::text::kOverflow);
  }
  return static_cast<std::int32_t>(count);
}

}  // namespace

std::shared_ptr<Session> Session::Start(std::optional<ContactDatabase> database) {
  std::shared_ptr<Session> session(new Session(std::move(database)));
  // The initial lookup is every contact, with current_ left at 0.
  if (session->database_) session->lookup_ = session->database_->Contacts();
  return session;
}

Session::Session(std::optional<ContactDatabase> database) : database_(std::move(database)) {}

void Session::CheckOpen() const {
  if (closed_) {
    throw platform::text::RuntimeError(
        kDisconnected, "ACT! has closed: the object invoked has disconnected from its clients.");
  }
}

void Session::CheckDatabase() const {
  CheckOpen();
  if (!database_) RaiseActFailure("No ACT! database is open.");
}

const ContactDatabase& Session::Database() const {
  CheckDatabase();
  return *database_;
}

ContactDatabase& Session::Database() {
  CheckDatabase();
  return *database_;
}

bool Session::IsDatabaseOpen() const {
  CheckOpen();
  return database_.has_value();
}

std::string Session::DatabaseName() const { return Database().Info().name; }

std::string Session::CurrentUser() const { return Database().Info().user; }

std::optional<ContactKey> Session::Current() const {
  if (lookup_.empty()) return std::nullopt;
  return lookup_[current_];
}

ContactKey Session::CheckedCurrent() const {
  CheckDatabase();
  const auto current = Current();
  if (!current) RaiseActFailure("The contact view has no current contact.");
  return *current;
}

const ContactRecord& Session::CurrentRecord() const {
  // Read lazily and cached until the next Settle or Close clears record_; the member is mutable so
  // this const reader can fill it.
  if (!record_) record_ = Database().ReadContact(CheckedCurrent());
  return *record_;
}

std::int32_t Session::RecordCount() const {
  CheckDatabase();
  return CheckedCount(lookup_.size());
}

std::int32_t Session::CurrentPosition() const {
  CheckDatabase();
  // Positions are 1-based: index 2 is position 3. An empty lookup reports 0.
  return lookup_.empty() ? 0 : CheckedCount(current_ + 1);
}

std::string Session::CurrentRecordId() const {
  CheckDatabase();
  return Current() ? CurrentRecord().record_id : std::string();
}

std::size_t Session::IndexOf(std::string_view record_id) const {
  // An identifier unknown to the database and one outside the current lookup raise the same
  // failure.
  const auto contact = Database().FindRecord(record_id);
  const auto it = contact ? std::find(lookup_.begin(), lookup_.end(), *contact) : lookup_.end();
  if (it == lookup_.end()) {
    RaiseActFailure("No contact of the current lookup has the record identifier \"" +
                    std::string(record_id) + "\".");
  }
  return static_cast<std::size_t>(it - lookup_.begin());
}

void Session::Settle(std::size_t index, std::optional<ContactKey> before, bool by_user,
                     bool new_lookup) {
  // Compared before current_ is overwritten. With lookup [A, B, C] at C, GoToRecord(A) gives index
  // 0, so moved is true.
  const bool moved = index != current_;
  current_ = index;
  end_of_list_ = false;
  record_.reset();
  // A new lookup shows the window even when the index is unchanged; a plain move onto the same
  // index does not.
  if ((new_lookup || moved) && lookup_window_) lookup_window_();
  const auto after = Current();
  // No events fire when the lookup is empty or the same contact is still current, as when
  // ResetLookup keeps it current.
  if (!after || after == before) return;
  // A copy: the handlers may write, which reads the record anew.
  const std::string record_id = CurrentRecord().record_id;
  Raise([&](EventSink& sink) { sink.PositionChanged(record_id); });
  if (by_user) Raise([&](EventSink& sink) { sink.ContactChanged(record_id); });
}

void Session::ReplaceLookup(std::vector<ContactKey> lookup, std::size_t index, bool by_user) {
  const auto before = Current();
  // before comes from the old lookup, so Settle compares contacts, not indexes.
  lookup_ = std::move(lookup);
  Settle(index, before, by_user, true);
}

std::pair<std::vector<ContactKey>, std::size_t> Session::AllContactsAtCurrent() const {
  std::vector<ContactKey> all = Database().Contacts();
  const auto current = Current();
  const auto it = current ? std::find(all.begin(), all.end(), *current) : all.end();
  // With all as [A, B, C] and B current, index is 1; a current contact missing from all gives 0.
  const std::size_t index = it == all.end() ? 0 : static_cast<std::size_t>(it - all.begin());
  return {std::move(all), index};
}

void Session::GoToRecord(std::string_view record_id) { MoveTo(IndexOf(record_id), false); }

void Session::GoToFirst() {
  CheckDatabase();
  if (!lookup_.empty()) MoveTo(0, false);
}

void Session::GoToNext() { StepForward(false); }

void Session::GoToPrevious() { StepBack(false); }

void Session::GoToLast() {
  CheckDatabase();
  if (!lookup_.empty()) MoveTo(lookup_.size() - 1, false);
}

void Session::StepBack(bool by_user) {
  CheckDatabase();
  // On the first contact, or with an empty lookup, nothing moves and nothing is raised.
  if (current_ > 0) MoveTo(current_ - 1, by_user);
}

void Session::StepForward(bool by_user) {
  CheckDatabase();
  // An empty lookup also takes the else branch and sets the mark.
  if (current_ + 1 < lookup_.size()) {
    MoveTo(current_ + 1, by_user);
  } else {
    end_of_list_ = true;
  }
}

bool Session::IsEndOfList() const {
  CheckDatabase();
  return end_of_list_ || lookup_.empty();
}

void Session::ResetLookup() {
  auto [all, index] = AllContactsAtCurrent();
  ReplaceLookup(std::move(all), index);
}

void Session::Lookup(FieldNumber field, std::string_view text, bool replace) {
  std::vector<ContactKey> found = Database().ContactsWhoseFieldStartsWith(field, text);
  if (!replace) {
    // The filter keeps the order of found and drops contacts outside the current lookup.
    const std::unordered_set<ContactKey> current(lookup_.begin(), lookup_.end());
    std::erase_if(found, [&current](ContactKey contact) { return !current.contains(contact); });
  }
  // When nothing matches, the lookup and current contact stay as they were and no event fires.
  if (!found.empty()) ReplaceLookup(std::move(found), 0);
}

std::string Session::ReadField(FieldNumber field, text::Coding coding) const {
  const ContactRecord& record = CurrentRecord();
  Database().Field(field);
  return text::FromUtf8(coding, record.Value(field));
}

void Session::WriteField(FieldNumber field, std::string_view value, text::Coding coding) {
  // The database write comes first, so the change is committed before the cache is updated and 21
  // is raised.
  Database().WriteField(CheckedCurrent(), field, value, coding);
  // Updating the cached record in UTF-8 lets later reads show this write without rereading; with
  // no cached record, the next read fetches it.
  if (record_) record_->SetValue(field, text::ToUtf8(coding, value));
  Raise([](EventSink& sink) { sink.RecordChanged(); });
}

void Session::UserGoTo(std::string_view record_id) { MoveTo(IndexOf(record_id), true); }

void Session::UserNext() { StepForward(true); }

void Session::UserPrevious() { StepBack(true); }

void Session::UserFirst() {
  CheckDatabase();
  if (!lookup_.empty()) MoveTo(0, true);
}

void Session::UserLast() {
  CheckDatabase();
  if (!lookup_.empty()) MoveTo(lookup_.size() - 1, true);
}

bool Session::UserLookup(FieldNumber field, std::string_view text, text::Coding coding) {
  CheckDatabase();
  std::vector<ContactKey> found = Database().ContactsWhoseFieldStartsWith(field, text, coding);
  if (found.empty()) return false;
  ReplaceLookup(std::move(found), 0, true);
  return true;
}

void Session::UserShowAll() {
  CheckDatabase();
  auto [all, index] = AllContactsAtCurrent();
  ReplaceLookup(std::move(all), index, true);
}

void Session::UserSwitchView(std::string_view view_name) {
  // Only CheckOpen is called: switching views works with no database open.
  CheckOpen();
  const std::string name(view_name);
  Raise([&name](EventSink& sink) { sink.ViewChanged(name); });
}

void Session::Close() {
  CheckOpen();
  // A snapshot, so handlers that unregister or drop controls do not change who is told.
  const auto controls = Registered();
  for (const auto& control : controls) {
    // Checked again because an earlier control's handler may have unregistered this one.
    if (control->registered_) control->sink_.AppClosing(true);
  }
  // The final notice reaches every control told of the closing, also one that unregistered.
  for (const auto& control : controls) control->sink_.AppClosing(false);
  // Set after the events, so handlers of 22 can still call ACT!.
  closed_ = true;
  registered_.clear();
  record_.reset();
  database_.reset();
}

template <typename Deliver>
void Session::Raise(Deliver deliver) {
  // The handlers may register, unregister or drop event controls while the event is delivered.
  for (const auto& control : Registered()) {
    // Controls registered during delivery are not in the snapshot and miss this event. Controls
    // unregistered by an earlier handler are skipped.
    if (control->registered_) deliver(control->sink_);
  }
}

std::vector<std::shared_ptr<EventControl>> Session::Registered() {
  std::vector<std::shared_ptr<EventControl>> live;
  // Prunes expired or unregistered entries in place and returns strong references, which keep each
  // control alive through delivery.
  std::erase_if(registered_, [&live](const std::weak_ptr<EventControl>& weak) {
    auto control = weak.lock();
    if (control && control->registered_) {
      live.push_back(std::move(control));
      return false;
    }
    return true;
  });
  return live;
}

bool Session::Register(const std::shared_ptr<EventControl>& control) {
  CheckOpen();
  // A refused registration is not listed, so the control gets no events.
  if (registration_refused_) return false;
  // Compared through lock, so an entry kept after Unregister is not listed twice when the control
  // registers again.
  const bool listed = std::any_of(registered_.begin(), registered_.end(),
                                  [&](const auto& weak) { return weak.lock() == control; });
  if (!listed) registered_.push_back(control);
  return true;
}

bool Session::IsRunning() const {
  CheckOpen();
  return reports_running_;
}

void Session::Detach() {
  CheckOpen();
  ++detach_count_;
}

void Session::ForceRegistrationFailure(bool act_running) {
  registration_refused_ = true;
  reports_running_ = act_running;
}

}  // namespace platform::act
