#include "platform/files/user_dirs.h"

#include <cstring>
#include <utility>

namespace platform::files {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The value's word: a single-quoted one as it stands, else a double-quoted or bare one with its
// escapes undone and a leading "$HOME" or "${HOME}" replaced by `home`. Sets `rest` to what
// follows the word. nullopt when the word cannot be read, or needs an expansion other than the
// home folder's (or a `home` that is nullopt).
std::optional<std::string> ReadWord(std::string_view value, const std::optional<std::string>& home,
                                    std::string_view& rest) {
  if (value.starts_with('\'')) {
    const std::size_t close = value.find('\'', 1);
    if (close == std::string_view::npos) return std::nullopt;
    rest = value.substr(close + 1);
    return std::string(value.substr(1, close - 1));
  }
  const bool quoted = value.starts_with('"');
  if (quoted) value.remove_prefix(1);
  std::string word;
  constexpr std::string_view kHome = "$HOME";
  constexpr std::string_view kBracedHome = "${HOME}";
  if (value.starts_with(kBracedHome)) {
    if (!home) return std::nullopt;
    word = *home;
    value.remove_prefix(kBracedHome.size());
  } else if (value.starts_with(kHome)) {
    const char next = value.size() > kHome.size() ? value[kHome.size()] : '\0';
    if (next == '\0' || next == '/' || (quoted ? next == '"' : IsBlank(next))) {
      if (!home) return std::nullopt;
      word = *home;
      value.remove_prefix(kHome.size());
    }
  }
  std::size_t i = 0;
  for (; i < value.size(); ++i) {
    const char c = value[i];
    if (quoted ? c == '"' : IsBlank(c)) break;
    if (c == '\\' && i + 1 < value.size()) {
      // Within double quotes a backslash escapes only these; outside, any character.
      if (!quoted || std::strchr("\"\\$`", value[i + 1]) != nullptr) {
        word += value[++i];
        continue;
      }
    }
    // Other expansions and quotings are not followed.
    if (c == '$' || c == '`' || (!quoted && (c == '"' || c == '\''))) return std::nullopt;
    word += c;
  }
  if (quoted) {
    if (i == value.size()) return std::nullopt;  // the quote is not closed
    ++i;
  }
  rest = value.substr(i);
  return word;
}

// The folder one line assigns to `variable`; nullopt when the line is no such assignment or its
// folder cannot be used.
std::optional<std::string> AssignedFolder(std::string_view line, std::string_view variable,
                                          const std::optional<std::string>& home) {
  line = TrimBlanks(line);
  // "export NAME=VALUE" assigns as "NAME=VALUE" does.
  constexpr std::string_view kExport = "export";
  if (line.starts_with(kExport) && line.size() > kExport.size() && IsBlank(line[kExport.size()])) {
    line = TrimBlanks(line.substr(kExport.size()));
  }
  if (!line.starts_with(variable)) return std::nullopt;
  line.remove_prefix(variable.size());
  if (!line.starts_with('=')) return std::nullopt;
  std::string_view rest;
  std::optional<std::string> folder = ReadWord(line.substr(1), home, rest);
  rest = TrimBlanks(rest);
  if (!folder || !folder->starts_with('/') || !(rest.empty() || rest.starts_with('#'))) {
    return std::nullopt;
  }
  return folder;
}

}  // namespace

std::optional<std::string> UserDirFromConfig(std::string_view text, std::string_view variable,
                                             const std::optional<std::string>& home) {
  std::optional<std::string> folder;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (auto assigned = AssignedFolder(text.substr(0, end), variable, home)) {
      folder = std::move(assigned);
    }
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return folder;
}

}  // namespace platform::files
