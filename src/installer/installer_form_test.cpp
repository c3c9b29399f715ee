/*
 * Tests the form's command-line splitting and TrimNull over an in-memory registry and file store,
 * with a virtual clock driving the event loop and no window loaded.
 */
#include "installer/installer_form.h"

#include <gtest/gtest.h>

#include "platform/time/clock.h"
#include "platform/ui/form/event_loop.h"
#include "support/memory_environment.h"

namespace pellumar::installer {
namespace {

class InstallerForm : public ::testing::Test {
 protected:
  // A form for the command line, over the environment in memory.
  txtValueName Form(std::string command_line) {
    // The form cannot be copied, so it is returned as a prvalue and built in place.
    return txtValueName(std::move(command_line), {environment_.registry, environment_.files},
                        loop_);
  }

  testing_support::MemoryEnvironment environment_;
  platform::time::VirtualClock clock_;
  platform::ui::EventLoop loop_{clock_};
};

TEST_F(InstallerForm, GetCommandLineTakesThreeBlankSeparatedWords) {
  struct Case {
    std::string command_line;
    std::array<std::string, 4> words;
  };
  // Slot 0 is always empty; the tab in "a  b\tc" stays inside the second word, and a fourth word
  // is dropped.
  const Case cases[] = {
      {"", {"", "", "", ""}},
      {"-remove", {"", "-remove", "", ""}},
      {"   -remove", {"", "-remove", "", ""}},
      {"a  b\tc", {"", "a", "b\tc", ""}},
      {"a b c -remove", {"", "a", "b", "c"}},
      {" one two ", {"", "one", "two", ""}},
  };
  for (const auto& c : cases) {
    txtValueName form = Form(c.command_line);
    EXPECT_EQ(form.GetCommandLine(), c.words) << c.command_line;
    EXPECT_EQ(form.strWords, c.words) << c.command_line;
  }
}

TEST_F(InstallerForm, GetCommandLineAppendsToWhatTheSlotsHold) {
  txtValueName form = Form("x y");
  form.GetCommandLine();
  // The second call appends each word to what the first call stored.
  EXPECT_EQ(form.GetCommandLine(), (std::array<std::string, 4>{"", "xx", "yy", ""}));
}

TEST_F(InstallerForm, TrimNull) {
  using namespace std::string_literals;
  EXPECT_EQ(TrimNull("abc\0def"s), "abc");
  EXPECT_EQ(TrimNull("abc"), "abc");
  EXPECT_EQ(TrimNull("\0"s), "");
}

}  // namespace
}  // namespace pellumar::installer
