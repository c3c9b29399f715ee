// The slot cache as the user meets it: each address type switched to shows its own contact and
// results again, whatever the boxes showed before. What no switch reaches (a slot outside the
// tables, the tables no box fills) is met through the cache's operations on parts of their own.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/act/fields.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "support/runtime_errors.h"
#include "view/shell/control_test_fixture.h"
#include "view/shell/my_record_data.h"
#include "view/shell/shown_contact_test_fixture.h"

namespace pellumar::testing_control {
namespace {

namespace field = platform::act::field;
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

// Stored status records, items 1 to 24: verdicts, verifier, date, then the address results
// (address type, area code, carrier route, city abbreviation, county, time zone, latitude,
// longitude, MSA, PMSA, congressional district, census tract and block) and the gender.
constexpr char kBusinessRecord[] =
    "AC|_|NC|_|PC|_|GC|_|Ann Admin|03-04-2026|S|617|C012-345|BOS|Suffolk|05|42.36|-71.06|1120|"
    "1123|08|0701|1004|M";
constexpr char kPersonalRecord[] =
    "AC|_|NC|_|PC|_|GC|_|Ann Admin|05-06-2026|H|978|C034-567|SLM|Essex|06|42.52|-70.89|2160|"
    "2161|06|2041|3007|F";

// The texts of every cached box, the phone last.
using Shown = std::vector<std::string>;

// What the boxes show for a slot: the seven contact boxes, the 26 result boxes, the phone.
Shown Boxes(std::vector<std::string> contact, std::vector<std::string> results, std::string phone) {
  Shown shown = std::move(contact);
  shown.insert(shown.end(), results.begin(), results.end());
  shown.push_back(std::move(phone));
  return shown;
}

// The result boxes a stored record fills, each other box "_".
const std::vector<std::string> kBusinessResults = {
    "Male",    "S",     "617",    "_",    "BOS",  "Suffolk", "C012-345", "_",    "_",
    "Eastern", "42.36", "-71.06", "1123", "1120", "08",      "0701",     "1004", "_",
    "_",       "_",     "_",      "_",    "_",    "_",       "_",        "_"};
const std::vector<std::string> kPersonalResults = {
    "Female",  "H",     "978",    "_",    "SLM",  "Essex", "C034-567", "_",    "_",
    "Central", "42.52", "-70.89", "2161", "2160", "06",    "2041",     "3007", "_",
    "_",       "_",     "_",      "_",    "_",    "_",     "_",        "_"};
const std::vector<std::string> kNoResults(kResultBoxes.size(), "_");

// What each address type shows; the company box, hidden for all but Business, keeps the "_" the
// switch cleared it to for Personal and holds My Record's company for My Record.
const Shown kBusiness =
    Boxes({"Ann Archer", "Alpha Inc", "1 Main St", "Boston", "MA", "02110", "US"}, kBusinessResults,
          "617-555-0100");
const Shown kPersonal = Boxes({"Ann Archer", "_", "9 Elm St", "Salem", "MA", "01970", "US"},
                              kPersonalResults, "978-555-0100");
const Shown kMyRecord = Boxes({"Mia Owner", "Owner Co", "5 Oak St", "Lynn", "MA", "01901", "US"},
                              kNoResults, "781-555-0100");

// The user types "<tag> <box name>" into every cached box of `form`, "<tag> phone" into the
// phone.
void Fill(ui::Form& form, const std::string& tag) {
  for (const auto& name : kContactBoxes) form.Get<ui::TextBox>(name, 0).SetText(tag + " " + name);
  for (const auto& name : kResultBoxes) form.Get<ui::TextBox>(name, 0).SetText(tag + " " + name);
  form.Get<ui::RichTextBox>("rtbCF_Phone", 0).SetText(tag + " phone");
}

// What the cached boxes of `form` show.
Shown Showing(ui::Form& form) {
  Shown texts;
  for (const auto& name : kContactBoxes) texts.push_back(form.Get<ui::TextBox>(name, 0).Text());
  for (const auto& name : kResultBoxes) texts.push_back(form.Get<ui::TextBox>(name, 0).Text());
  texts.push_back(form.Get<ui::RichTextBox>("rtbCF_Phone", 0).Text());
  return texts;
}

class SlotCacheTest : public ControlTest {
 protected:
  // ACT!'s one contact with both addresses; the personal one has a stored status only when
  // `personal_record` is not empty.
  void StartOnContact(const char* personal_record = kPersonalRecord) {
    act::fixtures::ContactFixture fixture;
    fixture.Contact({
        {field::kContact, "Ann Archer"},
        {field::kCompany, "Alpha Inc"},
        {field::kAddress1, "1 Main St"},
        {field::kCity, "Boston"},
        {field::kState, "MA"},
        {field::kZip, "02110"},
        {field::kCountry, "USA"},
        {field::kPhone, "6175550100"},
        {field::kHomeAddress1, "9 Elm St"},
        {field::kHomeCity, "Salem"},
        {field::kHomeState, "MA"},
        {field::kHomeZip, "01970"},
        {field::kHomeCountry, "USA"},
        {field::kHomePhone, "9785550100"},
        {field::kUser10, kBusinessRecord},  // the status fields chosen at start-up
        {field::kUser11, personal_record},
    });
    Start(fixture);
  }

  // My Record as a former verification saved it, loaded at start-up without a request.
  void SaveMyRecord() {
    WriteMyRecordKey({{"Name", "Mia Owner"}});
    WriteMyRecordFiles(MyRecordSlots({.name = "Mia Owner",
                                      .first_name = "Mia",
                                      .last_name = "Owner",
                                      .company = "Owner Co",
                                      .address = "5 Oak St",
                                      .city = "Lynn",
                                      .state = "MA",
                                      .zip = "01901",
                                      .country = "US",
                                      .phone = "781-555-0100"}),
                       {.user_id = "",
                        .business_status_field = "59",
                        .personal_status_field = "60",
                        .automatic_update = false},
                       "AC|_|NC");
  }
  ui::Label& CompanyLabel() { return Control().Form().Get<ui::Label>("lblCF_Company", 0); }
  void Fill(const std::string& tag) { testing_control::Fill(Control().Form(), tag); }
  Shown Showing() { return testing_control::Showing(Control().Form()); }
};

TEST_F(SlotCacheTest, EachSlotKeepsItsOwnBoxes) {
  SaveMyRecord();
  StartOnContact();
  ASSERT_TRUE(boxes_.Prompts().empty());
  EXPECT_EQ(Showing(), kBusiness);

  // The first switch to My Record shows it with the corrections of its saved answer, which
  // leaving it lets go of.
  Fill("typed");
  ChooseAddressType(kMyRecordSlot);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Mia Owner");
  EXPECT_EQ(Showing().back(), "781-555-0100");

  const struct {
    std::int16_t type;
    const Shown& shown;
  } switches[] = {
      {kPersonalSlot, kPersonal}, {kBusinessSlot, kBusiness}, {kMyRecordSlot, kMyRecord},
      {kPersonalSlot, kPersonal}, {kMyRecordSlot, kMyRecord}, {kBusinessSlot, kBusiness},
  };
  for (const auto& s : switches) {
    SCOPED_TRACE(s.type);
    Fill("typed");
    ChooseAddressType(s.type);
    EXPECT_EQ(Showing(), s.shown);
  }
  EXPECT_TRUE(boxes_.Prompts().empty());
}

TEST_F(SlotCacheTest, ContactOperationsLeaveTheResultBoxesAlone) {
  // A slot with no stored status gets its contact back and no results: every result box shows
  // the "_" of a switch, none what was shown or typed before.
  StartOnContact(/*personal_record=*/"");
  Fill("typed");
  ChooseAddressType(kPersonalSlot);
  EXPECT_EQ(Showing(), Boxes({"Ann Archer", "_", "9 Elm St", "Salem", "MA", "01970", "US"},
                             kNoResults, "978-555-0100"));
}

TEST_F(SlotCacheTest, CompanyBoxFollowsTheAddressType) {
  StartOnContact();
  Box("txtCF_Company", 0).SetText("typed");
  ChooseAddressType(kPersonalSlot);
  EXPECT_FALSE(Box("txtCF_Company", 0).Visible());
  EXPECT_FALSE(CompanyLabel().Visible());
  EXPECT_EQ(Box("txtCF_Company", 0).Text(), "_");  // as the switch cleared it
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "9 Elm St");

  ChooseAddressType(kBusinessSlot);
  EXPECT_TRUE(Box("txtCF_Company", 0).Visible());
  EXPECT_TRUE(CompanyLabel().Visible());
  EXPECT_EQ(Box("txtCF_Company", 0).Text(), "Alpha Inc");
}

TEST_F(SlotCacheTest, SlotNeverSavedRestoresEmptyBoxes) {
  // Without My Record nothing was ever kept for it: its contact boxes (the hidden company box
  // among them) and phone show the empty text, its result boxes the "_" of the switch.
  StartOnContact();
  Fill("shown");
  ChooseAddressType(kMyRecordSlot);
  EXPECT_EQ(Showing(), Boxes({"", "", "", "", "", "", ""}, kNoResults, ""));
}

// The slot cache's operations where no switch reaches: the result boxes given back as saved
// (a switch shows them from the slot's status again), the tables no box fills, a slot outside
// the tables.
class SlotCacheOperationsTest : public ShownContactTest {
 protected:
  void Fill(const std::string& tag) { testing_control::Fill(display_.Form(), tag); }
  Shown Showing() { return testing_control::Showing(display_.Form()); }
};

TEST_F(SlotCacheOperationsTest, EachSlotGivesBackItsOwnBoxes) {
  std::vector<Shown> saved;
  for (const std::int16_t slot : {kBusinessSlot, kPersonalSlot, kMyRecordSlot}) {
    Fill("slot" + std::to_string(slot));
    saved.push_back(Showing());
    shown_.SaveSlotResults(slot);
  }
  Fill("other");
  for (const std::int16_t slot : {kMyRecordSlot, kBusinessSlot, kPersonalSlot}) {
    SCOPED_TRACE(slot);
    shown_.RestoreSlotResults(slot);
    EXPECT_EQ(Showing(), saved[slot]);
  }
  // Element 3 is never written; the first name has no box of its own.
  EXPECT_EQ(state_.slots.contact[ContactBox::kName][3], "");
  EXPECT_EQ(state_.slots.mstrSlotFirstName[kMyRecordSlot], "");
}

TEST_F(SlotCacheOperationsTest, SlotOutsideTheTablesIsAnErrorAndChangesNothing) {
  Fill("kept");
  const auto before = Showing();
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
      EXPECT_EQ(ErrorOf([&] { (shown_.*operation.call)(slot); }),
                platform::text::kSubscriptOutOfRange);
    }
  }
  EXPECT_EQ(Showing(), before);
  EXPECT_TRUE(display_.Form().Get<ui::TextBox>("txtCF_Company", 0).Visible());
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(state_.slots.contact[ContactBox::kName][slot], "");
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
}  // namespace pellumar::testing_control
