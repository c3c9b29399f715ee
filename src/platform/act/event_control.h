#pragma once
// ACT!'s event control: the control that holds it registers through it for ACT!'s events and
// hears them through its EventSink.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/act/events.h"
#include "platform/act/session.h"
#include "platform/com/dispatch.h"

namespace platform::act {

class EventControl final : public com::IDispatch,
                           public std::enable_shared_from_this<EventControl> {
 public:
  enum Operation : com::DispId {
    kRegister = 1,      // (Long 0) -> Long: 1 registered, 0 not
    kUnregister = 2,    // () -> Empty
    kIsActRunning = 3,  // () -> Boolean
  };

  // An event control of the running `session` whose events go to `sink`; `sink` must outlive
  // the control's registration.
  static std::shared_ptr<EventControl> Create(std::shared_ptr<Session> session, EventSink& sink);

  // Registers for ACT!'s events. Answers 1, or 0 when ACT! refuses (it reports whether it runs
  // through IsActRunning). `reserved` is ignored; callers pass 0. Registering again changes
  // nothing.
  std::int32_t Register(std::int32_t reserved);
  // Stops the events; a close already under way still sends its final notice (22, false).
  void Unregister();
  bool IsActRunning() const;
  bool IsRegistered() const { return registered_; }

  com::Variant Invoke(com::DispId id, std::span<const com::Variant> args) override;

 private:
  friend class Session;
  EventControl(std::shared_ptr<Session> session, EventSink& sink);

  std::shared_ptr<Session> session_;
  EventSink& sink_;
  bool registered_ = false;
};

}  // namespace platform::act
