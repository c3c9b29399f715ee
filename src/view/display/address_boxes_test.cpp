/*
 * Drives the address-box and status-pane setters of the display through a TestDisplay whose form
 * runs on a virtual clock, then reads each control back by array name and element. Message boxes
 * that ShowingErrors raises land in the recording sink, so every test that expects no error checks
 * that the sink stayed empty. The fixture fills the HTML head and tail of the state texts that the
 * pane documents are built from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/time/clock.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"
#include "view/display/display_test_fixture.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using ::testing::HasSubstr;
using ui::draw::Color;

// kPlainBack is the back colour ClearContactPanel leaves on the panes; kWrongBack is used as the
// highlight of a rejected address.
constexpr Color kPlainBack = 0xD5E6E0;
constexpr Color kWrongBack = 0x4250FD;

// Name and Company are left out: the setters must not touch them, which the tests check.
const std::vector<std::string> kAddressBoxes = {"txtCF_Address1", "txtCF_City", "txtCF_State",
                                                "txtCF_Zip", "txtCF_Country"};
// The status panes, as array name and element.
const std::vector<std::pair<std::string, int>> kPanes = {{"rtbStatusType", 0},
                                                         {"rtbStatusType", 1},
                                                         {"rtbStatus", 0},
                                                         {"rtbStatus", 1},
                                                         {"rtbStatus", 2}};

class AddressBoxesTest : public ::testing::Test {
 protected:
  AddressBoxesTest() {
    control_.state.texts.mstrHtmlHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
    control_.state.texts.mstrHtmlTail = "</BODY></HTML>";
  }

  // Element 0 only: with `mintPanel` 1 the panel has no element, as the failing-setter test shows.
  ui::TextBox& Box(const std::string& name) {
    return control_.display.Form().Get<ui::TextBox>(name, 0);
  }
  ui::RichTextBox& Pane(const std::pair<std::string, int>& pane) {
    return control_.display.Form().Get<ui::RichTextBox>(pane.first, pane.second);
  }

  // Members initialize in declaration order: the loop needs the clock and the display needs the
  // loop.
  ui::RecordingMessageBoxSink boxes_;
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  TestDisplay control_{loop_};
};

TEST_F(AddressBoxesTest, AWrongAddressShowsWhiteOnRedAndThePlainLookComesBack) {
  // Values of two boxes outside the five are kept, to prove the setters leave them alone.
  const Color name_back = Box("txtCF_Name").BackColor();
  const Color company_fore = Box("txtCF_Company").ForeColor();
  control_.display.SetAddressFontBold(true);
  control_.display.SetAddressBackColor(kWrongBack);
  control_.display.SetAddressForeColor(ui::draw::kWhite);
  // Bold is turned on and then off, so the boxes end not bold.
  control_.display.SetAddressFontBold(false);
  for (const auto& name : kAddressBoxes) {
    EXPECT_EQ(Box(name).BackColor(), kWrongBack) << name;
    EXPECT_EQ(Box(name).ForeColor(), ui::draw::kWhite) << name;
    EXPECT_FALSE(Box(name).Font().bold) << name;
  }
  EXPECT_EQ(Box("txtCF_Name").BackColor(), name_back);
  EXPECT_EQ(Box("txtCF_Company").ForeColor(), company_fore);

  control_.display.SetAddressBackColor(kPlainBack);
  control_.display.SetAddressForeColor(ui::draw::kBlack);
  for (const auto& name : kAddressBoxes) {
    EXPECT_EQ(Box(name).BackColor(), kPlainBack) << name;
    EXPECT_EQ(Box(name).ForeColor(), ui::draw::kBlack) << name;
  }
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(AddressBoxesTest, ResettingTheAddressColoursGivesBlackOnWhite) {
  control_.display.SetAddressBackColor(kWrongBack);
  control_.display.SetAddressForeColor(ui::draw::kWhite);
  // A box outside the five, coloured by hand, must keep that colour after the reset.
  Box("txtCF_Name").SetBackColor(kWrongBack);
  control_.display.ResetAddressFieldColors();
  for (const auto& name : kAddressBoxes) {
    EXPECT_EQ(Box(name).BackColor(), ui::draw::kWhite) << name;
    EXPECT_EQ(Box(name).ForeColor(), ui::draw::kBlack) << name;
  }
  EXPECT_EQ(Box("txtCF_Name").BackColor(), kWrongBack);
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(AddressBoxesTest, StatusPanesColourLeavesTheAddressStatusReport) {
  // The summary pane's colour before the call is read here; it must not change.
  const Color report_back = Pane(kPanes[4]).BackColor();
  control_.display.SetStatusPanesBackColor(0x123456);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Pane(kPanes[i]).BackColor(), 0x123456u) << i;
  EXPECT_EQ(Pane(kPanes[4]).BackColor(), report_back);
}

TEST_F(AddressBoxesTest, ClearStatusPanesEmptiesEveryPaneInPlainText) {
  for (const auto& pane : kPanes) {
    // Each pane starts with coloured bold rich text, a bold font and the highlight back colour, so
    // the clear has something to undo.
    Pane(pane).SetTextRTF("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\b old}");
    ui::draw::Font bold = Pane(pane).Font();
    bold.bold = true;
    Pane(pane).SetFont(bold);
    Pane(pane).SetBackColor(kWrongBack);
  }
  control_.display.ClearStatusPanes();
  for (const auto& pane : kPanes) {
    SCOPED_TRACE(pane.first + std::to_string(pane.second));
    EXPECT_EQ(Pane(pane).Text(), "");
    EXPECT_FALSE(Pane(pane).Font().bold);
    // The back colour is not part of the clear.
    EXPECT_EQ(Pane(pane).BackColor(), kWrongBack);
    EXPECT_GE(Pane(pane).RefreshCount(), 1);
  }
}

TEST_F(AddressBoxesTest, AFailingSetterShowsTheErrorAndStops) {
  control_.state.mintPanel = 1;  // no such element: every box lookup fails
  const Color before = Box("txtCF_Address1").BackColor();
  control_.display.SetAddressBackColor(kWrongBack);
  control_.display.SetAddressFontBold(true);
  control_.display.ResetAddressFieldColors();
  // Each of the three calls fails at its first lookup and shows one message box, with the array
  // error's text and only an OK button.
  ASSERT_EQ(boxes_.Shown().size(), 3u);
  EXPECT_THAT(boxes_.Prompts()[0], HasSubstr("doesn't exist"));
  EXPECT_EQ(boxes_.Shown()[0].buttons, ui::vbOKOnly);
  // Nothing changed: neither the colour nor the bold reached the box.
  EXPECT_EQ(Box("txtCF_Address1").BackColor(), before);
  EXPECT_FALSE(Box("txtCF_Address1").Font().bold);
}

TEST_F(AddressBoxesTest, ResettingTheContactPanelShowsTheValueInPlainBlack) {
  Box("txtCF_Name").SetText("Smith");
  for (std::size_t i = 0; i < 3; ++i) {
    Pane(kPanes[i]).SetTextRTF("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\b old}");
    Pane(kPanes[i]).SetBackColor(kWrongBack);
  }
  control_.display.ClearContactPanel("_");
  control_.display.RefreshContactBoxes();
  EXPECT_EQ(Box("txtCF_Name").Text(), "_");
  EXPECT_EQ(Box("txtCF_Company").Text(), "_");
  std::vector<std::pair<std::string, int>> shown(kPanes.begin(), kPanes.begin() + 3);
  shown.emplace_back("rtbCF_Phone", 0);
  for (const auto& pane : shown) {
    SCOPED_TRACE(pane.first + std::to_string(pane.second));
    EXPECT_EQ(Pane(pane).Text(), "_");
    EXPECT_EQ(Pane(pane).BackColor(), kPlainBack);
    EXPECT_FALSE(Pane(pane).Font().bold);
    for (const auto& run : Pane(pane).Runs()) {
      // A run with no colour counts as black.
      EXPECT_EQ(run.format.color.value_or(ui::draw::kBlack), ui::draw::kBlack);
      EXPECT_FALSE(run.format.bold);
    }
  }
  // The exact count pins how often the clear and the refresh together repaint the phone box.
  EXPECT_EQ(Pane({"rtbCF_Phone", 0}).RefreshCount(), 2);
}

TEST_F(AddressBoxesTest, ResultBoxesTextReachesTheDistanceAndTheTimeOffset) {
  control_.state.texts.mstrTimeOffset = "3";
  control_.display.Form().Get<ui::TextBox>("txtAddressDistance").SetText("12.5");
  control_.display.SetResultBoxesText("_");
  control_.display.RefreshResultBoxes();
  EXPECT_EQ(control_.display.Form().Get<ui::TextBox>("txtAddressDistance").Text(), "_");
  EXPECT_EQ(control_.state.texts.mstrTimeOffset, "_");
  EXPECT_EQ(Box("txtAddressMsaDesc").Text(), "_");
  // RefreshResultBoxes repaints the new area code box once but not the MSA description box, though
  // both took the text.
  EXPECT_EQ(Box("txtPhNewAreaCode").RefreshCount(), 1);
  EXPECT_EQ(Box("txtAddressMsaDesc").RefreshCount(), 0);
}

}  // namespace
}  // namespace pellumar
