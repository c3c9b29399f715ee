#pragma once
// The start page of a contact-view tab: an HTML page whose <object> tag hosts the control by its
// class id ("clsid:" followed by the id).

#include <optional>
#include <string_view>

#include "platform/com/guid.h"

namespace pellumar::host {

// The class id of the first <object> tag that names one, in any letter case; nullopt when none
// does or the id is malformed.
std::optional<platform::com::Guid> FindControlClassId(std::string_view html);

}  // namespace pellumar::host
