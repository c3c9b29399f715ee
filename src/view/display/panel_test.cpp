/*
 * Checks that a Panel built onto a fresh form matches the designed layout: each control's kind,
 * container, page, place, text, tool tip, visibility, colours, fonts and starting values; which
 * controls each tab page shows; and how the chButtons look, both at rest and when Tab gives them
 * focus. The fixture builds a virtual clock, an event loop on it, a shown form on that loop and
 * the Panel on the form, in that order. Helpers turn a built control back into its layout kind,
 * read the text it shows and read snapshot pixels relative to a control's pixel bounds. Pixel
 * tests read snapshots taken straight from the form or loaded back from a saved PNG.
 */
#include "view/display/panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/runtime_error.h"
#include "platform/time/clock.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/command_area.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/timer.h"
#include "platform/ui/draw/png.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "support/captions.h"
#include "support/temp_dir.h"
#include "view/display/panel_layout.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;

// The kind of a built control, as the layout names it.
std::optional<PanelKind> KindOf(const ui::Control& control) {
  // The first cast that succeeds decides the kind, so the order matters for any control that
  // derives from more than one of these classes. Any other control gives nullopt, which fails the
  // EXPECT_EQ against a designed kind.
  if (dynamic_cast<const ui::TabControl*>(&control)) return PanelKind::kTabControl;
  if (dynamic_cast<const ui::Frame*>(&control)) return PanelKind::kFrame;
  if (dynamic_cast<const ui::Label*>(&control)) return PanelKind::kLabel;
  if (dynamic_cast<const ui::TextBox*>(&control)) return PanelKind::kTextBox;
  if (dynamic_cast<const ui::RichTextBox*>(&control)) return PanelKind::kRichTextBox;
  if (dynamic_cast<const ui::CheckBox*>(&control)) return PanelKind::kCheckBox;
  if (dynamic_cast<const ui::OptionButton*>(&control)) return PanelKind::kOptionButton;
  if (dynamic_cast<const ui::ComboBox*>(&control)) return PanelKind::kComboBox;
  if (dynamic_cast<const ui::Slider*>(&control)) return PanelKind::kSlider;
  if (dynamic_cast<const ui::ProgressBar*>(&control)) return PanelKind::kProgressBar;
  if (dynamic_cast<const ui::Image*>(&control)) return PanelKind::kImage;
  if (dynamic_cast<const ui::Timer*>(&control)) return PanelKind::kTimer;
  // A button row is built as a command area with the row's name, so the area is what the form
  // holds; its chButton is reached through Panel::Button.
  if (dynamic_cast<const ui::CommandArea*>(&control)) return PanelKind::kButton;
  return std::nullopt;
}

// Every test gets a new clock, loop, form and Panel, so focus moves, tab changes and presses never
// carry over from one test to the next.
class PanelTest : public ::testing::Test {
 protected:
  // Each test starts with the form already shown, which is the state the Shown checks, the Tab
  // presses and the snapshots read.
  PanelTest() { form_->Show(); }

  // The text a control shows: a caption, a box's text or a button's caption.
  std::string TextOf(const ui::Control& control) const {
    // Each kind's visible text comes from its own property: Caption for frames, labels, check
    // boxes and option buttons, and Text for the boxes and combo boxes.
    if (auto* c = dynamic_cast<const ui::Frame*>(&control)) return c->Caption();
    if (auto* c = dynamic_cast<const ui::Label*>(&control)) return c->Caption();
    if (auto* c = dynamic_cast<const ui::TextBox*>(&control)) return c->Text();
    if (auto* c = dynamic_cast<const ui::RichTextBox*>(&control)) return c->Text();
    if (auto* c = dynamic_cast<const ui::CheckBox*>(&control)) return c->Caption();
    if (auto* c = dynamic_cast<const ui::OptionButton*>(&control)) return c->Caption();
    if (auto* c = dynamic_cast<const ui::ComboBox*>(&control)) return c->Text();
    if (dynamic_cast<const ui::CommandArea*>(&control)) {
      // A command area's text is its chButton's caption, looked up by the area's name. Button
      // raises a run-time error when no button has that name.
      return panel_.Button(control.Name()).Caption();
    }
    // A slider, progress bar, image, timer or tab control gives an empty string, so a row for one
    // of them must leave its text unchecked.
    return "";
  }

  // IsShown also depends on the control's page and containers, unlike the design's Visible flag.
  // The page test needs this: txtCF_Name is designed visible, yet it is not shown on page 1.
  bool Shown(std::string_view name, int index = -1) const {
    return form_->Get<ui::Control>(name, index).IsShown();
  }

  // The colour of the pixel `dx`, `dy` from the top-left corner of a control's place.
  std::uint32_t PixelIn(const draw::Surface& picture, std::string_view name, int index, int dx,
                        int dy) const {
    // PixelBounds is the control's place in the form's picture, so dx and dy are counted from its
    // top-left pixel. For example, cmdVerify at 1,8 reads column left + 1 and row top + 8.
    const draw::Rect bounds = form_->Get<ui::Control>(name, index).PixelBounds();
    return picture.GetPixel(bounds.left + dx, bounds.top + dy);
  }

  // The members are built in the order they are declared: the loop takes the clock, the form takes
  // the loop, and the Panel takes the form. Reordering them would hand an unbuilt member to the
  // next constructor.
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  std::shared_ptr<ui::Form> form_ = std::make_shared<ui::Form>("Pellumar", loop_);
  Panel panel_{*form_};
};

// The controls whose place, container, text or visibility the design fixes, as it gives them;
// the places inside the frames are the builder's own, so only what the design says is checked.
TEST_F(PanelTest, TheDesignedControlsAreBuiltAsDesigned) {
  // These are kPanelWidth, kPanelHeight and kPanelBackColor, written out so that a change to the
  // layout constants shows up here.
  EXPECT_EQ(form_->Width(), 10590);
  EXPECT_EQ(form_->Height(), 5535);
  EXPECT_EQ(form_->BackColor(), 0xB3D0C7u);
  // kAny can never be a real size here, and kForm is only a filler for container_index when the
  // control sits on the form; it is never compared.
  constexpr int kAny = -1;   // a place or size the design leaves open
  constexpr int kForm = -2;  // no container
  const struct {
    const char* name;
    int index;
    PanelKind kind;
    const char* container;  // null: on the form
    int container_index;
    int page;
    int left, top, width, height;
    const char* text;      // null: not checked
    const char* tool_tip;  // null: not checked
    int visible;           // kAny: not checked
  } designed[] = {
      // The three areas and the frames of the tab pages.
      {"SSTab3", -1, PanelKind::kTabControl, nullptr, kForm, 0, 0, 0, 7215, 3735, nullptr, nullptr,
       1},
      {"FrToolPanel", -1, PanelKind::kFrame, nullptr, kForm, 0, 7200, 0, 3375, 3735, "Tool Panel",
       nullptr, 1},
      {"FrCZ", -1, PanelKind::kFrame, nullptr, kForm, 0, 0, 3720, 10575, 1815, "", nullptr, 1},
      {"FrAddress", 0, PanelKind::kFrame, "SSTab3", -1, 0, kAny, kAny, 3975, 3375, "Address",
       nullptr, 1},
      {"FrPhone", 0, PanelKind::kFrame, "SSTab3", -1, 0, kAny, kAny, 4575, 3375, "Phone Number",
       nullptr, 1},
      {"FrAddressRelated", 0, PanelKind::kFrame, "SSTab3", -1, 1, kAny, kAny, 3975, 3375,
       "Address Related Codes", nullptr, 1},
      {"FrPhoneRelated", 0, PanelKind::kFrame, "SSTab3", -1, 1, kAny, kAny, 4575, 3375,
       "Phone Related Codes", nullptr, 1},
      {"Frame5", -1, PanelKind::kFrame, "SSTab3", -1, 2, kAny, kAny, 8535, 3375, "", nullptr, 1},
      // Field frames.
      {"lblCF_Name", 0, PanelKind::kLabel, "FrAddress", 0, 0, kAny, kAny, kAny, kAny,
       "Personal Name", nullptr, 1},
      {"txtCF_Name", 0, PanelKind::kTextBox, "FrAddress", 0, 0, kAny, kAny, kAny, kAny, nullptr,
       "Full name of the person", 1},
      {"txtCF_Zip", 0, PanelKind::kTextBox, "FrAddress", 0, 0, kAny, kAny, kAny, kAny, nullptr,
       "5-digit ZIP code plus 4-digit ZIP code extension", 1},
      {"Label17", 0, PanelKind::kLabel, "FrAddress", 0, 0, kAny, kAny, kAny, kAny,
       "Local time:", nullptr, 1},
      {"txtCustomerTime", 0, PanelKind::kTextBox, "FrAddress", 0, 0, kAny, kAny, kAny, kAny,
       nullptr, "Local time of the user's business address.", 1},
      {"rtbCF_Phone", 0, PanelKind::kRichTextBox, "FrPhone", 0, 0, kAny, kAny, kAny, kAny, nullptr,
       "The telephone number", 1},
      {"lblPhDistance1", 0, PanelKind::kLabel, "FrPhone", 0, 0, kAny, kAny, kAny, kAny, "miles",
       nullptr, 1},
      {"FrAreaCode", -1, PanelKind::kFrame, "FrPhone", 0, 0, kAny, kAny, kAny, kAny,
       "Area Code:", nullptr, 1},
      {"txtAreaCodeOfZip", 0, PanelKind::kTextBox, "FrAreaCode", -1, 0, kAny, kAny, kAny, kAny,
       nullptr, "The area code associated with the ZIP Code", 1},
      {"lblAreaCodeNew", 0, PanelKind::kLabel, "FrAreaCode", -1, 0, kAny, kAny, kAny, kAny, "New",
       nullptr, 1},
      {"txtAddressMsaDesc", 0, PanelKind::kTextBox, "FrAddressRelated", 0, 0, kAny, kAny, kAny,
       kAny, nullptr, "", 1},
      {"lblCensusBlock", 0, PanelKind::kLabel, "FrAddressRelated", 0, 0, kAny, kAny, kAny, kAny,
       "Block", nullptr, 1},
      {"txtPhAreaCode1", 0, PanelKind::kTextBox, "FrPhoneRelated", 0, 0, kAny, kAny, kAny, kAny,
       nullptr, "", 1},
      // The page "Advanced".
      {"Frame16", -1, PanelKind::kFrame, "Frame5", -1, 0, kAny, kAny, kAny, kAny,
       "Address Status Field", nullptr, 1},
      {"Size", 4, PanelKind::kLabel, "Frame16", -1, 0, kAny, kAny, kAny, kAny, "Business:", nullptr,
       1},
      {"ComboActStatusField", 1, PanelKind::kComboBox, "Frame16", -1, 0, kAny, kAny, kAny, kAny,
       nullptr, nullptr, 1},
      {"txtComboActStatusField", 0, PanelKind::kTextBox, "Frame16", -1, 0, kAny, kAny, kAny, kAny,
       "29", nullptr, 1},
      {"cmdSaveStatus", -1, PanelKind::kButton, "Frame16", -1, 0, kAny, kAny, kAny, kAny, "Save",
       nullptr, 1},
      {"Size", 2, PanelKind::kLabel, "Frame5", -1, 0, kAny, kAny, kAny, kAny, "seconds.", nullptr,
       1},
      {"SliderRequestsAttempts", -1, PanelKind::kSlider, "Frame5", -1, 0, kAny, kAny, kAny, kAny,
       nullptr, nullptr, 0},
      {"Frame6", -1, PanelKind::kFrame, "Frame5", -1, 0, kAny, kAny, kAny, kAny, "Note:", nullptr,
       1},
      {"Label3", -1, PanelKind::kLabel, "Frame5", -1, 0, kAny, kAny, kAny, kAny,
       "Recent Verification STATUS:", nullptr, 1},
      {"rtbStatus", 1, PanelKind::kRichTextBox, "Frame5", -1, 0, kAny, kAny, kAny, kAny, nullptr,
       nullptr, 0},
      {"rtbStatusType", 1, PanelKind::kRichTextBox, "Frame5", -1, 0, kAny, kAny, kAny, kAny,
       nullptr, nullptr, 0},
      // The tool panel.
      {"cmdVerify", -1, PanelKind::kButton, "FrToolPanel", -1, 0, kAny, kAny, kAny, kAny, "Verify",
       nullptr, 1},
      {"cmdContact", -1, PanelKind::kButton, "FrToolPanel", -1, 0, kAny, kAny, kAny, kAny,
       "Restore", nullptr, 1},
      {"txtBatch", -1, PanelKind::kTextBox, "FrToolPanel", -1, 0, kAny, kAny, kAny, kAny, "",
       nullptr, 1},
      {"txtAutomaticUpdate", -1, PanelKind::kTextBox, "FrToolPanel", -1, 0, kAny, kAny, kAny, kAny,
       "N", nullptr, 1},
      {"chkBatch", -1, PanelKind::kCheckBox, "FrToolPanel", -1, 0, kAny, kAny, kAny, kAny, "Batch",
       "Execute the verification process in batch mode", 1},
      {"chkAutomaticUpdate", -1, PanelKind::kCheckBox, "FrToolPanel", -1, 0, kAny, kAny, kAny, kAny,
       "Auto Update", "Check Auto Update box to automatically perform the updating process.", 1},
      {"Label13", -1, PanelKind::kLabel, "FrToolPanel", -1, 0, kAny, kAny, kAny, kAny,
       "Number of records:", nullptr, 1},
      {"txtRecordsNumber", -1, PanelKind::kTextBox, "FrToolPanel", -1, 0, kAny, kAny, kAny, kAny,
       "10", "Specify the number of records you wish to process in batch", 1},
      {"OpAddress", 2, PanelKind::kOptionButton, "FrToolPanel", -1, 0, kAny, kAny, kAny, kAny,
       "My Record", nullptr, 1},
      {"FrProgress", -1, PanelKind::kFrame, "FrToolPanel", -1, 0, kAny, kAny, kAny, kAny, "",
       nullptr, 0},
      {"PrBarRunnning", -1, PanelKind::kProgressBar, "FrProgress", -1, 0, kAny, kAny, kAny, kAny,
       nullptr, nullptr, kAny},
      {"lblPrBarRunnning", -1, PanelKind::kLabel, "FrProgress", -1, 0, kAny, kAny, kAny, kAny,
       "11.11%", nullptr, kAny},
      {"lblTimeOut", -1, PanelKind::kLabel, "FrProgress", -1, 0, kAny, kAny, kAny, kAny,
       "Time Out: 15 secs", nullptr, kAny},
      {"txtAddressDistance", -1, PanelKind::kTextBox, "FrToolPanel", -1, 0, kAny, kAny, kAny, kAny,
       nullptr, "The distance from the user's business address to the verified address.", 1},
      {"FrVerificationStatus", -1, PanelKind::kFrame, "FrToolPanel", -1, 0, kAny, kAny, kAny, kAny,
       "Corvenna Data Servers", nullptr, 1},
      {"lblPhDistance", 5, PanelKind::kLabel, "FrVerificationStatus", -1, 0, kAny, kAny, kAny, kAny,
       "You are connected to the:", nullptr, 1},
      {"imgNet2", -1, PanelKind::kImage, "FrVerificationStatus", -1, 0, kAny, kAny, kAny, kAny,
       nullptr, nullptr, 1},
      {"rtbStatus", 0, PanelKind::kRichTextBox, "FrVerificationStatus", -1, 0, kAny, kAny, kAny,
       kAny, nullptr, "Brief description of the data status", 1},
      {"rtbStatusType", 0, PanelKind::kRichTextBox, "FrVerificationStatus", -1, 0, kAny, kAny, kAny,
       kAny, nullptr, nullptr, 0},
      // The bottom area.
      {"FrCZStatus", -1, PanelKind::kFrame, "FrCZ", -1, 0, kAny, kAny, 7335, 1815,
       "Verification STATUS", nullptr, 1},
      {"rtbStatus", 2, PanelKind::kRichTextBox, "FrCZStatus", -1, 0, kAny, kAny, 7185, 1335,
       nullptr, nullptr, 1},
      {"cmdLookup0", -1, PanelKind::kButton, "FrCZ", -1, 0, kAny, kAny, kAny, kAny, "Lookup",
       nullptr, 1},
      {"ComboLookupType", 0, PanelKind::kComboBox, "FrCZ", -1, 0, kAny, kAny, kAny, kAny,
       "US Address Verification Status", nullptr, 1},
      {"cmdFeedback", -1, PanelKind::kButton, "FrCZ", -1, 0, kAny, kAny, kAny, kAny, "Feedback",
       nullptr, 1},
      // Outside the three areas.
      {"chkPhoneVerify", -1, PanelKind::kCheckBox, nullptr, kForm, 0, kAny, kAny, kAny, kAny,
       "Phone Verify", "Automatically Verify", 0},
      {"txtStatus", 2, PanelKind::kTextBox, nullptr, kForm, 0, kAny, kAny, kAny, kAny, nullptr,
       nullptr, 0},
      {"txtStatusDate", -1, PanelKind::kTextBox, nullptr, kForm, 0, kAny, kAny, kAny, kAny, "date",
       "US Address Verification Date ", kAny},
      {"Label01", 0, PanelKind::kLabel, nullptr, kForm, 0, kAny, kAny, kAny, kAny, "Date:", nullptr,
       kAny},
      {"Timer1", -1, PanelKind::kTimer, nullptr, kForm, 0, kAny, kAny, kAny, kAny, nullptr, nullptr,
       kAny},
      {"imgNet", 6, PanelKind::kImage, nullptr, kForm, 0, kAny, kAny, kAny, kAny, nullptr, nullptr,
       kAny},
  };
  for (const auto& d : designed) {
    SCOPED_TRACE(std::string(d.name) + "(" + std::to_string(d.index) + ")");
    // ASSERT_NE returns from the whole test body, so the first absent control ends the check of
    // every later row.
    const ui::Control* control = form_->Find(d.name, d.index);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(KindOf(*control), d.kind);
    // A null container means the control must sit directly on the form. Otherwise the container's
    // name, its array index and the page are all compared, with page 0 given for frames, which
    // have no pages.
    if (d.container == nullptr) {
      EXPECT_EQ(control->Container(), nullptr);
    } else {
      ASSERT_NE(control->Container(), nullptr);
      EXPECT_EQ(control->Container()->Name(), d.container);
      EXPECT_EQ(control->Container()->Index(), d.container_index);
      EXPECT_EQ(control->ContainerPage(), d.page);
    }
    // Only the values the design fixes are compared. For example, FrCZStatus has its width 7335
    // and height 1815 checked, while its left and top stay open.
    for (const auto& [built, given] : {std::pair{control->Left(), d.left},
                                       {control->Top(), d.top},
                                       {control->Width(), d.width},
                                       {control->Height(), d.height}}) {
      if (given != kAny) {
        EXPECT_EQ(built, given);
      }
    }
    // A null text skips the check, but an empty string is still checked, so FrCZ, Frame5 and
    // txtBatch must show nothing.
    if (d.text) {
      EXPECT_EQ(TextOf(*control), d.text);
    }
    if (d.tool_tip) {
      EXPECT_EQ(control->ToolTipText(), d.tool_tip);
    }
    // This checks the design's Visible flag, not whether the control is on screen: PrBarRunnning
    // is left unchecked because its frame FrProgress is the part designed hidden.
    if (d.visible != kAny) {
      EXPECT_EQ(control->Visible(), d.visible == 1);
    }
  }
  // The Last Verified pane lies hidden where the tool panel's status pane shows.
  const auto& status = form_->Get<ui::Control>("rtbStatus", 0);
  // Only Left and Top are compared; the two panes' sizes are left open.
  const auto& last_verified = form_->Get<ui::Control>("rtbStatusType", 0);
  EXPECT_EQ(last_verified.Left(), status.Left());
  EXPECT_EQ(last_verified.Top(), status.Top());
}

// Compares designed colours, fonts and the starting values of check boxes, option buttons, boxes,
// sliders, timers and the tab control.
TEST_F(PanelTest, DesignedColoursFontsAndValues) {
  const struct {
    const char* name;
    int index;
    std::uint32_t back;
    std::uint32_t fore;
  } colours[] = {
      {"FrToolPanel", -1, 0xA9CFCC, 0x004040},
      {"FrAddress", 0, 0xDDEEE7, 0},
      {"FrPhone", 0, 0xD5E3DD, 0},
      {"FrAddressRelated", 0, 0xB3D0C7, 0},
      {"FrPhoneRelated", 0, 0xCFEBD9, 0},
      {"txtCF_Name", 0, 0xD5E6E0, 0x000000},
      {"txtCF_City", 0, 0xD5E6E0, 0x80000008},
      {"lblCF_City", 0, 0xB3D0C7, 0x80000008},
      {"txtGender", 0, 0xB3D0C7, 0x404000},
      {"txtPhCity", 0, 0xCFEBD9, 0x404000},
      {"txtCustomerTime", 0, 0xD7E4D3, 0x404000},
      {"txtPhAreaCode1", 0, 0x80000005, 0x404000},
      {"chkAddressVerify", -1, 0xA5C7BE, 0x800000},
      {"txtStatus", 2, 0xB0EEF7, 0x0000FF},
      {"lblSliderTimerTimeOut", -1, 0xCFE9E8, 0x000000},
  };
  // A fore of 0 means the check is skipped. As a result, txtCF_Name's 0x000000 is not checked,
  // since it equals 0. System colours such as 0x80000008 are compared as stored, without resolving
  // them.
  for (const auto& c : colours) {
    SCOPED_TRACE(c.name);
    const auto& control = form_->Get<ui::Control>(c.name, c.index);
    EXPECT_EQ(control.BackColor(), c.back);
    if (c.fore != 0) {
      EXPECT_EQ(control.ForeColor(), c.fore);
    }
  }
  EXPECT_TRUE(form_->Get<ui::Frame>("Frame6").Font().bold);
  EXPECT_EQ(form_->Get<ui::Frame>("Frame6").Font().size, 9);
  // Label13's narrow font is also what lets its caption fit, which the cut-short and word-gap
  // tests below depend on.
  EXPECT_EQ(form_->Get<ui::Label>("Label13").Font().name, "Arial Narrow");
  EXPECT_EQ(form_->Get<ui::TextBox>("txtAutomaticUpdate").Font().size, 7.5);
  EXPECT_TRUE(form_->Get<ui::OptionButton>("OpAddress", 2).Font().bold);

  // Option button 0 starts selected and 1 does not; only index 2 is checked in the
  // designed-controls test, and only for its caption.
  EXPECT_TRUE(form_->Get<ui::OptionButton>("OpAddress", 0).Value());
  EXPECT_FALSE(form_->Get<ui::OptionButton>("OpAddress", 1).Value());
  EXPECT_EQ(form_->Get<ui::CheckBox>("chkBatch").Value(), ui::vbUnchecked);
  EXPECT_EQ(form_->Get<ui::CheckBox>("chkAutomaticUpdate").Value(), ui::vbUnchecked);
  EXPECT_EQ(form_->Get<ui::TextBox>("txtRecordsNumber").Text(), "10");
  EXPECT_EQ(form_->Get<ui::TextBox>("txtComboActStatusField", 1).Text(), "29");
  EXPECT_EQ(form_->Get<ui::ComboBox>("ComboLookupType", 0).Text(),
            "US Address Verification Status");
  // The slider's starting value 15 matches the "Time Out: 15 secs" caption that lblTimeOut is
  // designed with.
  const auto& timeout = form_->Get<ui::Slider>("SliderTimerTimeOut");
  EXPECT_EQ(timeout.Value(), 15);
  EXPECT_EQ(timeout.Max(), 30);
  EXPECT_EQ(form_->Get<ui::Slider>("SliderRequestsAttempts").Value(), 3);
  EXPECT_EQ(form_->Get<ui::Timer>("Timer1").Interval(), 0);
  EXPECT_EQ(form_->Get<ui::Timer>("TimeTimer").Interval(), 1000);
  // Page 0 is the one showing when the panel is built, and the page test below starts from it.
  EXPECT_EQ(form_->Get<ui::TabControl>("SSTab3").Tab(), 0);
  EXPECT_EQ(form_->Get<ui::TabControl>("SSTab3").TabCaption(1), "Geo-Demographic Codes");
}

// These three boxes start ticked but are never shown: they are designed hidden and sit on the form
// outside every frame.
TEST_F(PanelTest, VerifyCheckBoxesAreNeverShownAndStartTicked) {
  for (const char* name : {"chkAddressVerify", "chkNameVerify", "chkPhoneVerify"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(form_->Get<ui::CheckBox>(name).Value(), ui::vbChecked);
    EXPECT_FALSE(Shown(name));
  }
}

// For each page, it switches to that page and then checks both lists, so each page's result is
// independent of the one checked before it.
TEST_F(PanelTest, EachPageShowsItsOwnControls) {
  auto& tabs = form_->Get<ui::TabControl>("SSTab3");
  const struct {
    int page;
    std::vector<std::pair<const char*, int>> shown;
    std::vector<std::pair<const char*, int>> hidden;
  } pages[] = {
      {0,
       {{"FrAddress", 0},
        {"FrPhone", 0},
        {"txtCF_Name", 0},
        {"rtbCF_Phone", 0},
        {"txtPhNewAreaCode", 0}},
       {{"FrAddressRelated", 0}, {"txtAddressMsa", 0}, {"Frame5", -1}}},
      {1,
       {{"FrAddressRelated", 0},
        {"FrPhoneRelated", 0},
        {"txtAddressCensusBlock", 0},
        {"txtPhAreaCode1", 0}},
       {{"FrAddress", 0}, {"txtCF_Name", 0}, {"SliderTimerTimeOut", -1}}},
      {2,
       {{"Frame16", -1},
        {"ComboActStatusField", 0},
        {"ComboActStatusField", 1},
        {"SliderTimerTimeOut", -1},
        {"lblSliderTimerTimeOut", -1},
        {"Size", 3},
        {"lblSliderRequestsAttempts", -1},
        {"Frame6", -1}},
       {{"SliderRequestsAttempts", -1}, {"rtbStatus", 1}, {"rtbStatusType", 1}, {"FrPhone", 0}}},
  };
  for (const auto& p : pages) {
    // SetTab changes which page's controls are shown. The Shown calls that follow read that change
    // without any event-loop turn in between.
    tabs.SetTab(p.page);
    for (const auto& [name, index] : p.shown) {
      EXPECT_TRUE(Shown(name, index)) << "page " << p.page << ": " << name;
    }
    for (const auto& [name, index] : p.hidden) {
      EXPECT_FALSE(Shown(name, index)) << "page " << p.page << ": " << name;
    }
  }
  // Whatever the page, the tool panel and the bottom area show; the progress frame and the
  // hidden panes do not.
  EXPECT_TRUE(Shown("rtbStatus", 0));
  // These are checked after the last page, 2. Index 0 sits in FrVerificationStatus and index 2 in
  // FrCZStatus, both outside the tab control.
  EXPECT_TRUE(Shown("rtbStatus", 2));
  EXPECT_FALSE(Shown("rtbStatusType", 0));
  EXPECT_FALSE(Shown("FrProgress"));
  EXPECT_FALSE(Shown("PrBarRunnning"));
}

// For every button row in the layout, it checks the caption, that the button is enabled, and that
// the command area's scale matches the row's size. Twips are divided by kTwipsPerPixel with
// integer division. At 15 twips a pixel, the ratio between 10590 twips and 706 pixels in the
// snapshot test, a row 860 twips wide gives a 57-pixel area.
TEST_F(PanelTest, ButtonsTakeTheirCaptionAndPlace) {
  for (const PanelControl& row : PanelLayout()) {
    if (row.kind != PanelKind::kButton) continue;
    SCOPED_TRACE(row.name);
    const chButton& button = panel_.Button(row.name);
    EXPECT_EQ(button.Caption(), row.text);
    EXPECT_TRUE(button.Enabled());
    const auto& area = form_->Get<ui::CommandArea>(row.name);
    EXPECT_EQ(area.ScaleWidth(), row.width / ui::kTwipsPerPixel);
    EXPECT_EQ(area.ScaleHeight(), row.height / ui::kTwipsPerPixel);
  }
  // Asking for a name with no button throws RuntimeError instead of returning a default button.
  EXPECT_THROW(panel_.Button("cmdNowhere"), platform::text::RuntimeError);
}

// Every button shares colour scheme 1, the focus rectangle, a bold 8.25 Arial font and a height of
// 17 pixels. The button type comes from each row, and cmdFeedback alone is 73 pixels wide, which
// fits its longer caption.
TEST_F(PanelTest, ButtonsHaveTheLooksOfTheirRows) {
  const struct {
    const char* name;
    const char* caption;
    std::int32_t type;
    int width;
  } buttons[] = {
      {"cmdVerify", "Verify", 3, 57},   {"cmdUpdate", "Update", 3, 57},
      {"cmdContact", "Restore", 3, 57}, {"cmdSaveStatus", "Save", 5, 57},
      {"cmdLookup0", "Lookup", 5, 57},  {"cmdAboutUs", "About", 4, 57},
      {"cmdHelp", "Help", 4, 57},       {"cmdFeedback", "Feedback", 4, 73},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    const chButton& button = panel_.Button(b.name);
    EXPECT_EQ(button.Caption(), b.caption);
    EXPECT_EQ(button.ButtonType(), b.type);
    EXPECT_EQ(button.ColorScheme(), 1);
    EXPECT_TRUE(button.ShowFocusRect());
    EXPECT_EQ(button.Font().name, "Arial");
    EXPECT_EQ(button.Font().size, 8.25);
    EXPECT_TRUE(button.Font().bold);
    const auto& area = form_->Get<ui::CommandArea>(b.name);
    EXPECT_EQ(area.ScaleWidth(), b.width);
    EXPECT_EQ(area.ScaleHeight(), 17);
  }
}

// Faces in the system's classic colours (face 0xC0C0C0, light 0xDFDFDF, shadow 0x808080, dark
// 0), and the focus mark that Tab brings: type 3 its inner glow, type 5 a frame round the
// caption, type 4 none.
TEST_F(PanelTest, ButtonFacesAndTheFocusMarkAfterTab) {
  // The tool panel's back colour is also FrCZ's back colour, according to the snapshot test. That
  // is why it shows in the cut corners of buttons in either area.
  constexpr std::uint32_t kAreaBack = 0xA9CFCC;
  const struct {
    const char* name;
    int dx, dy;
    std::uint32_t unfocused, focused;
  } spots[] = {
      // Type 3: the gradient at row 8 (s = 0xF0F0F0 shifted by -12, blue scaled), the left
      // shades (s shifted by -5 and -10) or the glow, the dark blue border, a cut corner.
      {"cmdVerify", 4, 8, 0xE1E4E4, 0xE1E4E4},
      {"cmdVerify", 1, 8, 0xEAEBEB, 0xE7AE8C},
      {"cmdVerify", 2, 8, 0xE4E6E6, 0xF0D1B5},
      {"cmdVerify", 0, 8, 0x733C00, 0x733C00},
      {"cmdVerify", 1, 0, kAreaBack, kAreaBack},
      // Type 4: light face, dark outline, cut corner; no focus mark.
      {"cmdAboutUs", 4, 8, 0xDFDFDF, 0xDFDFDF},
      {"cmdAboutUs", 0, 8, 0x000000, 0x000000},
      {"cmdAboutUs", 0, 1, kAreaBack, kAreaBack},
      // Type 5: the face lightened by 12, its highlight and outer frames, the one cut corner
      // at the bottom left.
      {"cmdLookup0", 4, 8, 0xCCCCCC, 0xCCCCCC},
      {"cmdLookup0", 1, 8, 0xFFFFFF, 0xFFFFFF},
      {"cmdLookup0", 0, 8, 0x666666, 0x666666},
      {"cmdLookup0", 0, 16, kAreaBack, kAreaBack},
  };
  // The pixels of the type 5 caption frame inside a button.
  const auto caption_frame_pixels = [this](const draw::Surface& picture, const char* name) {
    // This counts the pixels of the caption-frame colour inside the button's bounds. Its face and
    // borders never use that colour, so a count above zero means the frame is drawn.
    const draw::Rect bounds = form_->Get<ui::Control>(name).PixelBounds();
    int count = 0;
    for (int y = bounds.top; y < bounds.bottom; ++y) {
      for (int x = bounds.left; x < bounds.right; ++x) count += picture.GetPixel(x, y) == 0xCC9999;
    }
    return count;
  };
  // This snapshot is taken before any Tab press. The zero count shows that cmdLookup0 starts
  // without its caption frame.
  const draw::Surface unfocused = form_->Snapshot();
  EXPECT_EQ(caption_frame_pixels(unfocused, "cmdLookup0"), 0);

  std::map<std::string, draw::Surface> focused;
  // The loop stops after as many presses as the form has controls, so a tab order that skips a
  // button ends the loop instead of running forever. It also stops as soon as all three buttons
  // have a snapshot.
  for (std::size_t presses = 0; presses < form_->Controls().size() && focused.size() < 3;
       ++presses) {
    // PostKey only queues the key. DoEvents runs the loop so that focus moves and the buttons
    // repaint before the snapshot is taken.
    ui::PostKey(*form_, ui::vbKeyTab);
    loop_.DoEvents();
    const ui::Control* active = form_->ActiveControl();
    if (active == nullptr) continue;
    for (const char* name : {"cmdVerify", "cmdAboutUs", "cmdLookup0"}) {
      // emplace keeps the first snapshot for each name, so Tab coming round to a button a second
      // time does not replace it.
      if (active->Name() == name) focused.emplace(name, form_->Snapshot());
    }
  }
  ASSERT_EQ(focused.size(), 3u) << "Tab reaches cmdVerify, cmdAboutUs and cmdLookup0";
  // Each spot is read in both pictures. Where unfocused and focused are equal, the spot proves
  // that focus leaves that pixel unchanged.
  for (const auto& s : spots) {
    SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(s.dx) + "," + std::to_string(s.dy));
    EXPECT_EQ(PixelIn(unfocused, s.name, -1, s.dx, s.dy), s.unfocused);
    EXPECT_EQ(PixelIn(focused.at(s.name), s.name, -1, s.dx, s.dy), s.focused);
  }
  EXPECT_GT(caption_frame_pixels(focused.at("cmdLookup0"), "cmdLookup0"), 0);
  // On cmdVerify's snapshot, cmdLookup0 has no focus, so the caption frame must show only while
  // cmdLookup0 itself holds focus.
  EXPECT_EQ(caption_frame_pixels(focused.at("cmdVerify"), "cmdLookup0"), 0);
}

TEST_F(PanelTest, NoCaptionIsCutShort) {
  // CaptionsCutShort lists the form's controls whose text does not fit; the list must be empty.
  EXPECT_THAT(testing_support::CaptionsCutShort(*form_), ::testing::IsEmpty());
  for (const PanelControl& row : PanelLayout()) {
    if (row.kind != PanelKind::kButton) continue;
    const chButton& button = panel_.Button(row.name);
    // Each button's caption is measured in the button's own font and compared with its command
    // area's width in pixels.
    EXPECT_LE(draw::TextExtent(button.Font(), button.Caption()).cx,
              form_->Get<ui::CommandArea>(row.name).ScaleWidth())
        << row.name;
  }
}

TEST_F(PanelTest, TheToolPanelsSmallLabelsShowTheirWordsApartAndStayOffTheirFrame) {
  const draw::Surface picture = form_->Snapshot();
  // Whether a column of a control's place shows nothing but its back colour, or a trace of ink.
  const auto clear = [&](const ui::Control& control, int x) {
    // A column counts as clear when every pixel in it keeps its green channel within 0x30 of the
    // back colour's green. ResolveColor turns a system colour into the colour actually drawn
    // before the comparison.
    const draw::Rect place = control.PixelBounds();
    const draw::Color back = draw::ResolveColor(control.BackColor());
    for (int y = place.top; y < place.bottom; ++y) {
      const draw::Color pixel = picture.GetPixel(x, y);
      if (std::abs(draw::GreenOf(pixel) - draw::GreenOf(back)) > 0x30) return false;
    }
    return true;
  };
  const auto& records = form_->Get<ui::Label>("Label13");
  ASSERT_EQ(records.Caption(), "Number of records:");
  int gaps = 0;
  int run = 0;
  for (int x = records.PixelBounds().left; x < records.PixelBounds().right; ++x) {
    if (clear(records, x)) {
      ++run;
      continue;
    }
    // A run of two or more clear columns counts only once ink follows it. So clear space after the
    // last word is never counted, while a clear margin of two or more columns before the first
    // letter would count.
    gaps += run >= 2 ? 1 : 0;
    run = 0;
  }
  EXPECT_EQ(gaps, 2) << "two spaces that show between its three words";

  const auto& server = form_->Get<ui::Label>("lblPhDistance", 6);
  // Index 6 of lblPhDistance is the word "server", placed at the right edge of
  // FrVerificationStatus.
  ASSERT_EQ(server.Caption(), "server");
  const draw::Rect frame = form_->Get<ui::Frame>("FrVerificationStatus").PixelBounds();
  // The label ends 2 pixels short of the frame's right bound. For example, with frame.right at
  // 200, the label covers columns up to 197.
  ASSERT_EQ(server.PixelBounds().right, frame.right - 2) << "the design's place";
  int ink_right = server.PixelBounds().left;
  for (int x = server.PixelBounds().left; x < server.PixelBounds().right; ++x) {
    // ink_right ends one column past the last inked column, or stays at the label's left when the
    // label has no ink at all.
    if (!clear(server, x)) ink_right = x + 1;
  }
  // With frame.right at 200, the ink must stop by column 196, which leaves columns 197 and 198
  // clear before the frame's edge.
  EXPECT_LE(ink_right, frame.right - 3) << "two clear columns before the frame's edge";
}

TEST_F(PanelTest, SnapshotShowsEachAreaInItsColours) {
  testing_support::TempDir dir;
  const std::string path = dir / "panel.png";
  // The picture is saved to a PNG and loaded back, so the check covers what the saved file holds,
  // not only the form's surface in memory.
  form_->SavePng(path);
  const draw::Surface picture = draw::LoadPng(path);
  // Both sizes are the twip sizes divided by 15: 10590 / 15 = 706 and 5535 / 15 = 369.
  ASSERT_EQ(picture.Width(), 706);   // 10590 twips
  ASSERT_EQ(picture.Height(), 369);  // 5535 twips
  const struct {
    const char* name;
    int index;
    int dx;  // pixels from the control's corner: a spot no child or text covers
    int dy;
    std::uint32_t colour;
  } spots[] = {
      {"FrToolPanel", -1, 200, 140, 0xA9CFCC},  // under the hidden progress frame
      {"FrCZ", -1, 600, 100, 0xA9CFCC},        {"FrAddress", 0, 3, 120, 0xDDEEE7},
      {"FrPhone", 0, 3, 120, 0xD5E3DD},        {"txtCF_Name", 0, 100, 8, 0xD5E6E0},
      {"txtGender", 0, 100, 8, 0xB3D0C7},      {"txtCustomerTime", 0, 100, 8, 0xD7E4D3},
      {"txtBatch", -1, 10, 9, 0xC0C0C0},       {"rtbCF_Phone", 0, 90, 8, 0xD5E6E0},
      {"imgNet1", -1, 8, 8, 0xA9CFCC},  // no picture before start-up
  };
  // Each spot is an offset from the control's top-left pixel that should show only the area's own
  // colour. For example, imgNet1 shows its container's back colour because no picture is loaded
  // into it yet.
  for (const auto& s : spots) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(PixelIn(picture, s.name, s.index, s.dx, s.dy), s.colour);
  }
}

}  // namespace
}  // namespace pellumar
