// The installer's form after a failed load, in a window on a display of the test's own: the
// user works the developer panel with the display's mouse and closes the window.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "installer/installer_form.h"
#include "platform/text/runtime_error.h"
#include "platform/time/clock.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/presenter/presenter.h"
#include "support/memory_environment.h"
#include "support/xvfb.h"

namespace pellumar::installer {
namespace {

using namespace std::chrono_literals;

TEST(DeveloperPanelWindowTest, TheFormLeftOpenIsAWindowTheUserWorksAndCloses) {
  testing_support::Xvfb xvfb;
  if (xvfb.Name().empty()) GTEST_SKIP() << "no X server: " << xvfb.Problem();
  testing_support::MemoryEnvironment environment;
  environment.files.SetFolderPath(platform::files::SpecialFolder::kProgramFiles, "/");
  ASSERT_EQ(
      environment.registry.WriteString("HKCU\\Software\\Symantec\\ACT!", "NetLinks File Type", "/"),
      0);
  platform::ui::EventLoop loop(platform::time::SystemClock::Instance());
  txtValueName form("", {environment.registry, environment.files}, loop);
  form.txtNetLinks.on_change = [] {
    throw platform::text::RuntimeError(platform::text::kInvalidCall);
  };
  ASSERT_EQ(form.Load(), LoadResult::kLoadFailed);
  platform::ui::presenter::Presenter presenter(loop, xvfb.Name());

  const auto button = form.panel.cmdEnumKey.PixelBounds();
  // The user's side, while the form's loop runs on this thread.
  std::thread user([&] {
    testing_support::XClient client(xvfb.Name());
    const auto give_up = std::chrono::steady_clock::now() + 30s;
    unsigned long window = 0;
    while ((window = client.FindWindow("Form1")) == 0) {
      if (std::chrono::steady_clock::now() > give_up) {
        ADD_FAILURE() << "the form shows no window";
        loop.Post([&] { form.Window().Unload(); });
        return;
      }
      std::this_thread::sleep_for(10ms);
    }
    client.XDoTool({"mousemove", "--window", std::to_string(window),
                    std::to_string(button.left + button.Width() / 2),
                    std::to_string(button.top + button.Height() / 2), "click", "1"});
    client.Close(window);
  });
  form.RunUntilClosed();
  user.join();
  EXPECT_FALSE(form.Window().IsLoaded());
  EXPECT_EQ(form.panel.txtlResult.Text(), "0") << "Enum Key ran before the close";
  EXPECT_EQ(form.panel.txtQuenlor.Text(), "Symantec\r\n\r\n");
}

}  // namespace
}  // namespace pellumar::installer
