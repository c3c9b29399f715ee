#include "platform/registry/ini_profile.h"

#include <optional>
#include <vector>

#include "platform/text/strings.h"

namespace platform::registry {
namespace {

using text::EqualsIgnoringCase;

struct Line {
  std::string_view text;  // without its line end
  std::string_view end;   // "\r\n", "\n" or, for a last line without one, empty
};

std::vector<Line> SplitLines(std::string_view content) {
  std::vector<Line> lines;
  while (!content.empty()) {
    const auto lf = content.find('\n');
    if (lf == std::string_view::npos) {
      lines.push_back({content, {}});
      break;
    }
    const std::size_t text_size = lf > 0 && content[lf - 1] == '\r' ? lf - 1 : lf;
    lines.push_back({content.substr(0, text_size), content.substr(text_size, lf + 1 - text_size)});
    content.remove_prefix(lf + 1);
  }
  return lines;
}

// Trimming here removes blanks and tabs only: a stray CR stays part of the line's text.
std::string_view TrimEnd(std::string_view text) {
  const auto last = text.find_last_not_of(" \t");
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Names and values drop the blanks around them, and a carriage return too: one that ends a file's
// last line would otherwise become part of its value, and change when a line end follows it.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last + 1 - first);
}

// The name of a "[name]" line, or nullopt for other lines.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  return Trim(line.substr(1, close == std::string_view::npos ? close : close - 1));
}

struct Entry {
  std::string_view name;
  std::string_view value;
};

// A "name=value" line; nullopt for comments, blank lines and lines without "=".
std::optional<Entry> ParseEntry(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() == ';') return std::nullopt;
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Entry{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

// Lines [first, end) of a section's body; `header` is its "[name]" line.
struct SectionRange {
  std::size_t header;
  std::size_t first;
  std::size_t end;
};

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i].text);
    if (!name || !EqualsIgnoringCase(*name, Trim(section))) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end].text)) ++end;
    return SectionRange{i, i + 1, end};
  }
  return std::nullopt;
}

// The entry's value as the file holds it, or nullopt when file, section or entry is missing.
std::optional<std::string> FindValue(const files::FileSystem& files, std::string_view section,
                                     std::string_view key, const std::string& fileName) {
  const auto content = files.ReadWholeFile(fileName);
  if (!content) return std::nullopt;
  const auto lines = SplitLines(*content);
  const auto range = FindSection(lines, section);
  if (!range) return std::nullopt;
  for (std::size_t i = range->first; i < range->end; ++i) {
    const auto entry = ParseEntry(lines[i].text);
    if (entry && EqualsIgnoringCase(entry->name, Trim(key))) return std::string(entry->value);
  }
  return std::nullopt;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string_view CutTo(std::string_view text, std::size_t limit) {
  return text.substr(0, std::min(text.size(), limit));
}

// The line end a file already uses, CR LF for a new one.
std::string_view LineEndOf(const std::vector<Line>& lines) {
  for (const auto& line : lines) {
    if (!line.end.empty()) return line.end;
  }
  return "\r\n";
}

// Whether the entry's line reads back as this entry, and as one line.
bool StaysOneEntry(std::string_view section, std::string_view key, std::string_view value) {
  constexpr std::string_view kLineBreaks = "\r\n";
  const std::string_view name = Trim(key);
  return section.find_first_of(kLineBreaks) == std::string_view::npos &&
         section.find(']') == std::string_view::npos &&
         key.find_first_of(kLineBreaks) == std::string_view::npos &&
         name.find('=') == std::string_view::npos &&
         (name.empty() || (name.front() != ';' && name.front() != '[')) &&
         value.find_first_of(kLineBreaks) == std::string_view::npos;
}

}  // namespace

std::string GetPrivateProfileString(const files::FileSystem& files, std::string_view section,
                                    std::string_view key, std::string_view defaultValue,
                                    std::size_t bufferSize, const std::string& fileName) {
  if (bufferSize == 0) return {};
  const auto value = FindValue(files, section, key, fileName);
  const auto answer = value ? Unquote(*value) : TrimEnd(defaultValue);
  return std::string(CutTo(answer, bufferSize - 1));
}

std::int32_t GetPrivateProfileInt(const files::FileSystem& files, std::string_view section,
                                  std::string_view key, std::int32_t defaultValue,
                                  const std::string& fileName) {
  const auto value = FindValue(files, section, key, fileName);
  if (!value) return defaultValue;
  std::string_view digits = *value;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  std::uint32_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') break;
    number = number * 10 + std::uint32_t(c - '0');  // wraps as the 32-bit profile function does
  }
  return static_cast<std::int32_t>(negative ? 0u - number : number);
}

std::string GetPrivateProfileSection(const files::FileSystem& files, std::string_view section,
                                     std::size_t bufferSize, const std::string& fileName) {
  const auto content = files.ReadWholeFile(fileName);
  if (!content || bufferSize < 2) return {};
  const auto lines = SplitLines(*content);
  const auto range = FindSection(lines, section);
  if (!range) return {};
  std::string list;
  for (std::size_t i = range->first; i < range->end; ++i) {
    const auto entry = ParseEntry(lines[i].text);
    if (!entry) continue;
    list.append(entry->name).append("=").append(entry->value).push_back('\0');
  }
  list.resize(std::min(list.size(), bufferSize - 2));
  return list;
}

ProfileWrite WritePrivateProfileString(files::FileSystem& files, std::string_view section,
                                       std::string_view key, std::string_view value,
                                       const std::string& fileName) {
  if (!StaysOneEntry(section, key, value)) return ProfileWrite::kRefused;
  const std::string content = files.ReadWholeFile(fileName).value_or(std::string());
  const auto lines = SplitLines(content);
  const std::string_view eol = LineEndOf(lines);
  const std::string entry_line = std::string(Trim(key)) + "=" + std::string(value);

  // The entry replaces line `at`, or goes in before it: after the section's last non-blank line,
  // or at the end under a new header.
  std::size_t at = lines.size();
  bool replace = false;
  std::string header_line;
  if (const auto range = FindSection(lines, section)) {
    at = range->first;
    for (std::size_t i = range->first; i < range->end; ++i) {
      const auto entry = ParseEntry(lines[i].text);
      if (entry && EqualsIgnoringCase(entry->name, Trim(key))) {
        at = i;
        replace = true;
        break;
      }
      if (!Trim(lines[i].text).empty()) at = i + 1;
    }
  } else {
    header_line = "[" + std::string(Trim(section)) + "]";
  }

  std::string written;
  written.reserve(content.size() + header_line.size() + entry_line.size() + 4 * eol.size());
  const auto insert = [&] {
    if (!header_line.empty()) written.append(header_line).append(eol);
    written.append(entry_line).append(eol);
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == at && !replace) insert();
    written.append(i == at && replace ? std::string_view(entry_line) : lines[i].text);
    written.append(lines[i].end.empty() ? eol : lines[i].end);
  }
  if (at == lines.size()) insert();
  return files.WriteWholeFile(fileName, written) ? ProfileWrite::kWritten
                                                 : ProfileWrite::kNotWritten;
}

}  // namespace platform::registry
