// What the display shows as the service client tells it how an exchange goes: the message pane
// and the verdict panes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/clock.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/form/event_loop.h"
#include "view/display/display_test_fixture.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

class ServiceExchangeTest : public ::testing::Test {
 protected:
  ServiceExchangeTest() {
    control_.state.texts.mstrHtmlHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
    control_.state.texts.mstrHtmlTail = "</BODY></HTML>";
  }
  ui::RichTextBox& Pane(std::string_view name, int index) {
    return control_.display.Form().Get<ui::RichTextBox>(name, index);
  }

  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  TestDisplay control_{loop_};
};

// The message pane shows errors in red, the failure of the exchange and what follows as plain
// text (in the look the pane has: here the plain one); the verdict panes change only for a refused
// or unparsable answer. A pane left alone keeps "before". Lines as PaneLines reads them.
TEST_F(ServiceExchangeTest, EachTurnOfTheExchangeShowsItsMessageAndVerdicts) {
  struct Case {
    const char* name;
    std::function<void(ExchangeDisplay&)> tell;
    std::vector<std::string> message;
    bool repainted;  // the message pane
    std::vector<std::string> first_verdict;
    std::vector<std::string> second_verdict;
  };
  const std::vector<std::string> before = {"[]before"};
  const std::vector<Case> cases = {
      {"request sent",
       [](ExchangeDisplay& d) { d.ShowRequestSent(); },
       {"[#FF0000]Verification requested..."},
       true,
       before,
       before},
      {"refused, both verdicts",
       [](ExchangeDisplay& d) { d.ShowAnswerRefused("Not <Found> & gone", true); },
       {"[#FF0000]Not <Found> & gone"},
       true,
       {"[]ADDRESS_ERROR"},
       {"[]ADDRESS_ERROR"}},
      {"refused, second verdict",
       [](ExchangeDisplay& d) { d.ShowAnswerRefused("Server not available...", false); },
       {"[#FF0000]Server not available..."},
       true,
       before,
       {"[]ADDRESS_ERROR"}},
      {"unparsable",
       [](ExchangeDisplay& d) { d.ShowUnparsableAnswer("Response cannot be parsed."); },
       {"[#FF0000]Response cannot be parsed."},
       true,
       {"[#FF0000 b]XML Response ERROR"},
       {"[#FF0000 b]XML Response ERROR"}},
      {"timed out",
       [](ExchangeDisplay& d) { d.ShowTimedOut("Server Error..."); },
       {"[#FF0000]Server Error..."},
       true,
       before,
       before},
      {"communication error",
       [](ExchangeDisplay& d) { d.ShowCommunicationError("Time out, Communication ERROR"); },
       {"[]ERROR:Time out, Communication ERROR"},
       false,
       before,
       before},
      {"trying the next server",
       [](ExchangeDisplay& d) { d.ShowTryingNextServer("<Not Found>"); },
       {"[]ERROR:<Not Found> .Trying again with next server..."},
       true,
       before,
       before},
      {"no server left",
       [](ExchangeDisplay& d) { d.ShowServersUnavailable("Not Found", "1-800-555-0142"); },
       {"[]ERROR:Not Found .All Servers are not available, Please Try Later or Contact Customer "
        "Support 1-800-555-0142"},
       true,
       before,
       before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::RichTextBox& message = Pane("rtbStatus", 0);
    for (ui::RichTextBox* pane : {&message, &Pane("rtbStatusType", 0), &Pane("rtbStatusType", 1)}) {
      pane->SetTextRTF("before");
    }
    const int refreshes = message.RefreshCount();
    c.tell(control_.display);
    EXPECT_EQ(PaneLines(message), c.message);
    EXPECT_EQ(message.RefreshCount() > refreshes, c.repainted);
    EXPECT_EQ(PaneLines(Pane("rtbStatusType", 0)), c.first_verdict);
    EXPECT_EQ(PaneLines(Pane("rtbStatusType", 1)), c.second_verdict);
  }
}

}  // namespace
}  // namespace pellumar
