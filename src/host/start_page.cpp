/*
 * Finds the class identifier of the first object element in an HTML page whose classid attribute
 * begins with "clsid:". Matching on tag and attribute names ignores case. FindControlClassId walks
 * over each "<object" occurrence, cuts the tag text up to '>', and asks AttributeValue for
 * classid. It then parses what follows the prefix as a GUID.
 */
#include "host/start_page.h"

#include <algorithm>
#include <string>

#include "platform/text/strings.h"

namespace pellumar::host {
namespace {

using platform::text::EqualsIgnoringCase;
using platform::text::StartsWithIgnoringCase;

// Where `word` next occurs in `text` from `from`, ignoring case; npos when it does not.
std::size_t FindIgnoringCase(std::string_view text, std::string_view word, std::size_t from) {
  using platform::text::Compare;
  // InStr counts from 1 and answers 0 when the word is absent, so from+1 converts the offset in
  // and at-1 converts the result back.
  const long at = platform::text::InStr(static_cast<long>(from) + 1, text, word, Compare::kText);
  return at == 0 ? std::string_view::npos : static_cast<std::size_t>(at - 1);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == ':';
}

// The value of attribute `name` inside a tag's text (between "<object" and ">").
std::optional<std::string_view> AttributeValue(std::string_view tag, std::string_view name) {
  // Walks name[=value] pairs; an attribute with no '=' is skipped by the continue, and non-name
  // characters such as '/' are passed over.
  std::size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && !IsNameChar(tag[i])) ++i;
    const std::size_t name_start = i;
    while (i < tag.size() && IsNameChar(tag[i])) ++i;
    const std::string_view attribute = tag.substr(name_start, i - name_start);
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    std::size_t value_start = i;
    std::size_t value_end;
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
      const char quote = tag[i];
      value_start = i + 1;
      // An unclosed quote runs to the end of the tag text instead of giving npos.
      value_end = std::min(tag.find(quote, value_start), tag.size());
      i = value_end + 1;
    } else {
      while (i < tag.size() && !IsSpace(tag[i])) ++i;
      value_end = i;
    }
    if (EqualsIgnoringCase(attribute, name)) {
      return tag.substr(value_start, value_end - value_start);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<platform::com::Guid> FindControlClassId(std::string_view html) {
  constexpr std::string_view kClsidPrefix = "clsid:";
  constexpr std::string_view kObjectTag = "<object";
  for (auto open = FindIgnoringCase(html, kObjectTag, 0); open != std::string_view::npos;
       open = FindIgnoringCase(html, kObjectTag, open + 1)) {
    const std::size_t after_name = open + kObjectTag.size();
    // For example "<objects" is skipped, while "<object>" and "<object/" qualify, as does
    // "<object" at the very end of the text.
    if (after_name < html.size() && !IsSpace(html[after_name]) && html[after_name] != '>' &&
        html[after_name] != '/') {
      continue;  // another tag whose name begins with "object"
    }
    const auto close = html.find('>', after_name);
    const std::string_view tag = html.substr(
        after_name, close == std::string_view::npos ? std::string_view::npos : close - after_name);
    const auto value = AttributeValue(tag, "classid");
    if (!value || !StartsWithIgnoringCase(*value, kClsidPrefix)) continue;
    // The first object with a "clsid:" classid decides the result; later objects are not examined.
    return platform::com::ParseGuid(value->substr(kClsidPrefix.size()));
  }
  return std::nullopt;
}

}  // namespace pellumar::host
