#pragma once
// Class, interface and library identifiers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::com {

struct Guid {
  std::array<std::uint8_t, 16> bytes{};  // in the order the text form writes them
  bool operator==(const Guid&) const = default;
  auto operator<=>(const Guid&) const = default;
};

// Reads "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex digits in either case; the braces may be
// left out). nullopt for anything else.
std::optional<Guid> ParseGuid(std::string_view text);

// The braced, upper-case text form, as the registry keys name it.
std::string ToString(const Guid& guid);

// A Guid from a literal known to be well formed; for the identifiers the code declares. A
// malformed literal fails the build when evaluated at compile time.
consteval Guid MakeGuid(std::string_view text) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw "not a hex digit";
  };
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') throw "not a braced GUID";
  Guid guid;
  std::size_t out = 0;
  for (std::size_t i = 1; i + 1 < text.size();) {
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (text[i] != '-') throw "misplaced hyphen";
      ++i;
      continue;
    }
    guid.bytes[out++] = static_cast<std::uint8_t>(digit(text[i]) * 16 + digit(text[i + 1]));
    i += 2;
  }
  return guid;
}

}  // namespace platform::com
