#pragma once
// Publishing ACT!'s application object in the running process, as ACT! does while it runs.

#include <memory>
#include <string_view>

#include "platform/act/session.h"
#include "platform/com/creation.h"

namespace platform::act {

inline constexpr std::string_view kApplicationProgId = "ACTOLE.APPOBJECT";

// Makes com::CreateObject("ACTOLE.APPOBJECT") answer a new Application of `session` in this
// process while the answer lives. Without it, creation fails with com's "can't create object".
[[nodiscard]] com::Publication PublishApplication(std::shared_ptr<Session> session);

}  // namespace platform::act
