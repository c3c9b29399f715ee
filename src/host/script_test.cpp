/*
 * Checks ScriptReader through scripts written to temporary files and through a pipe. A
 * parameterised table compares every Command field for each command form. Other tests check the
 * line numbers counted past comments and blank lines, the ScriptError messages that name the line,
 * the byte limit on line length, the streaming of an endless pipe, and the messages for paths that
 * cannot be opened. ReadAll drives Take, AtEnd and Read in the order the reader requires.
 */
#include "host/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "support/temp_dir.h"

namespace pellumar::host {
namespace {

using ::testing::HasSubstr;
using Kind = Command::Kind;
namespace field = platform::act::field;

// Every command of a script file that holds `text`.
std::vector<Command> ReadAll(const std::string& text) {
  // Each call writes its own file inside a fresh directory, formed by "dir / name".
  const testing_support::TempDir dir;
  const std::string path = dir / "script.txt";
  EXPECT_TRUE(platform::files::WriteWholeFile(path, text));
  ScriptReader script(path);
  std::vector<Command> commands;
  // Drains every whole line with Take before checking AtEnd, and calls Read only after Take
  // answers nullopt, which is the order the reader requires.
  for (;;) {
    while (auto command = script.Take()) commands.push_back(std::move(*command));
    if (script.AtEnd()) return commands;
    script.Read();
  }
}

// Fields left out of expected keep Command's defaults, so index -1 and number -1 are checked too.
struct ReadCase {
  const char* name;
  const char* script;  // one line
  Command expected;    // its line is 1
};

// Lets gtest print a failing parameter by its case name instead of its bytes.
void PrintTo(const ReadCase& read, std::ostream* out) { *out << read.name; }

class ScriptReadTest : public ::testing::TestWithParam<ReadCase> {};

// Compares every field, so a stray value in one that a kind does not use also fails.
TEST_P(ScriptReadTest, ReadsTheCommandOfALine) {
  const Command& expected = GetParam().expected;
  const std::vector<Command> commands = ReadAll(GetParam().script);
  ASSERT_EQ(commands.size(), 1u);
  const Command& command = commands[0];
  EXPECT_EQ(command.kind, expected.kind);
  EXPECT_EQ(command.line, 1);
  EXPECT_EQ(command.name, expected.name);
  EXPECT_EQ(command.index, expected.index);
  EXPECT_EQ(command.text, expected.text);
  EXPECT_EQ(command.number, expected.number);
  EXPECT_EQ(command.field, expected.field);
  EXPECT_EQ(command.milliseconds, expected.milliseconds);
}

// clang-format off
const ReadCase kReadCases[] = {
    {"GoTo", "goto C000003\n", {.kind = Kind::kGoTo, .name = "C000003"}},
    {"NextBetweenBlanksAndCrLf", "  next\r\n", {.kind = Kind::kNext}},
    {"Previous", "previous\n", {.kind = Kind::kPrevious}},
    {"EditByNameInAnsi", "edit Home City = Montr\xC3\xA9" "al\n",
     {.kind = Kind::kEdit, .text = "Montr\xE9" "al", .field = field::kHomeCity}},
    {"EditByNumberKeepsQuotedBlanks", "edit 35 = \"  555 0101 \"\n",
     {.kind = Kind::kEdit, .text = "  555 0101 ", .field = field::kPhone}},
    {"View", "view Groups\n", {.kind = Kind::kView, .name = "Groups"}},
    {"ClickAnArrayElement", "click OpAddress(1)\n",
     {.kind = Kind::kClick, .name = "OpAddress", .index = 1}},
    {"DoubleClick", "dblclick List1\n", {.kind = Kind::kDoubleClick, .name = "List1"}},
    {"Hover", "hover cmdVerify\n", {.kind = Kind::kHover, .name = "cmdVerify"}},
    {"WheelTowardsTheUser", "wheel rtbStatus(2) -3\n",
     {.kind = Kind::kWheel, .name = "rtbStatus", .index = 2, .number = -3}},
    {"TypeAQuotedText", "type txtZip \"K1A 0B1\"\n",
     {.kind = Kind::kType, .name = "txtZip", .text = "K1A 0B1"}},
    {"TypeNothing", "type txtZip\n", {.kind = Kind::kType, .name = "txtZip"}},
    {"Keys", "key %{Down}\n", {.kind = Kind::kKey, .text = "%{Down}"}},
    {"QuotedKeys", "key \"~\"\n", {.kind = Kind::kKey, .text = "~"}},
    {"SelectByPosition", "select ComboActStatusField(1) 3\n",
     {.kind = Kind::kSelect, .name = "ComboActStatusField", .index = 1, .number = 3}},
    {"SelectByText", "select ComboLookupType \"ADDRESS_ERROR\"\n",
     {.kind = Kind::kSelect, .name = "ComboLookupType", .text = "ADDRESS_ERROR"}},
    {"SelectByAQuotedNumberIsByText", "select List1 \"12\"\n",
     {.kind = Kind::kSelect, .name = "List1", .text = "12"}},
    {"TabByCaption", "tab SSTab3 Advanced\n",
     {.kind = Kind::kTab, .name = "SSTab3", .text = "Advanced"}},
    {"TabByPosition", "tab SSTab3 0\n", {.kind = Kind::kTab, .name = "SSTab3", .number = 0}},
    {"PrintAControl", "print txtCF_City(0)\n",
     {.kind = Kind::kPrint, .name = "txtCF_City", .index = 0}},
    {"PrintTheCaption", "print\n", {.kind = Kind::kPrint}},
    {"Advance", "advance 1500\n", {.kind = Kind::kAdvance, .milliseconds = 1500}},
    {"Wait", "wait 200\n", {.kind = Kind::kWait, .milliseconds = 200}},
    {"Settle", "settle 10000\n", {.kind = Kind::kSettle, .milliseconds = 10000}},
    {"Idle", "idle\n", {.kind = Kind::kIdle}},
    {"SnapshotToAQuotedPath", "snapshot \"out dir/panel.png\"\n",
     {.kind = Kind::kSnapshot, .name = "out dir/panel.png"}},
    {"Close", "close\n", {.kind = Kind::kClose}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Commands, ScriptReadTest, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& test) {
                           // The case names become test names, so they must stay valid
                           // identifiers.
                           return std::string(test.param.name);
                         });

TEST(ScriptTest, NumbersCommandsByTheirLinesPastCommentsAndBlankLines) {
  const auto commands = ReadAll(
      "# a demo\n"
      "goto C000003\n"
      "  next\r\n"
      "previous\n"
      "\n"
      "edit Home City = Montr\xC3\xA9"
      "al\n"
      "edit 35 = \"  555 0101 \"\n"
      "view Groups\n"
      "click OpAddress(1)\n"
      "type txtZip \"K1A 0B1\"\n"
      "type txtZip\n"
      "advance 1500\n"
      "wait 200\n"
      "idle\n"
      "snapshot \"out dir/panel.png\"\n"
      "close\n");
  // The pairs are compared as one vector, so both order and line numbers must match.
  std::vector<std::pair<Kind, int>> lines;
  for (const Command& command : commands) lines.emplace_back(command.kind, command.line);
  const std::vector<std::pair<Kind, int>> expected = {
      {Kind::kGoTo, 2},      {Kind::kNext, 3},     {Kind::kPrevious, 4}, {Kind::kEdit, 6},
      {Kind::kEdit, 7},      {Kind::kView, 8},     {Kind::kClick, 9},    {Kind::kType, 10},
      {Kind::kType, 11},     {Kind::kAdvance, 12}, {Kind::kWait, 13},    {Kind::kIdle, 14},
      {Kind::kSnapshot, 15}, {Kind::kClose, 16}};
  EXPECT_EQ(lines, expected);
}

TEST(ScriptTest, RejectsWhatItDoesNotUnderstandNamingTheLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"next\njump 3\n", "script line 2: unknown command \"jump\""},
      {"next now\n", "unexpected \"now\""},
      {"goto\n", "expected a record identifier"},
      {"edit City Toronto\n", "expected \"edit FIELD = VALUE\""},
      {"edit Favourite = x\n", "no field \"Favourite\""},
      {"click\n", "expected a control name"},
      {"click OpAddress(x)\n", "\"OpAddress(x)\" is not a control name"},
      {"click OpAddress(1\n", "is not a control name"},
      {"click (1)\n", "is not a control name"},
      {"advance soon\n", "\"soon\" is not a number"},
      {"advance -5\n", "is not a number"},
      {"wait later\n", "\"later\" is not a number"},
      {"settle\n", "expected milliseconds"},
      {"settle soon\n", "\"soon\" is not a number"},
      {"settle -1\n", "\"-1\" is not a number"},
      {"snapshot\n", "expected a file name"},
      {"wheel List1\n", "expected the notches to turn"},
      {"wheel List1 0\n", "\"0\" is no number of notches"},
      {"wheel List1 up\n", "\"up\" is no number of notches"},
      {"key\n", "expected keys"},
      {"select List1\n", "expected an item"},
      {"select List1 -2\n", "\"-2\" is no position"},
      {"tab SSTab3\n", "expected a page"},
      {"print a b\n", "unexpected \"b\""},
  };
  // Only ScriptError is caught, so a std::runtime_error from the reader escapes and fails the
  // test.
  for (const auto& c : cases) {
    try {
      ReadAll(c.script);
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScriptError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.script;
    }
  }
}

// A line may be as long as the limit; a longer one, ended or not, stops the reading there.
TEST(ScriptTest, ReadsLinesUpToTheLimitAndNamesTheFirstLongerOne) {
  // '#' plus 4095 'x' is a comment of exactly kMaxScriptLineBytes, so it passes the limit but
  // yields no command.
  const std::string longest = "#" + std::string(kMaxScriptLineBytes - 1, 'x');
  const struct {
    std::string script;
    std::size_t commands;
    const char* failure;  // nullptr: read whole
  } cases[] = {
      {"next\n" + longest + "\nnext\n", 2, nullptr},
      {"next\n" + longest, 1, nullptr},
      {"next\n\n" + longest + "x\nnext\n", 0, "script line 3: longer than 4096 bytes"},
      {"next\n" + longest + "x", 0, "script line 2: longer than 4096 bytes"},
      {std::string(100000, 'x'), 0, "script line 1: longer than 4096 bytes"},
  };
  // A case expected to be read whole that throws fails the HasSubstr check on "read whole"; a case
  // that should fail but does not fails the EXPECT_EQ against nullptr.
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(ReadAll(c.script).size(), c.commands);
      EXPECT_EQ(c.failure, nullptr);
    } catch (const ScriptError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.failure == nullptr ? "read whole" : c.failure));
    }
  }
}

// Each command is there as soon as its line is, long or short, though the stream never ends: the
// reader needs no more of a stream than the line it reads.
TEST(ScriptTest, TakesEachCommandOfAnEndlessStreamAsItsLineComes) {
  // The pipe is opened through its /dev/fd path so the constructor's open path is used; closing
  // the original read end then leaves the reader's descriptor as the only read end.
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  ScriptReader script("/dev/fd/" + std::to_string(ends[0]));
  close(ends[0]);
  // Sized so the type line is exactly kMaxScriptLineBytes before its '\n': the 15 bytes of `type
  // txtNote ""` plus 4081 'x'.
  const std::string typed(kMaxScriptLineBytes - std::string_view("type txtNote \"\"").size(), 'x');
  const struct {
    std::string line;
    Kind kind;
  } lines[] = {
      {"idle\n", Kind::kIdle},
      {"# a comment, then a blank line\n\nadvance 5\n", Kind::kAdvance},
      {"type txtNote \"" + typed + "\"\n", Kind::kType},
  };
  int line = 0;
  // 30000 lines far exceed the 4097-byte buffer, so the buffer is reused many times while the
  // writer stays open.
  for (int i = 0; i < 30000; ++i) {
    const auto& next = lines[i % std::size(lines)];
    ASSERT_EQ(write(ends[1], next.line.data(), next.line.size()),
              static_cast<ssize_t>(next.line.size()));
    // The second entry has three line ends, so its advance command carries the line number of the
    // third.
    line += static_cast<int>(std::count(next.line.begin(), next.line.end(), '\n'));
    std::optional<Command> command;
    while (!(command = script.Take())) script.Read();
    ASSERT_EQ(command->kind, next.kind) << i;
    ASSERT_EQ(command->line, line);
  }
  // Closing the write end makes the next Read see the end of the stream; with nothing held, Take
  // gives nullopt and AtEnd holds.
  close(ends[1]);
  script.Read();
  EXPECT_FALSE(script.Take());
  EXPECT_TRUE(script.AtEnd());
}

// A missing file fails in open with ENOENT; a directory is the EISDIR case the constructor sets up
// itself.
TEST(ScriptTest, NamesTheScriptThatCannotBeRead) {
  const testing_support::TempDir dir;
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {dir / "none.txt", "the script \"" + dir / "none.txt" + "\" cannot be read: No such file"},
      {dir.path(), "the script \"" + dir.path() + "\" cannot be read: Is a directory"},
  };
  for (const auto& c : cases) {
    try {
      ScriptReader script(c.path);
      ADD_FAILURE() << "opened: " << c.path;
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
  }
}

}  // namespace
}  // namespace pellumar::host
