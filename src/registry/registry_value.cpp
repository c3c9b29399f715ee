/*
 * Converts a RegistryValue among its three alternatives. In a text, the words True and False are
 * recognised first, and any other text is handed to the number parsers.
 */
#include "registry/registry_value.h"

#include <optional>

#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"

namespace pellumar::modRegistry {
namespace {

// The Boolean a text names, or nullopt for other texts.
std::optional<bool> BooleanWord(std::string_view text) {
  // Trimmed and then upper-cased, so " false " and "TRUE" both match; any other text yields
  // nullopt.
  const std::string word = platform::text::UCase(platform::text::Trim(text));
  if (word == "TRUE") return true;
  if (word == "FALSE") return false;
  return std::nullopt;
}

}  // namespace

std::string ToText(const RegistryValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  return std::to_string(std::get<std::int32_t>(value));
}

bool ToBoolean(const RegistryValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (const auto word = BooleanWord(*text)) return *word;
    // A text that is neither word is read as a number, so "0.4" is true.
    return platform::text::CDbl(*text) != 0;
  }
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  return std::get<std::int32_t>(value) != 0;
}

std::int32_t ToLong(const RegistryValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    // A word counts as -1 or 0, the same as a Boolean, so "true" gives -1, not 1.
    if (const auto word = BooleanWord(*text)) return *word ? -1 : 0;
    return platform::text::CLng(*text);
  }
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? -1 : 0;
  return std::get<std::int32_t>(value);
}

}  // namespace pellumar::modRegistry
