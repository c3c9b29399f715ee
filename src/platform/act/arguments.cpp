/*
 * Checks and converts the arguments of a late-bound call for the automation objects. When the
 * count or a type does not fit, it raises runtime errors that carry automation error numbers.
 */
#include "platform/act/arguments.h"

#include "platform/act/errors.h"

namespace platform::act {

using platform::text::RuntimeError;

void ExpectArguments(std::span<const com::Variant> args, std::size_t count) {
  if (args.size() != count) {
    throw RuntimeError(kWrongArgumentCount,
                       "Wrong number of arguments or invalid property assignment");
  }
}

std::string TextArgument(const com::Variant& value) {
  // Tries String first, then Empty, then the two integer widths. Any other type, such as a Double
  // or a Boolean, raises type mismatch.
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (std::holds_alternative<std::monostate>(value)) return {};
  if (const auto* i = std::get_if<std::int16_t>(&value)) return std::to_string(*i);
  if (const auto* l = std::get_if<std::int32_t>(&value)) return std::to_string(*l);
  throw RuntimeError(platform::text::kTypeMismatch);
}

// A String is not parsed, so "True" raises type mismatch; -1 and 1 both give true.
bool BoolArgument(const com::Variant& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b;
  if (const auto* i = std::get_if<std::int16_t>(&value)) return *i != 0;
  if (const auto* l = std::get_if<std::int32_t>(&value)) return *l != 0;
  throw RuntimeError(platform::text::kTypeMismatch);
}

// Always throws, so the defaults in Invoke's switches need no return after it.
void RaiseUnknownOperation(com::DispId id) {
  throw RuntimeError(kUnknownOperation,
                     "Object doesn't support this property or method (" + std::to_string(id) + ")");
}

}  // namespace platform::act
