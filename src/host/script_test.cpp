#include "host/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pellumar::host {
namespace {

using ::testing::HasSubstr;
using Kind = Command::Kind;

TEST(ScriptTest, ReadsEveryCommand) {
  const auto commands = ParseScript(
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
  ASSERT_EQ(commands.size(), 14u);
  EXPECT_EQ(commands[0].kind, Kind::kGoTo);
  EXPECT_EQ(commands[0].name, "C000003");
  EXPECT_EQ(commands[0].line, 2);
  EXPECT_EQ(commands[1].kind, Kind::kNext);
  EXPECT_EQ(commands[2].kind, Kind::kPrevious);
  EXPECT_EQ(commands[3].kind, Kind::kEdit);
  EXPECT_EQ(commands[3].field, platform::act::field::kHomeCity);
  EXPECT_EQ(commands[3].text,
            "Montr\xE9"
            "al");  // ANSI
  EXPECT_EQ(commands[4].field, platform::act::field::kPhone);
  EXPECT_EQ(commands[4].text, "  555 0101 ");
  EXPECT_EQ(commands[5].name, "Groups");
  EXPECT_EQ(commands[6].kind, Kind::kClick);
  EXPECT_EQ(commands[6].name, "OpAddress");
  EXPECT_EQ(commands[6].index, 1);
  EXPECT_EQ(commands[7].name, "txtZip");
  EXPECT_EQ(commands[7].index, -1);
  EXPECT_EQ(commands[7].text, "K1A 0B1");
  EXPECT_EQ(commands[8].text, "");
  EXPECT_EQ(commands[9].milliseconds, 1500);
  EXPECT_EQ(commands[10].kind, Kind::kWait);
  EXPECT_EQ(commands[10].milliseconds, 200);
  EXPECT_EQ(commands[11].kind, Kind::kIdle);
  EXPECT_EQ(commands[12].name, "out dir/panel.png");
  EXPECT_EQ(commands[13].kind, Kind::kClose);
  EXPECT_EQ(commands[13].line, 16);
}

TEST(ScriptTest, ReadsTheWindowCommands) {
  const auto commands = ParseScript(
      "dblclick List1\n"
      "hover cmdVerify\n"
      "wheel rtbStatus(2) -3\n"
      "key %{Down}\n"
      "key \"~\"\n"
      "select ComboActStatusField(1) 3\n"
      "select ComboLookupType \"ADDRESS_ERROR\"\n"
      "select List1 \"12\"\n"
      "tab SSTab3 Advanced\n"
      "tab SSTab3 0\n"
      "print txtCF_City(0)\n"
      "print\n");
  ASSERT_EQ(commands.size(), 12u);
  EXPECT_EQ(commands[0].kind, Kind::kDoubleClick);
  EXPECT_EQ(commands[1].kind, Kind::kHover);
  EXPECT_EQ(commands[2].kind, Kind::kWheel);
  EXPECT_EQ(commands[2].index, 2);
  EXPECT_EQ(commands[2].number, -3);
  EXPECT_EQ(commands[3].kind, Kind::kKey);
  EXPECT_EQ(commands[3].text, "%{Down}");
  EXPECT_EQ(commands[4].text, "~");
  EXPECT_EQ(commands[5].kind, Kind::kSelect);
  EXPECT_EQ(commands[5].number, 3);
  EXPECT_EQ(commands[6].number, -1);
  EXPECT_EQ(commands[6].text, "ADDRESS_ERROR");
  EXPECT_EQ(commands[7].number, -1);  // a quoted number is a text
  EXPECT_EQ(commands[7].text, "12");
  EXPECT_EQ(commands[8].kind, Kind::kTab);
  EXPECT_EQ(commands[8].text, "Advanced");
  EXPECT_EQ(commands[9].number, 0);
  EXPECT_EQ(commands[10].kind, Kind::kPrint);
  EXPECT_EQ(commands[10].name, "txtCF_City");
  EXPECT_EQ(commands[10].index, 0);
  EXPECT_EQ(commands[11].name, "");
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
  for (const auto& c : cases) {
    try {
      ParseScript(c.script);
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScriptError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.script;
    }
  }
}

TEST(ScriptTest, SettleTakesItsBoundInMilliseconds) {
  const auto commands = ParseScript("settle 10000\n");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].kind, Kind::kSettle);
  EXPECT_EQ(commands[0].milliseconds, 10000);
  for (const char* wrong : {"settle\n", "settle soon\n", "settle -1\n"}) {
    EXPECT_THROW(ParseScript(wrong), ScriptError) << wrong;
  }
}

}  // namespace
}  // namespace pellumar::host
