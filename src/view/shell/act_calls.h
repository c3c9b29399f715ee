#pragma once
// Late-bound calls on ACT!'s objects as the control makes them: by operation number, with the
// run-time's checks on the object and on what it answers; and the field number a status-field
// code names.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/act/fields.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/text/numbers.h"

namespace pellumar {

// Calls operation `id` of `object` with `args`. Raises run-time error 91 (object variable not
// set) when there is no object, and whatever the operation raises.
platform::com::Variant ActCall(platform::com::IDispatch* object, platform::com::DispId id,
                               std::initializer_list<platform::com::Variant> args = {});

// The value of field `number` of the contact the contact view `view` shows: as ACT! keeps it
// (UTF-8, every character), and as text ("?" for a character the code page lacks).
std::string ReadViewFieldAsKept(platform::com::IDispatch* view, platform::act::FieldNumber number);
std::string ReadViewField(platform::com::IDispatch* view, platform::act::FieldNumber number);

// The record identifier of the contact the contact view `view` shows.
std::string CurrentRecordId(platform::com::IDispatch* view);

// The answer taken as a condition: a Boolean as it is, a number true when not 0. Error 13 (type
// mismatch) for anything else.
bool IsTrue(const platform::com::Variant& value);

// The object an operation answered; error 13 (type mismatch) when it answered no object.
std::shared_ptr<platform::com::IDispatch> ObjectOf(platform::com::Variant value);

// The ACT! field number a status-field code names: the numeric value of its text.
inline platform::act::FieldNumber StatusFieldNumber(std::string_view code) {
  return platform::text::CLng(platform::text::Val(code));
}

}  // namespace pellumar
