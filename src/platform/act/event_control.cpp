/*
 * Carries ACT!'s event-control operations to the session. Registration is kept in two places: this
 * control's flag, and the session's list, which drops any control whose flag is cleared.
 */
#include "platform/act/event_control.h"

#include "platform/act/arguments.h"
#include "platform/com/variant_convert.h"

namespace platform::act {

std::shared_ptr<EventControl> EventControl::Create(std::shared_ptr<Session> session,
                                                   EventSink& sink) {
  // Built with new because the constructor is private to the class and Session, which make_shared
  // cannot reach.
  return std::shared_ptr<EventControl>(new EventControl(std::move(session), sink));
}

EventControl::EventControl(std::shared_ptr<Session> session, EventSink& sink)
    : session_(std::move(session)), sink_(sink) {}

std::int32_t EventControl::Register(std::int32_t /*reserved*/) {
  // Checked first, so after Close even an already registered control gets kDisconnected.
  session_->CheckOpen();
  if (registered_) return 1;
  registered_ = session_->Register(shared_from_this());
  return registered_ ? 1 : 0;
}

void EventControl::Unregister() {
  session_->CheckOpen();
  // Only the flag changes; the session drops the entry at its next delivery or registration scan.
  registered_ = false;
}

bool EventControl::IsActRunning() const { return session_->IsRunning(); }

com::Variant EventControl::Invoke(com::DispId id, std::span<const com::Variant> args) {
  switch (id) {
    case kRegister: ExpectArguments(args, 1); return Register(com::CLng(args[0]));
    case kUnregister:
      ExpectArguments(args, 0);
      Unregister();
      return {};
    case kIsActRunning: ExpectArguments(args, 0); return IsActRunning();
    default: RaiseUnknownOperation(id);
  }
}

}  // namespace platform::act
