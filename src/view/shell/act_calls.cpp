// Late-bound calls on ACT!'s objects with the run-time's checks.

#include "view/shell/act_calls.h"

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <variant>

#include "platform/act/automation.h"
#include "platform/com/variant_convert.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"

namespace pellumar {

namespace com = platform::com;
namespace act_ops = platform::act;
using platform::text::RuntimeError;

namespace {

// The run-time error number for an object variable that is not set.
constexpr long kObjectNotSet = 91;

}  // namespace

com::Variant ActCall(com::IDispatch* object, com::DispId id,
                     std::initializer_list<com::Variant> args) {
  // The missing object is reported before any invoke is attempted.
  if (object == nullptr) {
    throw RuntimeError(kObjectNotSet, "Object variable or With block variable not set");
  }
  // The arguments reach the operation in the order the caller listed them.
  return object->Invoke(id, std::span<const com::Variant>(args.begin(), args.size()));
}

std::string ReadViewFieldAsKept(com::IDispatch* view, act_ops::FieldNumber number) {
  return com::CStr(ActCall(view, act_ops::ContactView::kGetField, {number}));
}

std::string ReadViewField(com::IDispatch* view, act_ops::FieldNumber number) {
  // A character the code page lacks becomes "?".
  return platform::text::Utf8ToAnsi(ReadViewFieldAsKept(view, number));
}

std::string CurrentRecordId(com::IDispatch* view) {
  return com::CStr(ActCall(view, act_ops::ContactView::kCurrentID));
}

bool IsTrue(const com::Variant& value) {
  // A Boolean is used as it is; any other variant goes through CDbl, so a number counts as true
  // when it is not 0.
  if (const bool* flag = std::get_if<bool>(&value)) return *flag;
  return com::CDbl(value) != 0;
}

std::shared_ptr<com::IDispatch> ObjectOf(com::Variant value) {
  // A variant that holds no object raises type mismatch (error 13); otherwise the pointer is moved
  // out of the by-value copy.
  auto* object = std::get_if<std::shared_ptr<com::IDispatch>>(&value);
  if (object == nullptr) throw RuntimeError(platform::text::kTypeMismatch);
  return std::move(*object);
}

}  // namespace pellumar
