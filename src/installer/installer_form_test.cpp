#include "installer/installer_form.h"

#include <gtest/gtest.h>

namespace pellumar::installer {
namespace {

TEST(InstallerForm, GetCommandLineTakesThreeBlankSeparatedWords) {
  struct Case {
    std::string command_line;
    std::array<std::string, 4> words;
  };
  const Case cases[] = {
      {"", {"", "", "", ""}},
      {"-remove", {"", "-remove", "", ""}},
      {"   -remove", {"", "-remove", "", ""}},
      {"a  b\tc", {"", "a", "b\tc", ""}},
      {"a b c -remove", {"", "a", "b", "c"}},
      {" one two ", {"", "one", "two", ""}},
  };
  for (const auto& c : cases) {
    txtValueName form(c.command_line);
    EXPECT_EQ(form.GetCommandLine(), c.words) << c.command_line;
    EXPECT_EQ(form.strWords, c.words) << c.command_line;
  }
}

TEST(InstallerForm, GetCommandLineAppendsToWhatTheSlotsHold) {
  txtValueName form("x y");
  form.GetCommandLine();
  EXPECT_EQ(form.GetCommandLine(), (std::array<std::string, 4>{"", "xx", "yy", ""}));
}

TEST(InstallerForm, TrimNull) {
  using namespace std::string_literals;
  EXPECT_EQ(TrimNull("abc\0def"s), "abc");
  EXPECT_EQ(TrimNull("abc"), "abc");
  EXPECT_EQ(TrimNull("\0"s), "");
}

}  // namespace
}  // namespace pellumar::installer
