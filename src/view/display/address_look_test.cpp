/*
 * Applies the look of each address type to a TestDisplay whose Look the fixture fills from
 * kThemes, then reads frames, labels and boxes back by name and compares colours, boldness,
 * captions and tool-tips. Only the box back, address back and phone back colours and the four
 * frame captions are filled. Fore colours stay as the Look starts, which the tests expect to be
 * black. Boxes() snapshots every text and rich-text box, so a test can prove that a call changed
 * nothing or put back exactly what the theme set.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "platform/text/runtime_error.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "support/runtime_errors.h"
#include "view/display/display_test_fixture.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using testing_support::ErrorOf;
using ui::draw::Color;

// kPlainBox is the plain box back colour given to every theme. kLaidOutResultText is the text
// colour that the phone result boxes and the longitude label keep from the form, since no look
// call sets it.
constexpr Color kPlainBox = 0xD5E6E0;
constexpr Color kLaidOutResultText = 0x404000;

// The look start-up gives each address type.
struct ThemeLook {
  std::int16_t theme;
  Color address_back;
  Color phone_back;
  std::array<const char*, 4> captions;  // address, address related, phone, phone related
};
// These are rows for address types 0 to 2; type 3 is valid but left unfilled here.
const std::array<ThemeLook, 3> kThemes{{
    {0,
     0xB3D0C7,
     0xCFEBD9,
     {"Business Address", "Business Address Related Codes", "Business Phone",
      "Business Phone Related Codes"}},
    {1,
     0xCFE9E8,
     0xDBF0EE,
     {"Personal Address", "Personal Address Related Codes", "Personal Phone",
      "Personal Phone Related Codes"}},
    {2,
     0xD7E4D3,
     0xD5E3DD,
     {"My Address", "My Address Related Codes", "My Phone", "My Phone Related Codes"}},
}};

// Company is not listed because the look calls leave it as laid out, as the first test checks.
const std::vector<std::string> kContactBoxes = {"txtCF_Name",  "txtCF_Address1", "txtCF_City",
                                                "txtCF_State", "txtCF_Zip",      "txtCF_Country"};
// The phone result boxes take the phone back colour but keep their laid-out text colour.
const std::vector<std::string> kPhoneResultBoxes = {
    "txtAreaCodeOfZip", "txtPhNewAreaCode", "txtPhDistance", "txtPhCity",
    "txtPhState",       "txtPhCountry",     "txtPhTimeZone", "txtPhCountyNameFIPS",
    "txtPhPmsa",        "txtPhMsa",         "txtPhLatitude", "txtPhLongitude"};

// Colours and boldness of a control.
using LookOf = std::tuple<Color, Color, bool>;
LookOf Seen(const ui::Control& control) {
  return {control.BackColor(), control.ForeColor(), control.Font().bold};
}

class AddressLookTest : public ::testing::Test {
 protected:
  AddressLookTest() {
    control_.state.texts.mstrHtmlHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
    control_.state.texts.mstrHtmlTail = "</BODY></HTML>";
    Look& look = control_.display.look;
    for (const ThemeLook& theme : kThemes) {
      look.mlngBoxBackColor[theme.theme] = kPlainBox;
      look.mlngAddressBackColor[theme.theme] = theme.address_back;
      look.mlngPhoneBackColor[theme.theme] = theme.phone_back;
      look.mstrAddressFrameCaption[theme.theme] = theme.captions[0];
      look.mstrAddressRelatedFrameCaption[theme.theme] = theme.captions[1];
      look.mstrPhoneFrameCaption[theme.theme] = theme.captions[2];
      look.mstrPhoneRelatedFrameCaption[theme.theme] = theme.captions[3];
    }
  }

  template <typename T>
  T& Get(const std::string& name, int index = 0) {
    // FrAreaCode below is fetched with -1, as a single control outside any array.
    return control_.display.Form().Get<T>(name, index);
  }
  ui::RichTextBox& Phone() { return Get<ui::RichTextBox>("rtbCF_Phone"); }

  // Every text and rich-text box with its colours and boldness.
  std::vector<std::pair<std::string, LookOf>> Boxes() {
    std::vector<std::pair<std::string, LookOf>> boxes;
    for (const auto& control : control_.display.Form().Controls()) {
      if (dynamic_cast<ui::TextBox*>(control.get()) ||
          dynamic_cast<ui::RichTextBox*>(control.get())) {
        // Entries are keyed by name and element and kept in the form's control order, so two
        // snapshots compare box by box.
        boxes.emplace_back(control->Name() + std::to_string(control->Index()), Seen(*control));
      }
    }
    return boxes;
  }

  // The highlights the status display gives: address white on red, phone white and bold.
  void Highlight() {
    for (const auto& name : kContactBoxes) {
      auto& box = Get<ui::TextBox>(name);
      // These are the colours and bold a highlight would leave, which ApplyFieldColors must undo.
      box.SetBackColor(0x4250FD);
      box.SetForeColor(0xFFFFFF);
      ui::draw::Font bold = box.Font();
      bold.bold = true;
      box.SetFont(bold);
    }
    // The phone number is set as coloured, bold rich text; the reset must bring back the same
    // number plain.
    Phone().SetTextRTF("{\\rtf1{\\colortbl;\\red255\\green255\\blue255;}\\cf1\\b 555-1234}");
    Phone().SetBackColor(0x4250FD);
  }

  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  TestDisplay control_{loop_};
};

TEST_F(AddressLookTest, EachAddressTypeGivesItsFramesCaptionsAndColours) {
  // Company's box and label are read first, so the test can show the themes leave them alone.
  const Color company_back = Get<ui::TextBox>("txtCF_Company").BackColor();
  const LookOf company_label = Seen(Get<ui::Label>("lblCF_Company"));
  for (const ThemeLook& theme : kThemes) {
    SCOPED_TRACE(theme.captions[0]);
    control_.display.ApplyAddressTypeTheme(theme.theme);
    const std::array<const char*, 4> frames{"FrAddress", "FrAddressRelated", "FrPhone",
                                            "FrPhoneRelated"};
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const auto& frame = Get<ui::Frame>(frames[i]);
      EXPECT_EQ(frame.Caption(), theme.captions[i]);
      // Frames 0 and 1 take the address back colour, and frames 2 and 3 the phone back colour.
      // Fore stays black because the fixture sets no fore colour.
      EXPECT_EQ(frame.BackColor(), i < 2 ? theme.address_back : theme.phone_back);
      EXPECT_EQ(frame.ForeColor(), ui::draw::kBlack);
    }
    // FrAreaCode gets no caption table, so its laid-out caption stays while its back colour
    // follows the phone.
    EXPECT_EQ(Get<ui::Frame>("FrAreaCode", -1).Caption(), "Area Code:");
    EXPECT_EQ(Get<ui::Frame>("FrAreaCode", -1).BackColor(), theme.phone_back);
    for (const auto& name : kContactBoxes) {
      EXPECT_EQ(Seen(Get<ui::TextBox>(name)), LookOf(kPlainBox, ui::draw::kBlack, false)) << name;
    }
    EXPECT_EQ(Get<ui::Label>("lblCF_Name").BackColor(), theme.address_back);
    EXPECT_EQ(Get<ui::TextBox>("txtCF_Company").BackColor(), company_back);
    EXPECT_EQ(Seen(Get<ui::Label>("lblCF_Company")), company_label);
    EXPECT_EQ(Seen(Get<ui::TextBox>("txtAddressMsaDesc")),
              LookOf(theme.address_back, ui::draw::kBlack, false));
    // Only the latitude label takes the address fore colour; the longitude label keeps the
    // laid-out one.
    EXPECT_EQ(Get<ui::Label>("lblAddressLatitude").ForeColor(), ui::draw::kBlack);
    EXPECT_EQ(Get<ui::Label>("lblAddressLongitude").ForeColor(), kLaidOutResultText);
    EXPECT_EQ(Get<ui::Label>("lblPhDistance1").BackColor(), theme.phone_back);
    EXPECT_EQ(Get<ui::Label>("lblPhLongitude").BackColor(), theme.phone_back);
    for (const auto& name : kPhoneResultBoxes) {
      EXPECT_EQ(Seen(Get<ui::TextBox>(name)), LookOf(theme.phone_back, kLaidOutResultText, false))
          << name;
    }
  }
}

TEST_F(AddressLookTest, FieldColoursUndoTheStatusHighlightsAsTheThemeLeftThem) {
  for (const ThemeLook& theme : kThemes) {
    SCOPED_TRACE(theme.captions[0]);
    control_.display.ApplyAddressTypeTheme(theme.theme);
    // The snapshot is taken after the theme, then the highlights are applied, then
    // ApplyFieldColors. The snapshots must match, so the field colours undo exactly what was
    // highlighted.
    const auto themed = Boxes();
    Highlight();
    control_.display.ApplyFieldColors(theme.theme);
    EXPECT_EQ(Boxes(), themed);
    EXPECT_EQ(Phone().Text(), "555-1234");
    for (const auto& run : Phone().Runs()) {
      EXPECT_EQ(run.format.color.value_or(ui::draw::kBlack), ui::draw::kBlack);
      EXPECT_FALSE(run.format.bold);
    }
  }
}

TEST_F(AddressLookTest, FieldColoursKeepThePhoneResultsTextLook) {
  auto& box = Get<ui::TextBox>("txtPhCity");
  box.SetForeColor(0x0000FF);
  ui::draw::Font bold = box.Font();
  bold.bold = true;
  box.SetFont(bold);
  // Theme 1 gives txtPhCity that theme's phone back colour, while its own text colour and bold
  // survive: ApplyFieldColors sets only the back colour of the phone group.
  control_.display.ApplyFieldColors(1);
  EXPECT_EQ(Seen(box), LookOf(0xDBF0EE, 0x0000FF, true));
}

TEST_F(AddressLookTest, APhoneWithMarkupCharactersIsShownAsItStands) {
  // Markup characters in the phone text must come back unchanged after the reset rebuilds the
  // phone document.
  Phone().SetText("555<1234 & <b>");
  control_.display.ApplyFieldColors(0);
  EXPECT_EQ(Phone().Text(), "555<1234 & <b>");
}

TEST_F(AddressLookTest, AnAddressTypeOutsideTheTablesChangesNothing) {
  const auto before = Boxes();
  // These are both sides of the valid range 0 to 3. Each call raises run-time error 9, and, per
  // the last check, no box changes.
  for (std::int16_t theme : {-1, 4}) {
    EXPECT_EQ(ErrorOf([&] { control_.display.ApplyFieldColors(theme); }),
              platform::text::kSubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { control_.display.ApplyAddressTypeTheme(theme); }),
              platform::text::kSubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { control_.display.ApplyLabelCaptions(theme); }),
              platform::text::kSubscriptOutOfRange);
  }
  EXPECT_EQ(Boxes(), before);
}

TEST_F(AddressLookTest, CaptionsAndToolTipsComeFromTheStructureParts) {
  for (int part = 0; part < kStructurePartCount; ++part) {
    control_.display.look.mstrPartCaption[part][0] = "caption " + std::to_string(part);
    control_.display.look.mstrPartToolTip[part][0] = "tip " + std::to_string(part);
  }
  // An empty caption must still be set, not skipped, so lblCF_City ends empty.
  control_.display.look.mstrPartCaption[4][0].clear();  // "City" missing from the form structure
  control_.display.ApplyLabelCaptions(0);
  control_.display.ApplyFieldToolTips(0);
  // Structure part, its label and its box.
  const std::vector<std::tuple<int, std::string, std::string>> parts = {
      {0, "lblCF_Name", "txtCF_Name"},
      {2, "lblCF_Company", "txtCF_Company"},
      {4, "lblCF_City", "txtCF_City"},
      {8, "lblCF_Phone", "rtbCF_Phone"},
      {11, "lblCountyNameFIPS", "txtAddressCountyNameFIPS"},
      {19, "", "txtAddressPmsaDesc"},
      {24, "lblAreaCodeNew", "txtPhNewAreaCode"},
      {27, "lblPhTimeZone", "txtPhTimeZone"},
      {35, "lblPhCountry", "txtPhCountry"},
  };
  // An empty label name marks a box without a label, like part 19, whose caption is not checked.
  for (const auto& [part, label, box] : parts) {
    SCOPED_TRACE(box);
    if (!label.empty()) {
      EXPECT_EQ(Get<ui::Label>(label).Caption(), control_.display.look.mstrPartCaption[part][0]);
    }
    EXPECT_EQ(Get<ui::Control>(box).ToolTipText(), "tip " + std::to_string(part));
  }
  EXPECT_EQ(Get<ui::Label>("lblCF_City").Caption(), "");
  // lblPhDistance1 is no structure part's label, so it keeps its laid-out caption.
  EXPECT_EQ(Get<ui::Label>("lblPhDistance1").Caption(), "miles");
}

}  // namespace
}  // namespace pellumar
