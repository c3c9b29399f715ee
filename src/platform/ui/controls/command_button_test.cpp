// The push button: which input clicks it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/command_area.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
namespace {

using Kind = InputMessage::Kind;

// Each test gets a shown form in pixels with the button at (10, 10) sized 80 by 24 and a text box
// below it. The button's caption carries the "&E" that the access-key case relies on, and every
// Click adds to clicks_.
class CommandButtonTest : public ::testing::Test {
 protected:
  CommandButtonTest() : form_("frmTest", loop_) {
    form_.SetScaleMode(vbPixels);
    button_.Move(10, 10, 80, 24);
    button_.SetCaption("&Enum Key");
    button_.on_click = [this] { ++clicks_; };
    other_.Move(10, 50, 80, 20);
    form_.Show();
  }

  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form form_;
  // Members are built in declaration order, so both controls are added to form_ before the
  // constructor body moves and shows them.
  CommandButton& button_ = form_.Add<CommandButton>("cmdEnumKey");
  TextBox& other_ = form_.Add<TextBox>("txtTopKey");
  int clicks_ = 0;
};

TEST_F(CommandButtonTest, InputThatClicks) {
  struct Case {
    const char* what;
    std::function<void()> input;
    int clicks;
  };
  // Right click gives 0 because the button clicks on the left button only. Double click gives 2
  // because HandleDoubleClick treats the second press as a press of its own and then clicks. Press
  // inside, release outside gives 0: (20, 20) lies inside the button's 10..90 by 10..34 pixels,
  // but (200, 200) lies outside it.
  const Case cases[] = {
      {"left click", [this] { PostClick(button_); }, 1},
      {"right click", [this] { PostClick(button_, vbRightButton); }, 0},
      {"double click", [this] { PostDoubleClick(button_); }, 2},
      {"space", [this] { PostKey(form_, vbKeySpace); }, 1},
      {"enter", [this] { PostKey(form_, vbKeyReturn); }, 1},
      {"access key", [this] { PostKey(form_, 'E', vbAltMask); }, 1},
      {"press inside, release outside",
       [this] {
         PostMouse(form_, Kind::kMouseDown, 20, 20, vbLeftButton);
         PostMouse(form_, Kind::kMouseUp, 200, 200, vbLeftButton);
       },
       0},
  };
  // The count is reset and the focus put back before each case, because Space and Enter reach only
  // the focused control.
  for (const Case& c : cases) {
    clicks_ = 0;
    button_.SetFocus();
    c.input();
    loop_.DoEvents();
    EXPECT_EQ(clicks_, c.clicks) << c.what;
  }
}

// Moving the focus away runs HandleLostFocus, which clears the Space press. The KeyUp after the
// focus returns then has no press to finish. Dispatch delivers at once, without the loop.
TEST_F(CommandButtonTest, SpaceReleasedAfterTheFocusMovedDoesNotClick) {
  button_.SetFocus();
  form_.Dispatch({Kind::kKeyDown, 0, 0, 0, 0, vbKeySpace});
  other_.SetFocus();
  button_.SetFocus();
  form_.Dispatch({Kind::kKeyUp, 0, 0, 0, 0, vbKeySpace});
  EXPECT_EQ(clicks_, 0);
}

TEST_F(CommandButtonTest, TheFormDisplaysOneDefaultTheFocusedButtonElseItsDefault) {
  auto& cancel = form_.Add<CommandButton>("cmdCancel");
  cancel.Move(100, 10, 80, 24);
  std::vector<std::string> told;
  auto& area = form_.Add<CommandArea>("chOK");
  area.Move(100, 50, 80, 24);
  area.on_ambient_changed = [&](std::string_view name) { told.push_back(std::string(name)); };
  form_.SetDefaultControl(&area);
  other_.SetFocus();
  // While the text box, which is not a button, holds the focus, the form displays its default
  // control.
  EXPECT_EQ(form_.DisplayedDefault(), &area) << "the focus is not on a button";
  EXPECT_TRUE(area.DisplayAsDefault());
  told.clear();
  // Focusing a button makes that button the displayed default. The area loses that display and
  // hears of it once, through AmbientChanged.
  cancel.SetFocus();
  EXPECT_EQ(form_.DisplayedDefault(), &cancel) << "the focused button";
  EXPECT_FALSE(area.DisplayAsDefault());
  EXPECT_EQ(told, std::vector<std::string>{"DisplayAsDefault"});
  // Only the focused button wears the default's dark outline: its corner pixel.
  const draw::Surface picture = form_.Snapshot();
  // When the form displays a button as its default, CommandButton::Paint frames the button's whole
  // rectangle in the window-frame colour, so the top-left pixel tells which button wears the
  // outline.
  const draw::Color frame = draw::GetSysColor(draw::COLOR_WINDOWFRAME);
  EXPECT_EQ(picture.GetPixel(cancel.PixelBounds().left, cancel.PixelBounds().top), frame);
  EXPECT_NE(picture.GetPixel(button_.PixelBounds().left, button_.PixelBounds().top), frame);
  other_.SetFocus();
  EXPECT_EQ(form_.DisplayedDefault(), &area);
  // Returning the focus to a non-button gives the area a second DisplayAsDefault notification.
  EXPECT_EQ(told.size(), 2u);
}

TEST_F(CommandButtonTest, DisabledButtonTakesNoClick) {
  button_.SetEnabled(false);
  PostClick(button_);
  loop_.DoEvents();
  EXPECT_EQ(clicks_, 0);
}

}  // namespace
}  // namespace platform::ui
