#pragma once
// What a control in a contact tab may tell a host that waits for it to finish (the host's
// "settle" command): whether work it started is still under way.

#include "platform/com/guid.h"

namespace platform::act {

class IBusyState {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("{3E9D7C14-6A2B-4F58-B0C3-8D1E5A7F2B96}");
  virtual ~IBusyState() = default;

  // True while work the control started goes on by itself (an answer awaited, a run not ended),
  // so that letting time pass can still change what the control shows.
  virtual bool IsBusy() const = 0;
};

}  // namespace platform::act
