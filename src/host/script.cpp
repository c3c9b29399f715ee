/*
 * Turns script lines into Commands as the lines arrive. ScriptReader keeps one fixed buffer that
 * holds at most one unfinished line and its line end. Read moves that unfinished line to the front
 * and appends whatever the descriptor has now. Take cuts whole lines off the front, numbers each
 * one, and passes it to ParseLine, which skips blank and "#" lines. ParseCommand looks the verb up
 * in kVerbs, then fills the Command's fields by kind through LineParser, and ends by rejecting any
 * words left over. Callers call Take until it answers nullopt, then Read, until AtEnd.
 */
#include "host/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include "platform/text/ansi.h"
#include "platform/text/strings.h"

namespace pellumar::host {
namespace {

using Kind = Command::Kind;
using platform::text::TrimWhitespace;

// Lookup compares the word exactly, so a verb written in capitals is an unknown command.
struct Verb {
  std::string_view word;
  Kind kind;
};

// Searched linearly by ParseCommand; the words are distinct, so at most one entry matches.
constexpr Verb kVerbs[] = {
    {"goto", Kind::kGoTo},
    {"next", Kind::kNext},
    {"previous", Kind::kPrevious},
    {"edit", Kind::kEdit},
    {"view", Kind::kView},
    {"click", Kind::kClick},
    {"dblclick", Kind::kDoubleClick},
    {"hover", Kind::kHover},
    {"wheel", Kind::kWheel},
    {"type", Kind::kType},
    {"key", Kind::kKey},
    {"select", Kind::kSelect},
    {"tab", Kind::kTab},
    {"print", Kind::kPrint},
    {"advance", Kind::kAdvance},
    {"wait", Kind::kWait},
    {"settle", Kind::kSettle},
    {"idle", Kind::kIdle},
    {"snapshot", Kind::kSnapshot},
    {"close", Kind::kClose},
};

// '\r' counts as a blank so that a CRLF line loses its '\r' when trimmed; '\n' never reaches here
// because Take splits lines on it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A text argument: in double quotes as it stands between them, else trimmed.
std::string_view TextArgument(std::string_view text) {
  // As the tests show, "\"  555 0101 \"" keeps its inner blanks as "  555 0101 ".
  return platform::text::Unquoted(TrimWhitespace(text));
}

// Script texts are UTF-8 while commands carry ANSI; snapshot paths skip this step.
std::string Ansi(std::string_view utf8) { return platform::text::Utf8ToAnsi(utf8); }

// Consumes one line from left to right; rest_ views the caller's text, so that text must outlive
// the parser.
class LineParser {
 public:
  LineParser(int line, std::string_view rest) : line_(line), rest_(rest) {}

  // Every parse failure goes through here, so each message starts "script line N: ", with N taken
  // from line_.
  [[noreturn]] void Fail(const std::string& what) const {
    throw ScriptError("script line " + std::to_string(line_) + ": " + what);
  }

  // The next blank-separated word; fails when there is none.
  std::string_view Word(const char* what) {
    // Leading blanks are dropped first, so end is 0 only when nothing is left on the line.
    rest_ = TrimWhitespace(rest_);
    std::size_t end = 0;
    while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
    if (end == 0) Fail(std::string("expected ") + what + ".");
    const std::string_view word = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return word;
  }

  // The rest of the line, trimmed; fails when the line has no more unless `allow_empty`.
  std::string_view Remainder(const char* what, bool allow_empty = false) {
    // Consumes everything left, so a later End always passes.
    const std::string_view rest = TrimWhitespace(rest_);
    if (rest.empty() && !allow_empty) Fail(std::string("expected ") + what + ".");
    rest_ = {};
    return rest;
  }

  // Lets print tell its bare form (the caption) from "print NAME".
  bool AtEnd() const { return TrimWhitespace(rest_).empty(); }

  // Runs after every command; this is how "next now" and "print a b" are rejected.
  void End() {
    const std::string_view rest = TrimWhitespace(rest_);
    if (!rest.empty()) Fail("unexpected \"" + std::string(rest) + "\".");
  }

 private:
  int line_;
  std::string_view rest_;
};

// "name" or "name(index)".
void ParseControlName(LineParser& parser, std::string_view word, Command& command) {
  // Without '(' the whole word is the name and index keeps -1.
  const auto open = word.find('(');
  command.name = word.substr(0, open);
  if (open == std::string_view::npos) return;
  // The digits between '(' and the last character: for "OpAddress(1)", open is 9 and size is 12,
  // so the length is 12-9-2=1 and the digits are "1".
  const std::string_view digits = word.substr(open + 1, word.size() - open - 2);
  int index = -1;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // Rejects a missing ')', non-digits, trailing characters, a negative index and an empty name
  // such as "(1)".
  if (!word.ends_with(')') || ec != std::errc() || end != digits.data() + digits.size() ||
      index < 0 || command.name.empty()) {
    parser.Fail("\"" + std::string(word) + "\" is not a control name.");
  }
  command.index = index;
}

// A whole number, or nullopt.
std::optional<int> Number(std::string_view word) {
  // from_chars accepts a leading '-', so negatives come back and callers range-check them; text
  // left over or a value out of int range gives nullopt.
  int number = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return number;
}

// An item or page: a position when it is a plain number, else a text (quoted or not).
void ParseChoice(LineParser& parser, Command& command, const char* what) {
  const std::string_view rest = parser.Remainder(what);
  // A quoted number is never a position: "\"12\"" selects by the text "12".
  const std::optional<int> position = rest.starts_with('"') ? std::nullopt : Number(rest);
  if (position && *position < 0) {
    parser.Fail("\"" + std::string(rest) + "\" is no position: they count from 0.");
  }
  // Exactly one of number and text is set; number stays -1 when the choice is by text.
  if (position) {
    command.number = *position;
  } else {
    command.text = Ansi(TextArgument(rest));
  }
}

Command ParseCommand(int line, std::string_view text) {
  LineParser parser(line, text);
  const std::string_view verb = parser.Word("a command");
  const Verb* found = nullptr;
  for (const auto& v : kVerbs) {
    if (v.word == verb) found = &v;
  }
  if (found == nullptr) parser.Fail("unknown command \"" + std::string(verb) + "\".");
  // Fields not set below keep their defaults from script.h, such as index and number at -1.
  Command command{.kind = found->kind, .line = line};
  switch (command.kind) {
    case Kind::kGoTo:
      command.name = Ansi(TextArgument(parser.Remainder("a record identifier")));
      break;
    case Kind::kView: command.name = Ansi(TextArgument(parser.Remainder("a view name"))); break;
    case Kind::kSnapshot:
      // The path is not converted to ANSI, unlike the other texts.
      command.name = TextArgument(parser.Remainder("a file name"));  // a native path
      break;
    case Kind::kEdit: {
      const std::string_view assignment = parser.Remainder("\"FIELD = VALUE\"");
      // The first '=' splits the line, so the value may itself contain '='; the key keeps its
      // inner blanks, as in "Home City".
      const auto equals = assignment.find('=');
      if (equals == std::string_view::npos) parser.Fail("expected \"edit FIELD = VALUE\".");
      const std::string_view key = TrimWhitespace(assignment.substr(0, equals));
      // The tests show that a field number such as "35" resolves here as well as a name.
      const auto field = platform::act::FindStandardField(key);
      if (!field) parser.Fail("ACT! has no field \"" + std::string(key) + "\".");
      command.field = field->number;
      command.text = Ansi(TextArgument(assignment.substr(equals + 1)));
      break;
    }
    case Kind::kClick:
    case Kind::kDoubleClick:
    case Kind::kHover: ParseControlName(parser, parser.Word("a control name"), command); break;
    case Kind::kWheel: {
      ParseControlName(parser, parser.Word("a control name"), command);
      const std::string_view notches = parser.Word("the notches to turn");
      const std::optional<int> number = Number(notches);
      // Accepts only -100 to 100, excluding 0; for "wheel List1 0" the number parses but 0 is
      // refused.
      if (!number || *number == 0 || *number < -100 || *number > 100) {
        parser.Fail("\"" + std::string(notches) +
                    "\" is no number of notches (-100 to 100, not 0).");
      }
      command.number = *number;
      break;
    }
    case Kind::kKey: command.text = Ansi(TextArgument(parser.Remainder("keys"))); break;
    case Kind::kSelect:
      ParseControlName(parser, parser.Word("a control name"), command);
      ParseChoice(parser, command, "an item");
      break;
    case Kind::kTab:
      ParseControlName(parser, parser.Word("a control name"), command);
      ParseChoice(parser, command, "a page");
      break;
    case Kind::kPrint:
      // A bare print leaves name empty.
      if (!parser.AtEnd()) ParseControlName(parser, parser.Word("a control name"), command);
      break;
    case Kind::kType:
      ParseControlName(parser, parser.Word("a control name"), command);
      // allow_empty lets "type txtZip" stand with an empty text.
      command.text = Ansi(TextArgument(parser.Remainder("a text", true)));
      break;
    case Kind::kAdvance:
    case Kind::kWait:
    case Kind::kSettle: {
      const std::string_view word = parser.Word("milliseconds");
      const auto [end, ec] =
          std::from_chars(word.data(), word.data() + word.size(), command.milliseconds);
      // The whole word must parse into the 64-bit field, and it must not be negative.
      if (ec != std::errc() || end != word.data() + word.size() || command.milliseconds < 0) {
        parser.Fail("\"" + std::string(word) + "\" is not a number of milliseconds.");
      }
      break;
    }
    case Kind::kNext:
    case Kind::kPrevious:
    case Kind::kIdle:
    // These take no arguments; End below rejects any.
    case Kind::kClose: break;
  }
  parser.End();
  return command;
}

// The command of a script line; nullopt for a comment or a blank line.
std::optional<Command> ParseLine(int line, std::string_view utf8_text) {
  // Trimming first means indented comments are skipped too.
  const std::string_view text = TrimWhitespace(utf8_text);
  if (text.empty() || text.starts_with('#')) return std::nullopt;
  return ParseCommand(line, text);
}

}  // namespace

// Standard input is duplicated with close-on-exec, so the destructor's close leaves the process's
// own descriptor 0 open.
ScriptReader::ScriptReader(const std::string& path)
    : name_(path.empty() || path == "-" ? "standard input" : "the script \"" + path + "\""),
      fd_(path.empty() || path == "-" ? fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)
                                      : open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  struct stat status;
  // Opening a directory read-only can succeed, so it is caught here and reported as EISDIR, which
  // gives the message "Is a directory".
  if (fd_ >= 0 && fstat(fd_, &status) == 0 && S_ISDIR(status.st_mode)) {
    close(fd_);
    fd_ = -1;
    errno = EISDIR;
  }
  if (fd_ < 0) throw std::runtime_error(name_ + " cannot be read: " + std::strerror(errno));
}

ScriptReader::~ScriptReader() { close(fd_); }

// Each call keeps cutting lines until one holds a command or no whole line is left.
std::optional<Command> ScriptReader::Take() {
  for (;;) {
    const std::string_view held(buffer_.data() + start_, end_ - start_);
    std::size_t length = held.find('\n');
    // With no line end, a short partial line waits for Read; because a partial line of more than
    // the limit is never left waiting, the buffer always has free room when Read is called.
    if (length == std::string_view::npos) {
      length = held.size();
      if (length <= kMaxScriptLineBytes && !ended_) return std::nullopt;
      // Once the stream has ended, unterminated bytes still count as a last line.
      if (length == 0) return std::nullopt;  // the stream ended with its last line end
    }
    // Every line counts, comments and blanks included, so numbers match the file.
    ++line_;
    if (length > kMaxScriptLineBytes) {
      throw ScriptError("script line " + std::to_string(line_) + ": longer than " +
                        std::to_string(kMaxScriptLineBytes) + " bytes");
    }
    // min handles a last line with no '\n', where length equals held.size().
    start_ += std::min(length + 1, held.size());
    if (auto command = ParseLine(line_, held.substr(0, length))) return command;
  }
}

void ScriptReader::Read() {
  // The line begun moves to the front, to be read on after.
  std::copy(buffer_.begin() + start_, buffer_.begin() + end_, buffer_.begin());
  end_ -= start_;
  start_ = 0;
  for (;;) {
    // Returns after the first read that gets data, so a pipe that stays open never blocks a line
    // that has already arrived.
    const ssize_t read = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (read > 0) {
      end_ += static_cast<std::size_t>(read);
      return;
    }
    if (read == 0) {
      ended_ = true;
      return;
    }
    // A read interrupted by a signal is retried; any other error names the script.
    if (errno != EINTR) {
      throw std::runtime_error(name_ + " cannot be read: " + std::strerror(errno));
    }
  }
}

}  // namespace pellumar::host
