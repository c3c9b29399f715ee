#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/runtime_error.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "support/memory_environment.h"
#include "support/runtime_errors.h"
#include "view/shell/pellumar.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using testing_support::ErrorOf;

// The boxes the slot cache keeps, element 0 of their arrays.
// clang-format off
const std::vector<std::string> kContactBoxes = {
    "txtCF_Name", "txtCF_Company", "txtCF_Address1", "txtCF_City",
    "txtCF_State", "txtCF_Zip", "txtCF_Country"};
const std::vector<std::string> kResultBoxes = {
    "txtGender", "txtAddressTypeString", "txtAreaCodeOfZip", "txtPhNewAreaCode",
    "txtCityAbbreviation", "txtAddressCountyNameFIPS", "txtCarrierRouteDPC", "txtPhDistance",
    "txtPhAreaCode1", "txtTimeZone", "txtAddressLatitude", "txtAddressLongitude",
    "txtAddressPmsa", "txtAddressMsa", "txtAddressCongressionalDistrict",
    "txtAddressCensusTract", "txtAddressCensusBlock", "txtPhTimeZone", "txtPhLatitude",
    "txtPhLongitude", "txtPhMsa", "txtPhPmsa", "txtPhCity", "txtPhState", "txtPhCountry",
    "txtPhCountyNameFIPS"};
// clang-format on

class SlotCacheTest : public ::testing::Test {
 protected:
  ui::TextBox& Box(const std::string& name) { return control_.Form().Get<ui::TextBox>(name, 0); }
  ui::RichTextBox& Phone() { return control_.Form().Get<ui::RichTextBox>("rtbCF_Phone", 0); }
  ui::Label& CompanyLabel() { return control_.Form().Get<ui::Label>("lblCF_Company", 0); }

  // Every cached box shows "<tag> <box name>", the phone "<tag> phone".
  void Fill(const std::string& tag) {
    for (const auto& name : kContactBoxes) Box(name).SetText(tag + " " + name);
    for (const auto& name : kResultBoxes) Box(name).SetText(tag + " " + name);
    Phone().SetText(tag + " phone");
  }

  // The texts of every cached box, the phone last.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& name : kContactBoxes) texts.push_back(Box(name).Text());
    for (const auto& name : kResultBoxes) texts.push_back(Box(name).Text());
    texts.push_back(Phone().Text());
    return texts;
  }

  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  testing_support::MemoryEnvironment environment_;
  Pellumar control_{{loop_, environment_.Get()}};
};

TEST_F(SlotCacheTest, EachSlotKeepsItsOwnBoxes) {
  const std::int16_t slots[] = {kBusinessSlot, kPersonalSlot, kMyRecordSlot};
  std::vector<std::vector<std::string>> saved;
  for (const std::int16_t slot : slots) {
    Fill("slot" + std::to_string(slot));
    saved.push_back(Shown());
    control_.shown_contact.SaveSlotResults(slot);
  }
  Fill("other");
  for (const std::int16_t slot : {kMyRecordSlot, kBusinessSlot, kPersonalSlot}) {
    SCOPED_TRACE(slot);
    control_.shown_contact.RestoreSlotResults(slot);
    EXPECT_EQ(Shown(), saved[slot]);
  }
  // The tables hold what the boxes showed; element 3 is never written.
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kName][kPersonalSlot], "slot1 txtCF_Name");
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kPhone][kMyRecordSlot], "slot2 phone");
  EXPECT_EQ(control_.state.slots.mstrSlotLatitude[kBusinessSlot], "slot0 txtAddressLatitude");
  EXPECT_EQ(control_.state.slots.mstrSlotPhCountyNameFIPS[kPersonalSlot],
            "slot1 txtPhCountyNameFIPS");
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kName][3], "");
  EXPECT_EQ(control_.state.slots.mstrSlotFirstName[kMyRecordSlot], "");  // no box of its own
}

TEST_F(SlotCacheTest, ContactOperationsLeaveTheResultBoxesAlone) {
  Fill("first");
  control_.shown_contact.SaveSlotContact(kBusinessSlot);
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kZip][kBusinessSlot], "first txtCF_Zip");
  EXPECT_EQ(control_.state.slots.mstrSlotGender[kBusinessSlot], "");
  Fill("second");
  control_.shown_contact.RestoreSlotContact(kBusinessSlot);
  EXPECT_EQ(Box("txtCF_Zip").Text(), "first txtCF_Zip");
  EXPECT_EQ(Phone().Text(), "first phone");
  EXPECT_EQ(Box("txtGender").Text(), "second txtGender");
}

TEST_F(SlotCacheTest, CompanyBoxFollowsTheAddressType) {
  Fill("personal");
  control_.state.mintTheme = kPersonalSlot;
  control_.shown_contact.SaveSlotResults(kPersonalSlot);
  // The hidden company box is saved whatever the address type.
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kCompany][kPersonalSlot],
            "personal txtCF_Company");

  Box("txtCF_Company").SetText("left as it is");
  control_.shown_contact.RestoreSlotResults(kPersonalSlot);
  EXPECT_FALSE(Box("txtCF_Company").Visible());
  EXPECT_FALSE(CompanyLabel().Visible());
  EXPECT_EQ(Box("txtCF_Company").Text(), "left as it is");
  EXPECT_EQ(Box("txtCF_Name").Text(), "personal txtCF_Name");

  control_.state.mintTheme = kBusinessSlot;
  control_.shown_contact.RestoreSlotContact(kPersonalSlot);
  EXPECT_TRUE(Box("txtCF_Company").Visible());
  EXPECT_TRUE(CompanyLabel().Visible());
  EXPECT_EQ(Box("txtCF_Company").Text(), "personal txtCF_Company");
}

TEST_F(SlotCacheTest, SlotNeverSavedRestoresEmptyBoxes) {
  Fill("shown");
  control_.shown_contact.RestoreSlotResults(kMyRecordSlot);
  for (const std::string& text : Shown()) EXPECT_EQ(text, "");
}

TEST_F(SlotCacheTest, SlotOutsideTheTablesIsAnErrorAndChangesNothing) {
  Fill("kept");
  const auto before = Shown();
  const struct {
    const char* operation;
    void (ShownContact::*call)(std::int16_t);
  } operations[] = {
      {"SaveSlotContact", &ShownContact::SaveSlotContact},
      {"RestoreSlotContact", &ShownContact::RestoreSlotContact},
      {"SaveSlotResults", &ShownContact::SaveSlotResults},
      {"RestoreSlotResults", &ShownContact::RestoreSlotResults},
  };
  for (const auto& operation : operations) {
    for (const std::int16_t slot : {std::int16_t{-1}, std::int16_t{4}}) {
      SCOPED_TRACE(std::string(operation.operation) + " " + std::to_string(slot));
      EXPECT_EQ(ErrorOf([&] { (control_.shown_contact.*operation.call)(slot); }),
                platform::text::kSubscriptOutOfRange);
    }
  }
  EXPECT_EQ(Shown(), before);
  EXPECT_TRUE(Box("txtCF_Company").Visible());
  for (int slot = 0; slot < 4; ++slot)
    EXPECT_EQ(control_.state.slots.contact[ContactBox::kName][slot], "");
}

TEST(SlotTableTest, IndexesOnlyTheFourSlots) {
  SlotTable<std::int32_t> table;
  table[3] = 7;
  EXPECT_EQ(table[3], 7);
  EXPECT_EQ(table[0], 0);
  for (const int slot : {-1, 4, 32767}) {
    EXPECT_EQ(ErrorOf([&] { table[slot] = 1; }), platform::text::kSubscriptOutOfRange) << slot;
  }
}

}  // namespace
}  // namespace pellumar
