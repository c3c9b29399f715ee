#include "view/shell/my_record_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "platform/ui/controls/check_box.h"
#include "view/shell/control_test_fixture.h"

namespace pellumar::testing_control {
namespace {

using ::testing::ElementsAre;

constexpr char kMyRecordKeyPath[] = "HKCU\\Software\\Symantec\\ACT!\\My Record";

TEST(Base64TextTest, EncodesAndDecodesTheAnsiBytes) {
  struct Case {
    std::string text;
    std::string base64;
  };
  const Case cases[] = {
      {"Test User", "VGVzdCBVc2Vy"},
      {"ab", "YWI="},
      {"a", "YQ=="},
      {"\xE9t\xE9", "6XTp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64EncodeText(c.text), c.base64) << c.text;
    EXPECT_EQ(Base64DecodeText(c.base64), c.text) << c.base64;
  }
}

TEST(Base64TextTest, AnswersTheInputWhenItCannotConvert) {
  EXPECT_EQ(Base64EncodeText(""), "");
  for (const char* text : {"", "not base64!", "abc"}) {
    EXPECT_EQ(Base64DecodeText(text), text);
  }
}

TEST(MyRecordFileTextTest, OneElementPerLineWithMarkupCharactersEscaped) {
  SlotTables slots;
  const int slot = kMyRecordSlot;
  slots.contact[ContactBox::kName][slot] = "Ann Archer";
  slots.mstrSlotFirstName[slot] = "Ann";
  slots.mstrSlotLastName[slot] = "Archer";
  slots.contact[ContactBox::kCompany][slot] = "Smith & Sons";
  slots.contact[ContactBox::kAddress1][slot] = "1 Main St";
  slots.contact[ContactBox::kCity][slot] = "Boston";
  slots.contact[ContactBox::kState][slot] = "MA";
  slots.contact[ContactBox::kZip][slot] = "02110";
  slots.contact[ContactBox::kCountry][slot] = "US";
  slots.contact[ContactBox::kPhone][slot] = "617-555-0100";
  EXPECT_EQ(MyRecordFileText(slots, {.user_id = "VGVzdCBVc2Vy",
                                     .business_status_field = "59",
                                     .personal_status_field = "60",
                                     .automatic_update = false}),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
            "<RecordSet>\r\n<Record>\r\n<UserID>VGVzdCBVc2Vy</UserID>\r\n"
            "<ActStatusFieldBusiness>59</ActStatusFieldBusiness>\r\n"
            "<ActStatusFieldPersonal>60</ActStatusFieldPersonal>\r\n"
            "<Name>Ann Archer</Name>\r\n<FirstName>Ann</FirstName>\r\n"
            "<LastName>Archer</LastName>\r\n<Company>Smith &amp; Sons</Company>\r\n"
            "<Address>1 Main St</Address>\r\n<City>Boston</City>\r\n<State>MA</State>\r\n"
            "<Zip>02110</Zip>\r\n<Country>US</Country>\r\n"
            "<Telephone>617-555-0100</Telephone>\r\n<AutomaticUpdate>N</AutomaticUpdate>\r\n"
            "</Record>\r\n</RecordSet>\r\n");
}

TEST(MyRecordFileTextTest, StoresNoValueEmpty) {
  SlotTables slots;
  slots.contact[ContactBox::kCompany][kMyRecordSlot] = "_";
  EXPECT_THAT(MyRecordFileText(slots, {}), ::testing::HasSubstr("\r\n<Company></Company>\r\n"));
}

TEST(MyRecordStatusTest, ReadsItemsOneThreeAndSeven) {
  struct Case {
    const char* record;
    bool address, name, geocode;
  };
  const Case cases[] = {
      {"AC|x|NC|x|x|x|GC", true, true, true},
      {"AE|x|NC|x|x|x|GC", false, true, true},
      {"AC|x|NE", true, false, false},
      {"AC", false, false, false},  // no separator: nothing counts
      {"", false, false, false},
      {"ac|x|nc|x|x|x|gc", false, false, false},  // the codes are compared exactly
  };
  for (const Case& c : cases) {
    const MyRecordVerdicts verdicts = MyRecordStatus(c.record);
    EXPECT_EQ(verdicts.address, c.address) << c.record;
    EXPECT_EQ(verdicts.name, c.name) << c.record;
    EXPECT_EQ(verdicts.geocode, c.geocode) << c.record;
  }
}

TEST(MyRecordStatusMarkupTest, TellsTheFirstFaultOrThatMyRecordIsCreated) {
  constexpr char kNotCreated[] =
      "<font color=#FF0000><b>My Record Status: Not Created.<br></b></font>";
  struct Case {
    MyRecordVerdicts verdicts;
    bool name_box_empty;
    std::string markup;
  };
  const Case cases[] = {
      {{true, true, true},
       true,
       std::string(kNotCreated) + "<font color=#003300>Please, enter your name</font>"},
      {{false, false, false},
       false,
       std::string(kNotCreated) + "<font color=#003300>Please, enter your name</font>"},
      {{false, true, true},
       false,
       std::string(kNotCreated) + "<font color=#003300>Please, enter your address.</font>"},
      {{true, true, true},
       false,
       "<font color=#003300><b>My Record Status: Created.<br></b></font>"
       "<font color=#003300>Hint</font>"},
      {{true, true, false}, false, ""},  // geocode alone not correct: nothing to tell
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MyRecordStatusMarkup(c.verdicts, c.name_box_empty, "Hint"), c.markup)
        << c.verdicts.address << c.verdicts.name << c.verdicts.geocode << c.name_box_empty;
  }
}

class MyRecordTest : public ControlTest {
 protected:
  void WriteKey(std::string_view name, std::string_view value) {
    ASSERT_EQ(environment_.registry.WriteString(kMyRecordKeyPath, name, value),
              platform::registry::kSuccess);
  }
  void WriteDataFile(std::string_view name, std::string_view text) {
    ASSERT_TRUE(environment_.files.CreateFolder(data_folder_));
    ASSERT_TRUE(environment_.files.WriteWholeFile(data_folder_ + "/" + std::string(name), text));
  }
  // The ten contact values of slot 2, in the slot tables' order.
  std::vector<std::string> MyRecord() const {
    const SlotTables& s = control_.state.slots;
    const int i = kMyRecordSlot;
    return {s.contact[ContactBox::kName][i],
            s.mstrSlotFirstName[i],
            s.mstrSlotLastName[i],
            s.contact[ContactBox::kCompany][i],
            s.contact[ContactBox::kAddress1][i],
            s.contact[ContactBox::kCity][i],
            s.contact[ContactBox::kState][i],
            s.contact[ContactBox::kZip][i],
            s.contact[ContactBox::kCountry][i],
            s.contact[ContactBox::kPhone][i]};
  }
  void WriteAllFiles(std::string_view status) {
    SlotTables slots;
    slots.contact[ContactBox::kName][kMyRecordSlot] = "Saved Name";
    slots.mstrSlotFirstName[kMyRecordSlot] = "Saved";
    slots.contact[ContactBox::kCity][kMyRecordSlot] = "Saved City";
    WriteDataFile(kMyRecordFileName, MyRecordFileText(slots, {.user_id = "VGVzdCBVc2Vy",
                                                              .business_status_field = "60",
                                                              .personal_status_field = "64",
                                                              .automatic_update = true}));
    WriteDataFile(kMyRecordStatusFileName, std::string(status) + "\r\n");
    WriteDataFile(kMyRecordAnswerFileName, "<answer/>\r\n");
  }
};

TEST_F(MyRecordTest, StartUpBuildsMyRecordFromActsKey) {
  WriteKey("Name", "Ann Marie Archer");
  WriteKey("Company", "Alpha Inc");
  WriteKey("Address 1", "1 Main St");
  WriteKey("City", "Boston");
  WriteKey("State", "MA");
  WriteKey("Zip", "02110");
  WriteKey("Country", "Canada");
  WriteKey("Phone", "617-555-0100 x12");
  Start(TwoContacts());

  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  EXPECT_TRUE(control_.state.run.Cursor().mblnMyRecordRequest());
  EXPECT_THAT(MyRecord(), ElementsAre("Ann Marie Archer", "Ann", "Marie", "Alpha Inc", "1 Main St",
                                      "Boston", "MA", "02110", "CA", "617-555-0100"));
}

TEST_F(MyRecordTest, AnEmptyKeyGivesPlaceholdersAndTheUsCountry) {
  WriteKey("Name", "Ann");
  Start(TwoContacts());
  // The phone is left to the request preparation, which cleans it before sending.
  EXPECT_THAT(MyRecord(),
              ElementsAre("Ann", "Ann", "_", "_", "_", "_", "_", "_", "US", ::testing::_));
  EXPECT_TRUE(control_.state.run.Cursor().mblnRequestPending());
}

TEST_F(MyRecordTest, CountriesOtherThanTheTwoNamedStay) {
  const std::pair<const char*, const char*> cases[] = {
      {"United States", "US"}, {"Canada", "CA"}, {"canada", "canada"}, {"Mexico", "Mexico"}};
  Start(TwoContacts());
  for (const auto& [country, code] : cases) {
    WriteKey("Country", country);
    control_.my_record.UpdateMyRecord(false);
    EXPECT_EQ(control_.state.slots.contact[ContactBox::kCountry][kMyRecordSlot], code) << country;
  }
}

TEST_F(MyRecordTest, ThePhoneOfActsKeyLosesOnlyAnExtensionAfterIt) {
  // The phone sent, as the request preparation writes it.
  const std::pair<const char*, const char*> cases[] = {{"217 555 0100", "217-555-0100"},
                                                       {"(217) 555-0100", "217-555-0100"},
                                                       {"617-555-0100 x12", "617-555-0100"},
                                                       {"617 555 0100  ext. 12", "617-555-0100"},
                                                       {" 555 0100", "555-0100"},
                                                       {"TBD", "TBD"}};
  Start(TwoContacts());
  for (const auto& [phone, kept] : cases) {
    WriteKey("Phone", phone);
    control_.my_record.UpdateMyRecord(false);
    EXPECT_EQ(control_.state.slots.contact[ContactBox::kPhone][kMyRecordSlot], kept) << phone;
  }
}

TEST_F(MyRecordTest, ThePhoneOfActsKeyIsFormattedWithActsThirdPhoneFormat) {
  constexpr char kGeneralKeyPath[] = "HKCU\\Software\\Symantec\\ACT!\\General";
  constexpr char kActsFormats[] = "(###) ###-####;,###-####;,###-###-####;";
  const struct {
    const char* formats;
    const char* phone;
    const char* kept;
  } cases[] = {
      {kActsFormats, "2175550100", "217-555-0100"},
      {"a,b,(###) ###-####,c", "2175550100", "(217) 555-0100"},
      {kActsFormats, "217 555 0100", "217 555 0100"},             // not a number
      {kActsFormats, "+12175550100", "+12175550100"},             // the sign would be lost
      {kActsFormats, "0301234567", "0301234567"},                 // the leading 0 would be lost
      {"(###) ###-####;,###-####;", "2175550100", "2175550100"},  // no third format
      {"", "2175550100", "2175550100"},
  };
  Start(TwoContacts());
  // Nothing is prepared or sent, so the phone stays as My Record was built.
  for (const char* check : {"chkAddressVerify", "chkNameVerify", "chkPhoneVerify"}) {
    control_.Form().Get<ui::CheckBox>(check).SetValue(ui::vbUnchecked);
  }
  for (const auto& c : cases) {
    ASSERT_EQ(environment_.registry.WriteString(kGeneralKeyPath, "Phone Formats", c.formats),
              platform::registry::kSuccess);
    WriteKey("Phone", c.phone);
    control_.my_record.UpdateMyRecord(false);
    EXPECT_EQ(control_.state.slots.contact[ContactBox::kPhone][kMyRecordSlot], c.kept)
        << c.formats << " " << c.phone;
  }
}

TEST_F(MyRecordTest, StartUpLoadsMyRecordFromCompleteFiles) {
  WriteKey("Name", "Key Name");
  WriteAllFiles("AC|x|NC");
  Start(TwoContacts());

  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  EXPECT_FALSE(control_.state.run.Cursor().mblnMyRecordRequest());
  EXPECT_EQ(control_.state.mintSlot, kBusinessSlot);
  // The saved answer was processed again into a status record; nothing was sent.
  EXPECT_THAT(Box("txtStatus", kMyRecordSlot).Text(), ::testing::HasSubstr("|Saved Name|"));
  EXPECT_FALSE(control_.state.run.Cursor().mblnRequestPending());
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kName][kMyRecordSlot], "Saved Name");
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kCity][kMyRecordSlot], "Saved City");
  EXPECT_EQ(control_.state.texts.mstrUserID, "Test User");
  // "60" is offered and chosen; "64" is not offered and the default stays.
  EXPECT_EQ(Box("txtComboActStatusField", 0).Text(), "60");
  EXPECT_EQ(Box("txtComboActStatusField", 1).Text(), "60");
  // The contact shown is the ACT! contact's business address.
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann Archer");
}

TEST_F(MyRecordTest, ValuesReadBackExactlyWhateverTheyHold) {
  Start(TwoContacts());
  control_.state.mintSlot = kMyRecordSlot;
  for (const char* value :
       {"</Company><Telephone>555-0100", "Smith & Sons", "a<b>c", "&amp;", "<Name>x</Name>"}) {
    SlotTables slots;
    slots.contact[ContactBox::kCompany][kMyRecordSlot] = value;
    slots.contact[ContactBox::kPhone][kMyRecordSlot] = "217-555-0100";
    control_.my_record.LoadMyRecordXml(MyRecordFileText(slots, {}));
    EXPECT_EQ(control_.state.slots.contact[ContactBox::kCompany][kMyRecordSlot], value);
    EXPECT_EQ(control_.state.slots.contact[ContactBox::kPhone][kMyRecordSlot], "217-555-0100")
        << value;
  }
}

TEST_F(MyRecordTest, AFileWrittenWithoutEscapesStillReads) {
  Start(TwoContacts());
  control_.state.mintSlot = kMyRecordSlot;
  control_.my_record.LoadMyRecordXml(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<RecordSet>\r\n<Record>\r\n"
      "<ActStatusFieldBusiness>28</ActStatusFieldBusiness>\r\n<Name>Ann Archer</Name>\r\n"
      "<Company>Smith & Sons</Company>\r\n<Telephone>_</Telephone>\r\n</Record>\r\n"
      "</RecordSet>\r\n");
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kName][kMyRecordSlot], "Ann Archer");
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kCompany][kMyRecordSlot], "Smith & Sons");
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kPhone][kMyRecordSlot], "_");
  EXPECT_EQ(Box("txtComboActStatusField", 0).Text(), "28");
}

TEST_F(MyRecordTest, ABlankStatusFileRebuildsFromTheKey) {
  WriteKey("Name", "Key Name");
  WriteAllFiles("   ");
  Start(TwoContacts());
  // The files exist, so the answer will be an ordinary verification of My Record.
  EXPECT_FALSE(control_.state.run.Cursor().mblnMyRecordRequest());
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kName][kMyRecordSlot], "Key Name");
}

TEST_F(MyRecordTest, AVerifiedMyRecordIsStoredAndBusinessShownAgain) {
  WriteKey("Name", "Mia Owner");
  WriteKey("City", "Salem");
  Start(TwoContacts());
  ASSERT_EQ(control_.state.mintSlot, kMyRecordSlot);

  control_.my_record.UpdateMyRecord(true);
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  const std::string record =
      environment_.files.ReadWholeFile(data_folder_ + "/PellumarMyRecord.xml").value_or("");
  EXPECT_THAT(record, ::testing::HasSubstr("<Name>Mia Owner</Name>\r\n"));
  EXPECT_THAT(record, ::testing::HasSubstr("<UserID>VGVzdCBVc2Vy</UserID>\r\n"));
  EXPECT_EQ(
      environment_.files.ReadWholeFile(data_folder_ + "/PellumarMyBusinessStatus.xml").value_or(""),
      Box("txtStatus", kMyRecordSlot).Text() + "\r\n");
  EXPECT_FALSE(control_.state.run.Cursor().mblnMyRecordRequest());
  EXPECT_EQ(control_.state.mintSlot, kBusinessSlot);
  EXPECT_EQ(control_.state.mintTheme, kBusinessSlot);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann Archer");  // the ACT! contact again
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "Boston");
  EXPECT_EQ(Pane(2).Text(), "");
}

TEST_F(MyRecordTest, SavedFilesLoadBack) {
  WriteKey("Name", "Ann Archer");
  WriteKey("City", "Boston");
  Start(TwoContacts());
  Box("txtStatus", kMyRecordSlot).SetText("AC|x|NC|x|x|x|GC");
  control_.my_record.SaveMyRecordFiles();
  EXPECT_EQ(
      environment_.files.ReadWholeFile(data_folder_ + "/PellumarMyBusinessStatus.xml").value_or(""),
      "AC|x|NC|x|x|x|GC\r\n");
  WriteDataFile(kMyRecordAnswerFileName, "<answer/>");

  control_.state.slots.contact[ContactBox::kName][kMyRecordSlot] = "changed";
  control_.state.slots.contact[ContactBox::kCity][kMyRecordSlot] = "changed";
  control_.state.mintSlot = kBusinessSlot;
  control_.my_record.LoadMyRecord();
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kName][kMyRecordSlot], "Ann Archer");
  EXPECT_EQ(control_.state.slots.contact[ContactBox::kCity][kMyRecordSlot], "Boston");
  EXPECT_EQ(control_.state.texts.mstrUserID, "Test User");
  EXPECT_EQ(control_.state.mintSlot, kBusinessSlot);
}

}  // namespace
}  // namespace pellumar::testing_control
