/*
 * Tests the Settings page against FakeControl, a table-backed property target that records each
 * write's name in order and can be made to throw on one property. Hyperlink builds a fake with all
 * seven properties the page edits. The fixture gives each test a fresh page on a loop driven by a
 * virtual clock. The cases cover identity and captions, loading and converting values, marking
 * changes, applying, first-selection-only handling, missing properties, an empty selection and a
 * failed write.
 */
#include "widgets/settings/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/variant_convert.h"
#include "platform/text/runtime_error.h"
#include "platform/time/clock.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/shell/message_box.h"
#include "support/captions.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace com = platform::com;
using ::testing::ElementsAre;

// A control whose properties are a table; writes are recorded in order.
class FakeControl final : public ui::PropertyTarget {
 public:
  explicit FakeControl(std::map<std::string, com::Variant, std::less<>> properties)
      : properties_(std::move(properties)) {}

  bool HasProperty(std::string_view name) const override { return properties_.contains(name); }
  com::Variant GetProperty(std::string_view name) const override {
    // Expects a name that exists; the page calls HasProperty before every read and write.
    return properties_.find(name)->second;
  }
  void SetProperty(std::string_view name, const com::Variant& value) override {
    // The refused name throws before anything is recorded or stored, so a refused write leaves
    // both writes and the table as they were.
    if (name == refused) throw platform::text::RuntimeError(380, "Invalid property value");
    writes.emplace_back(name);
    properties_.find(name)->second = value;
  }
  const com::Variant& Value(std::string_view name) const { return properties_.find(name)->second; }

  std::vector<std::string> writes;
  std::string refused;  // a property whose writing fails

 private:
  // std::less<> lets contains and find take a string_view without building a std::string.
  std::map<std::string, com::Variant, std::less<>> properties_;
};

// Holds all seven edited properties. Only MOUnderline and Caption vary; the other flags are false
// and the hyperlink is fixed.
std::shared_ptr<FakeControl> Hyperlink(bool underline, std::string caption = "Home") {
  return std::make_shared<FakeControl>(std::map<std::string, com::Variant, std::less<>>{
      {"MOUnderline", underline},
      {"MOPointer", false},
      {"AutoToolTip", false},
      {"AutoSize", false},
      {"Caption", std::move(caption)},
      {"Hyperlink", std::string("http://127.0.0.1/")},
      {"Enabled", false}});
}

// Every check box on the page; each one gives one edit below.
constexpr const char* kCheckBoxes[] = {"chkMOUnderline", "chkMOPointer", "chkAutoToolTip",
                                       "chkAutoSize", "chkEnabled"};

class SettingsTest : public ::testing::Test {
 protected:
  int Checked(const char* name) { return page_.Get<ui::CheckBox>(name).Value(); }
  ui::TextBox& Text(const char* name) { return page_.Get<ui::TextBox>(name); }

  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  Settings page_{loop_};
};

TEST_F(SettingsTest, ThePageIsRegisteredUnderItsOwnIdentity) {
  EXPECT_EQ(com::ToString(kSettingsClassId), "{25A5B1B2-8AA4-4200-9804-7C1DE56147BC}");
  EXPECT_EQ(kSettingsProgId, "PellumarLib.Settings");
  EXPECT_EQ(page_.Caption(), "Settings");
  EXPECT_EQ(page_.Get<ui::CheckBox>("chkAutoSize").Caption(), "AutoSize Caption");
  EXPECT_EQ(page_.Get<ui::Label>("lblHyperLink").Caption(), "HyperLink:");
}

TEST_F(SettingsTest, NoCaptionIsCutShort) {
  EXPECT_THAT(testing_support::CaptionsCutShort(page_), ::testing::IsEmpty());
}

TEST_F(SettingsTest, SelectingAControlShowsItsValuesAndLeavesThePageUnchanged) {
  page_.SelectControls({Hyperlink(true)});
  EXPECT_EQ(Checked("chkMOUnderline"), ui::vbChecked);
  for (const char* other : {"chkMOPointer", "chkAutoToolTip", "chkAutoSize", "chkEnabled"}) {
    EXPECT_EQ(Checked(other), ui::vbUnchecked) << other;
  }
  EXPECT_EQ(Text("txtCaption").Text(), "Home");
  EXPECT_EQ(Text("txtHyperLink").Text(), "http://127.0.0.1/");
  EXPECT_FALSE(page_.Changed());
}

TEST_F(SettingsTest, ANumberChecksTheBoxWhenItsLowestBitIsSet) {
  struct Case {
    com::Variant value;
    int expected;
  };
  // The string "5" converts to the odd number 5 and checks the box, as true does. An empty Variant
  // leaves the box unchecked.
  const Case cases[] = {
      {std::int32_t{3}, ui::vbChecked},
      {std::int32_t{2}, ui::vbUnchecked},
      {std::int16_t{-1}, ui::vbChecked},
      {std::int32_t{0}, ui::vbUnchecked},
      {2.5, ui::vbUnchecked},
      {3.5, ui::vbUnchecked},  // halves round to even
      {std::string("5"), ui::vbChecked},
      {true, ui::vbChecked},
      {com::Variant{}, ui::vbUnchecked},
  };
  for (const Case& c : cases) {
    auto control = Hyperlink(false);
    // Sets up the value through the fake; the write it records is not checked here.
    control->SetProperty("AutoSize", c.value);
    page_.SelectControls({control});
    EXPECT_EQ(Checked("chkAutoSize"), c.expected) << com::CStr(c.value);
  }
}

TEST_F(SettingsTest, ANonTextValueShowsAsText) {
  auto control = Hyperlink(false);
  control->SetProperty("Caption", std::int32_t{42});
  control->SetProperty("Hyperlink", true);
  page_.SelectControls({control});
  EXPECT_EQ(Text("txtCaption").Text(), "42");
  EXPECT_EQ(Text("txtHyperLink").Text(), "True");
}

TEST_F(SettingsTest, OneEditMarksThePageAndApplyingWritesAllSevenProperties) {
  // Each of the five check boxes clicked, or one character typed into a text box.
  std::vector<std::function<void()>> edits;
  // One edit per check box and one per text box. Each run selects a fresh control and makes a
  // single edit, yet Apply writes all seven properties, not only the edited one.
  for (const char* name : kCheckBoxes) {
    edits.push_back([this, name] { ui::PostClick(page_.Get<ui::CheckBox>(name)); });
  }
  for (const char* name : {"txtCaption", "txtHyperLink"}) {
    edits.push_back([this, name] {
      // Focus picks which text box receives the posted x.
      Text(name).SetFocus();
      ui::PostText(page_, "x");
    });
  }
  page_.Show();
  for (const auto& edit : edits) {
    auto control = Hyperlink(true);
    page_.SelectControls({control});
    ASSERT_FALSE(page_.Changed());
    edit();
    // Runs the posted click or keystroke, which fires the on_click or on_change handler that marks
    // the page changed.
    loop_.DoEvents();
    EXPECT_TRUE(page_.Changed());
    page_.Apply();
    EXPECT_FALSE(page_.Changed());
    EXPECT_THAT(control->writes, ElementsAre("MOUnderline", "MOPointer", "AutoToolTip", "AutoSize",
                                             "Caption", "Hyperlink", "Enabled"));
  }
}

TEST_F(SettingsTest, ApplyingWritesBooleansAndTexts) {
  auto control = Hyperlink(true, "Home");
  page_.SelectControls({control});
  page_.Get<ui::CheckBox>("chkMOUnderline").SetValue(ui::vbUnchecked);
  page_.Get<ui::CheckBox>("chkEnabled").SetValue(ui::vbChecked);
  // vbGrayed is not vbChecked, so AutoSize is written as false.
  page_.Get<ui::CheckBox>("chkAutoSize").SetValue(ui::vbGrayed);
  // An empty caption is still written, as an empty string.
  Text("txtCaption").SetText("");
  Text("txtHyperLink").SetText("http://127.0.0.1/help");
  page_.Apply();
  EXPECT_EQ(control->Value("MOUnderline"), com::Variant{false});
  EXPECT_EQ(control->Value("Enabled"), com::Variant{true});
  EXPECT_EQ(control->Value("AutoSize"), com::Variant{false});
  EXPECT_EQ(control->Value("Caption"), com::Variant{std::string()});
  EXPECT_EQ(control->Value("Hyperlink"), com::Variant{std::string("http://127.0.0.1/help")});
}

TEST_F(SettingsTest, OnlyTheFirstSelectedControlIsReadAndWritten) {
  auto first = Hyperlink(true, "First");
  auto second = Hyperlink(false, "Second");
  // Only first is loaded, and second gets no write at all.
  page_.SelectControls({first, second});
  EXPECT_EQ(Text("txtCaption").Text(), "First");
  Text("txtCaption").SetText("Edited");
  page_.Apply();
  EXPECT_EQ(first->Value("Caption"), com::Variant{std::string("Edited")});
  EXPECT_EQ(second->Value("Caption"), com::Variant{std::string("Second")});
  EXPECT_TRUE(second->writes.empty());
}

TEST_F(SettingsTest, PropertiesTheControlLacksArePassedOver) {
  // A button has a caption and an enabled state only.
  auto button = std::make_shared<FakeControl>(std::map<std::string, com::Variant, std::less<>>{
      {"Caption", std::string("&OK")}, {"Enabled", true}});
  page_.SelectControls({Hyperlink(true)});
  // The Hyperlink selection checks the underline box first. The button lacks MOUnderline, so that
  // box keeps its value while Caption and Enabled are reloaded.
  page_.SelectControls({button});
  EXPECT_EQ(Text("txtCaption").Text(), "&OK");
  EXPECT_EQ(Checked("chkEnabled"), ui::vbChecked);
  EXPECT_EQ(Checked("chkMOUnderline"), ui::vbChecked);  // left as it was
  Text("txtCaption").SetText("&Close");
  page_.Apply();
  EXPECT_THAT(button->writes, ElementsAre("Caption", "Enabled"));
  EXPECT_EQ(button->Value("Caption"), com::Variant{std::string("&Close")});
}

// There is no control to read or write. Edits still mark the page changed, and Apply writes
// nothing but clears the mark.
TEST_F(SettingsTest, WithNothingSelectedThePageDoesNothing) {
  page_.SelectControls({});
  Text("txtCaption").SetText("x");
  EXPECT_TRUE(page_.Changed());
  page_.Apply();
  EXPECT_FALSE(page_.Changed());
}

TEST_F(SettingsTest, AFailedWriteIsShownAndKeepsTheEarlierWritesAndThePageChanged) {
  auto control = Hyperlink(false);
  // AutoToolTip is third in the fields' order, so two writes come before it.
  control->refused = "AutoToolTip";
  page_.SelectControls({control});
  page_.Get<ui::CheckBox>("chkMOUnderline").SetValue(ui::vbChecked);
  ui::RecordingMessageBoxSink boxes;
  // The error's message is shown in a message box rather than leaving Apply, and the four fields
  // after AutoToolTip are not written.
  page_.Apply();
  EXPECT_THAT(boxes.Prompts(), ElementsAre("Invalid property value"));
  EXPECT_THAT(control->writes, ElementsAre("MOUnderline", "MOPointer"));
  EXPECT_EQ(control->Value("MOUnderline"), com::Variant{true});
  EXPECT_TRUE(page_.Changed());
}

}  // namespace
}  // namespace pellumar
