/*
 * Parses RTF into plain text and formatting runs in one forward pass. Read scans braces, control
 * words and text, and each brace pushes a copy of the enclosing GroupState, so formatting set
 * inside a group ends with it. Control words set the group's destination or formatting, or fill
 * the font and colour tables. Text that reaches a text destination goes through AddText. AddText
 * resolves the group's table numbers to a CharFormat, caching the result per key until a table
 * changes, and starts a new run only when the format differs from the last run's.
 */
#include "platform/ui/rtf/rtf_reader.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "platform/text/ansi.h"

namespace platform::ui::rtf {
namespace {

// kSkip drops a group's text; text in the font and colour tables builds those tables instead of
// output.
enum class Destination { kText, kFontTable, kColorTable, kSkip };

// Character formatting as the groups carry it: table numbers, resolved when text is added.
struct GroupState {
  Destination destination = Destination::kText;
  int font = -1;  // -1: the default font
  int half_points = 24;
  // Colour table indices; 0 is the automatic colour, which ColorAt resolves to no colour.
  int color = 0;
  int highlight = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int unicode_skip = 1;  // \ucN: fallback characters after \uN
};

// Groups whose text is not part of the document.
constexpr std::array<std::string_view, 16> kSkippedDestinations = {
    "author", "fldinst",   "footer", "footerl", "footerr",    "header",    "headerl", "headerr",
    "info",   "listtable", "object", "pict",    "stylesheet", "themedata", "title",   "xmlnstbl"};
// The shortest entry's length is worked out at compile time, so one- to three-letter words such as
// \b or \fs never search the table.
constexpr std::size_t kShortestSkippedDestination = [] {
  std::size_t shortest = kSkippedDestinations.front().size();
  for (const std::string_view word : kSkippedDestinations) {
    shortest = std::min(shortest, word.size());
  }
  return shortest;
}();

// Control words that stand for one ANSI character.
struct SymbolWord {
  std::string_view word;
  char ansi;
};
constexpr std::array<SymbolWord, 9> kSymbolWords = {{{"bullet", '\x95'},
                                                     {"emdash", '\x97'},
                                                     {"endash", '\x96'},
                                                     {"lquote", '\x91'},
                                                     {"rquote", '\x92'},
                                                     {"ldblquote", '\x93'},
                                                     {"rdblquote", '\x94'},
                                                     {"tab", '\t'},
                                                     {"emspace", ' '}}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Characters that the reader takes as markup rather than as text.
bool IsMarkup(char c) { return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Reader {
 public:
  explicit Reader(std::string_view rtf) : in_(rtf) {}

  RichText Read() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      switch (c) {
        case '{':
          // A new group starts with a copy of the current formatting; the outermost brace starts
          // from the defaults.
          stack_.push_back(stack_.empty() ? GroupState{} : stack_.back());
          at_group_start_ = true;
          break;
        case '}':
          EndGroup();
          // Closing the outermost group ends the document, so anything after it is ignored.
          if (stack_.empty()) return std::move(out_);  // the document's last brace
          break;
        case '\\': ReadControl(); break;
        case '\r':
        case '\n': break;
        default: {
          // A stretch of characters without markup.
          const std::size_t start = pos_ - 1;
          while (pos_ < in_.size() && !IsMarkup(in_[pos_])) ++pos_;
          Characters(in_.substr(start, pos_ - start));
        }
      }
    }
    return std::move(out_);
  }

 private:
  GroupState& State() {
    // With no open group, a default group is pushed so the caller always gets a state to change.
    if (stack_.empty()) stack_.emplace_back();  // text outside every group: keep reading
    return stack_.back();
  }

  void EndGroup() {
    if (stack_.empty()) return;
    // A font name still being read when its group closes, with no closing semicolon, is committed
    // before the state goes.
    if (stack_.back().destination == Destination::kFontTable) CommitFontName();
    stack_.pop_back();
  }

  void ReadControl() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    // A control symbol is a single non-letter character. Only \* keeps the group-start flag, so in
    // {\*\word the word can still name the destination.
    if (!IsLetter(c)) {
      ++pos_;
      if (c != '*') at_group_start_ = false;
      ControlSymbol(c);
      return;
    }
    const bool starts_group = std::exchange(at_group_start_, false);
    const std::size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_]) && pos_ - start < 32) ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    std::optional<long> parameter;
    const bool negative = pos_ < in_.size() && in_[pos_] == '-';
    // A minus counts only when a digit follows it; otherwise it stays in the input as text.
    if (negative && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) ++pos_;
    if (pos_ < in_.size() && IsDigit(in_[pos_])) {
      long value = 0;
      for (int digits = 0; pos_ < in_.size() && IsDigit(in_[pos_]); ++digits, ++pos_) {
        // Only the first ten digits count toward the value; any further digits are consumed.
        if (digits < 10) value = value * 10 + (in_[pos_] - '0');
      }
      parameter = negative ? -value : value;
    }
    // The single blank after a control word delimits it and is not text; a second blank would be.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiting blank
    ControlWord(word, parameter, starts_group);
  }

  void ControlSymbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}': Character(c); break;
      case '~': Character('\xA0'); break;
      case '_': Character('-'); break;
      case '\'': {
        const int high = pos_ < in_.size() ? HexDigit(in_[pos_]) : -1;
        const int low = pos_ + 1 < in_.size() ? HexDigit(in_[pos_ + 1]) : -1;
        // \'e9 adds byte 233 (14*16+9); without two hex digits the escape is dropped and what
        // follows reads as text.
        if (high < 0 || low < 0) return;
        pos_ += 2;
        Character(static_cast<char>(high * 16 + low));
        break;
      }
      // \* marks the next control word as ignorable; if that word opens a group, the group is
      // skipped.
      case '*': ignorable_ = true; break;
      case '\r':
      case '\n': Break(); break;
      default: break;  // \- and unknown symbols show nothing
    }
  }

  // `starts_group`: the word is the first of its group ("{\word" or "{\*\word"), so it may
  // name the group's destination.
  void ControlWord(std::string_view word, std::optional<long> parameter, bool starts_group) {
    // The \* flag applies to this word only, whether or not the word uses it.
    const bool ignorable = std::exchange(ignorable_, false);
    GroupState& state = State();
    // A missing parameter counts as 1 and large ones are clamped, so \b turns bold on and \b0
    // turns it off.
    const int value = static_cast<int>(std::clamp(parameter.value_or(1), -100000L, 100000L));
    const bool on = !parameter || *parameter != 0;
    if (word == "fonttbl") {
      state.destination = Destination::kFontTable;
    } else if (word == "colortbl") {
      state.destination = Destination::kColorTable;
      colors_.clear();
      color_ = {};
    } else if (ignorable && starts_group) {
      state.destination = Destination::kSkip;
    } else if (word.size() >= kShortestSkippedDestination &&
               std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) !=
                   kSkippedDestinations.end()) {
      state.destination = Destination::kSkip;
    } else if (state.destination == Destination::kFontTable) {
      if (word == "f") {
        CommitFontName();
        font_number_ = value;
      }
    } else if (state.destination == Destination::kColorTable) {
      // Channels are clamped to 0..255, and the entry counts as given once any channel is set.
      const int channel = std::clamp(value, 0, 255);
      if (word == "red") color_.red = channel;
      if (word == "green") color_.green = channel;
      if (word == "blue") color_.blue = channel;
      if (word == "red" || word == "green" || word == "blue") color_.given = true;
    } else if (word == "deff") {
      default_font_ = value;
      // A new default font changes what cached keys resolve to, so the cache is dropped.
      InvalidateFormat();
    } else if (word == "plain") {
      const GroupState reset;
      state.font = reset.font;
      state.half_points = reset.half_points;
      state.color = reset.color;
      state.highlight = reset.highlight;
      state.bold = state.italic = state.underline = false;
    } else if (word == "f") {
      state.font = value;
    } else if (word == "fs") {
      if (value > 0) state.half_points = value;
    } else if (word == "cf") {
      state.color = value;
    } else if (word == "highlight") {
      state.highlight = value;
    } else if (word == "b") {
      state.bold = on;
    } else if (word == "i") {
      state.italic = on;
    } else if (word == "ul") {
      state.underline = on;
    } else if (word == "ulnone") {
      state.underline = false;
    } else if (word == "par" || word == "line") {
      Break();
    } else if (word == "uc") {
      state.unicode_skip = std::max(0, value);
    } else if (word == "u" && parameter) {
      Unicode(value);
    } else {
      for (const SymbolWord& symbol : kSymbolWords) {
        if (word == symbol.word) Character(symbol.ansi);
      }
    }
  }

  // \uN: a 16-bit code unit, negative values counted from 65536; the \ucN characters that
  // follow are its fallback and are skipped.
  void Unicode(int value) {
    const bool valid = value >= -32768 && value <= 65535;
    const unsigned code_point =
        valid ? static_cast<unsigned>(value < 0 ? value + 65536 : value) : 0xFFFDu;
    std::string utf8;
    // The code point stays below 65536, so it is encoded as UTF-8 by hand in at most three bytes,
    // which Utf8ToAnsi then maps to single-byte text.
    if (code_point < 0x80) {
      utf8 += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
      utf8 += static_cast<char>(0xC0 | code_point >> 6);
      utf8 += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | code_point >> 12);
      utf8 += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code_point & 0x3F));
    }
    for (char c : text::Utf8ToAnsi(utf8)) Character(c);
    // Set after the characters are added, so the skip count applies to the fallback text that
    // follows, not to this character.
    skip_ = State().unicode_skip;
  }

  void Break() { Characters("\r\n"); }

  void Character(char c) { Characters(std::string_view(&c, 1)); }

  void Characters(std::string_view run) {
    at_group_start_ = false;
    const std::size_t skipped = std::min(run.size(), static_cast<std::size_t>(skip_));
    skip_ -= static_cast<int>(skipped);
    run.remove_prefix(skipped);
    if (run.empty()) return;
    GroupState& state = State();
    if (state.destination == Destination::kText) {
      AddText(run, state);
      return;
    }
    for (const char c : run) OtherCharacter(c, state);
  }

  // A character of the font or colour table; a skipped destination's are dropped.
  void OtherCharacter(char c, const GroupState& state) {
    if (state.destination == Destination::kFontTable) {
      if (c == ';') {
        CommitFontName();
      } else {
        // A name can arrive in several pieces between control words, so the pieces build up until
        // ';' or the next \f.
        font_name_ += c;
      }
    } else if (state.destination == Destination::kColorTable && c == ';') {
      // A new colour entry can change what a cached colour index resolves to.
      InvalidateFormat();
      // An entry with no channel stays empty, which ColorAt returns as no colour.
      colors_.push_back(color_.given ? std::optional<draw::Color>(
                                           draw::Rgb(color_.red, color_.green, color_.blue))
                                     : std::nullopt);
      color_ = {};
    }
  }

  void CommitFontName() {
    const std::size_t first = font_name_.find_first_not_of(' ');
    // Blank names, or names read before any \f, are discarded; try_emplace keeps the first name
    // given for a number.
    if (first != std::string::npos && font_number_ >= 0) {
      const std::size_t last = font_name_.find_last_not_of(' ');
      fonts_.try_emplace(font_number_, font_name_.substr(first, last - first + 1));
      InvalidateFormat();
    }
    font_name_.clear();
    font_number_ = -1;
  }

  std::optional<draw::Color> ColorAt(int index) const {
    // Index 0 and indices outside the table give no colour, which leaves the colour to the caller.
    if (index <= 0 || static_cast<std::size_t>(index) >= colors_.size()) return std::nullopt;
    return colors_[static_cast<std::size_t>(index)];
  }

  CharFormat FormatOf(const GroupState& state) const {
    CharFormat format;
    auto font = fonts_.find(state.font >= 0 ? state.font : default_font_);
    // A font number missing from the table falls back to the default font, then to no name.
    if (font == fonts_.end()) font = fonts_.find(default_font_);
    if (font != fonts_.end()) format.font_name = font->second;
    format.half_points = state.half_points;
    // Colour 0 of the table is the automatic colour; a table without it still counts from 1.
    format.color = ColorAt(state.color);
    format.highlight = ColorAt(state.highlight);
    format.bold = state.bold;
    format.italic = state.italic;
    format.underline = state.underline;
    return format;
  }

  // The table numbers and flags a run's format comes from; equal keys give equal formats.
  struct FormatKey {
    int font;
    int half_points;
    int color;
    int highlight;
    bool bold;
    bool italic;
    bool underline;
    bool operator==(const FormatKey&) const = default;
  };

  void AddText(std::string_view text, const GroupState& state) {
    const FormatKey key = KeyOf(state);
    // When the group's key equals that of the previous text, the run is extended with no lookup.
    if (out_.runs.empty() || key != last_key_) {
      const std::size_t format = FormatNumber(key, state);
      // After the tables change, format numbers start afresh, so the new format is compared by
      // value with the last run's.
      const bool same = last_format_ == kNoFormat
                            ? !out_.runs.empty() && out_.runs.back().format == formats_[format]
                            : format == last_format_;
      // Runs with equal formats merge, so {\b x}{\b y} yields one run.
      if (!same) out_.runs.push_back({out_.text.size(), 0, formats_[format]});
      last_key_ = key;
      last_format_ = format;
    }
    // runs.back() exists here, because the first text always pushes a run.
    out_.text += text;
    out_.runs.back().length += text.size();
  }

  // The number in `formats_` of the format `key` gives, resolved when it is new.
  std::size_t FormatNumber(const FormatKey& key, const GroupState& state) {
    // Keys seen since the last invalidation map straight to their format number.
    for (const auto& [known, format] : format_keys_) {
      if (known == key) return format;
    }
    CharFormat format = FormatOf(state);
    // Different keys can resolve to one format, for example two font numbers with the same name,
    // so formats_ holds each format once.
    auto found = std::find(formats_.begin(), formats_.end(), format);
    if (found == formats_.end()) found = formats_.insert(found, std::move(format));
    const auto number = static_cast<std::size_t>(found - formats_.begin());
    format_keys_.emplace_back(key, number);
    return number;
  }

  // Tables changed: the formats are resolved afresh, and the next text's is compared with the
  // last run's.
  void InvalidateFormat() {
    // No group can hold this font number, because parameters are clamped to ±100000, so the next
    // AddText misses last_key_.
    last_key_.font = std::numeric_limits<int>::min();
    last_format_ = kNoFormat;
    formats_.clear();
    format_keys_.clear();
  }
  static FormatKey KeyOf(const GroupState& s) {
    return {s.font, s.half_points, s.color, s.highlight, s.bold, s.italic, s.underline};
  }

  struct PendingColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool given = false;
  };

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<GroupState> stack_;
  bool ignorable_ = false;
  bool at_group_start_ = false;
  FormatKey last_key_{};
  int skip_ = 0;
  // Set by \deff; used when a group's font is -1 or missing from the table.
  int default_font_ = 0;
  std::map<int, std::string> fonts_;
  std::string font_name_;
  int font_number_ = -1;
  std::vector<std::optional<draw::Color>> colors_;
  PendingColor color_;
  // The formats resolved since the tables last changed, each once, and the keys that give them.
  static constexpr std::size_t kNoFormat = std::numeric_limits<std::size_t>::max();
  std::vector<CharFormat> formats_;
  std::vector<std::pair<FormatKey, std::size_t>> format_keys_;
  std::size_t last_format_ = kNoFormat;  // the last run's, as a number in `formats_`
  RichText out_;
};

}  // namespace

RichText ReadRtf(std::string_view rtf) {
  // Anything that does not start with {\rtf becomes one run in the default format; empty input
  // gives no run.
  if (!rtf.starts_with("{\\rtf")) {
    RichText plain{std::string(rtf), {}};
    if (!rtf.empty()) plain.runs.push_back({0, rtf.size(), CharFormat{}});
    return plain;
  }
  return Reader(rtf).Read();
}

}  // namespace platform::ui::rtf
