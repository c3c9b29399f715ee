/*
 * Tests the My Record helpers and how the control builds, sends, stores and reloads My Record. The
 * first tests call pure functions directly: Base64 of raw text bytes, the record file text with
 * its markup escaping, the verdicts read from a pipe-separated status record, and the status
 * markup built from those verdicts. The `MyRecordTest` fixture extends `ServiceTest` to run a
 * started control. A test first writes the registry key or the data files, then calls `Start`,
 * then uses `DriveUntilIdle` to let outstanding requests be answered before it checks the boxes
 * and files.
 */
#include "view/shell/my_record_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/rich_text_box.h"
#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each byte is encoded as itself, so "\xE9t\xE9" is three bytes and gives four characters with no
// padding. Two bytes ("ab") get one '=' and one byte ("a") gets two.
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

// Empty text encodes to empty. Decoding gives back its input unchanged when it cannot convert, as
// with text holding a space and '!', or three characters with no padding.
TEST(Base64TextTest, AnswersTheInputWhenItCannotConvert) {
  EXPECT_EQ(Base64EncodeText(""), "");
  for (const char* text : {"", "not base64!", "abc"}) {
    EXPECT_EQ(Base64DecodeText(text), text);
  }
}

// Every element sits on its own CRLF-ended line. The '&' of the company is written as "&amp;", and
// `automatic_update` false is written as "N".
TEST(MyRecordFileTextTest, OneElementPerLineWithMarkupCharactersEscaped) {
  const SlotTables slots = MyRecordSlots({.name = "Ann Archer",
                                          .first_name = "Ann",
                                          .last_name = "Archer",
                                          .company = "Smith & Sons",
                                          .address = "1 Main St",
                                          .city = "Boston",
                                          .state = "MA",
                                          .zip = "02110",
                                          .country = "US",
                                          .phone = "617-555-0100"});
  // UserID and the two status fields come first, then the contact fields in slot order, with
  // AutomaticUpdate last.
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

// A slot holding the "_" placeholder is written as an empty element. Default-constructed options
// are enough for this check.
TEST(MyRecordFileTextTest, StoresNoValueEmpty) {
  SlotTables slots;
  slots.contact[ContactBox::kCompany][kMyRecordSlot] = "_";
  EXPECT_THAT(MyRecordFileText(slots, {}), ::testing::HasSubstr("\r\n<Company></Company>\r\n"));
}

// The record is split on '|', and items 1, 3 and 7 must equal "AC", "NC" and "GC" exactly. A
// missing item counts as not correct, as "AC|x|NE" shows for the geocode.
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

// The checks run in order: an empty name box or a false name verdict asks for the name, then a
// false address verdict asks for the address. If both are true, the Created line is followed by
// the hint. With address and name true but geocode false, the markup is empty.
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

// Drives a started control through its form. The contact boxes are read at index 0, the box set
// currently shown.
class MyRecordTest : public ServiceTest {
 protected:
  // The contact boxes in the slot tables' order: name, company, address, city, state, ZIP,
  // country and phone.
  std::vector<std::string> ShownBoxes() {
    // The phone comes from the rich text box, not from a text box like the others.
    return {Box("txtCF_Name", 0).Text(),     Box("txtCF_Company", 0).Text(),
            Box("txtCF_Address1", 0).Text(), Box("txtCF_City", 0).Text(),
            Box("txtCF_State", 0).Text(),    Box("txtCF_Zip", 0).Text(),
            Box("txtCF_Country", 0).Text(),  Phone().Text()};
  }
  ui::RichTextBox& Phone() { return Control().Form().Get<ui::RichTextBox>("rtbCF_Phone", 0); }
  // The user unticks the three verification checks: nothing is prepared or sent.
  void UntickVerification() {
    for (const char* check : {"chkAddressVerify", "chkNameVerify", "chkPhoneVerify"}) {
      // Unticked checks leave the built values untouched, which the phone and value tests rely on.
      Control().Form().Get<ui::CheckBox>(check).SetValue(ui::vbUnchecked);
    }
  }
  // The user has Save send My Record again, built from ACT!'s key; the boxes show it while its
  // request is out.
  void SaveStatus() {
    // Draining first means each Save starts with no request still out from the previous step.
    DriveUntilIdle();
    Click("cmdSaveStatus");
  }
  // Writes the record, status and answer files together. The user ID is "Test User" in Base64, and
  // `status` becomes the status file's content. The answer written is "<answer/>\r\n", which a
  // later test expects unchanged.
  void WriteAllFiles(std::string_view status) {
    WriteMyRecordFiles(
        MyRecordSlots({.name = "Saved Name", .first_name = "Saved", .city = "Saved City"}),
        {.user_id = "VGVzdCBVc2Vy",
         .business_status_field = "60",
         .personal_status_field = "64",
         .automatic_update = true},
        status);
  }
  // A Verify of the contact shown is answered as the contact's: My Record's saved answer stays.
  void ExpectVerifyAnsweredForTheContact() {
    // The answer is captured before Verify so it can be compared afterwards. A '|' in the business
    // status box shows that a status record came back for the contact.
    const std::string answer = DataFile(kMyRecordAnswerFileName);
    Click("cmdVerify");
    DriveUntilIdle();
    EXPECT_THAT(Box("txtStatus", kBusinessSlot).Text(), HasSubstr("|"));
    EXPECT_EQ(DataFile(kMyRecordAnswerFileName), answer);
  }
};

// With only the key and no files, My Record is built from the key and sent at start. "Canada"
// becomes "CA" and the phone's " x12" is dropped.
TEST_F(MyRecordTest, StartUpBuildsMyRecordFromActsKey) {
  WriteMyRecordKey({{"Name", "Ann Marie Archer"},
                    {"Company", "Alpha Inc"},
                    {"Address 1", "1 Main St"},
                    {"City", "Boston"},
                    {"State", "MA"},
                    {"Zip", "02110"},
                    {"Country", "Canada"},
                    {"Phone", "617-555-0100 x12"}});
  Start(TwoContacts());

  // Building from the key asks the user nothing.
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  // My Record is shown while its request is out.
  EXPECT_TRUE(Control().IsBusy());
  EXPECT_THAT(ShownBoxes(), ElementsAre("Ann Marie Archer", "Alpha Inc", "1 Main St", "Boston",
                                        "MA", "02110", "CA", "617-555-0100"));
  // The answer is My Record's: it is stored, with the name's first two words.
  DriveUntilIdle();
  EXPECT_THAT(DataFile(kMyRecordAnswerFileName), HasSubstr("<RecordSet>"));
  // The name splits into first and last at its first two words: "Ann Marie Archer" stores
  // FirstName "Ann" and LastName "Marie".
  const std::string record = DataFile(kMyRecordFileName);
  EXPECT_THAT(record, HasSubstr("<FirstName>Ann</FirstName>"));
  EXPECT_THAT(record, HasSubstr("<LastName>Marie</LastName>"));
}

// A key with only a name fills every other box with "_" and the country with "US".
TEST_F(MyRecordTest, AnEmptyKeyGivesPlaceholdersAndTheUsCountry) {
  WriteMyRecordKey({{"Name", "Ann"}});
  Start(TwoContacts());
  // The phone is left to the request preparation, which cleans it before sending.
  EXPECT_THAT(ShownBoxes(), ElementsAre("Ann", "_", "_", "_", "_", "_", "US", ::testing::_));
  EXPECT_TRUE(Control().IsBusy());
  DriveUntilIdle();
  // The file stores the placeholder empty.
  const std::string record = DataFile(kMyRecordFileName);
  EXPECT_THAT(record, HasSubstr("<FirstName>Ann</FirstName>"));
  // A one-word name leaves no second word, so LastName is empty.
  EXPECT_THAT(record, HasSubstr("<LastName></LastName>"));
}

// Only the exact strings "United States" and "Canada" are mapped; lowercase "canada" and "Mexico"
// stay as written. Each pass rewrites the key and rebuilds through `SaveStatus`.
TEST_F(MyRecordTest, CountriesOtherThanTheTwoNamedStay) {
  const std::pair<const char*, const char*> cases[] = {
      {"United States", "US"}, {"Canada", "CA"}, {"canada", "canada"}, {"Mexico", "Mexico"}};
  Start(TwoContacts());
  for (const auto& [country, code] : cases) {
    WriteMyRecordKey({{"Country", country}});
    SaveStatus();
    EXPECT_EQ(Box("txtCF_Country", 0).Text(), code) << country;
  }
}

// The verification checks stay ticked here, so the request preparation regroups the digits with
// dashes. "(217) 555-0100" and " 555 0100" lose their brackets and spaces, and "TBD" has no digits
// to regroup.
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
    WriteMyRecordKey({{"Phone", phone}});
    SaveStatus();
    EXPECT_EQ(Phone().Text(), kept) << phone;
  }
}

// The verification checks are unticked, so this shows the phone exactly as built. When the key's
// phone is all digits, it is laid out with the third comma-separated item of "Phone Formats". In
// the second case that item is "(###) ###-####", giving "(217) 555-0100". With fewer than three
// items, or an empty value, the digits stay as they are.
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
  UntickVerification();
  for (const auto& c : cases) {
    // Each case sets the format value before the key is rewritten and My Record rebuilt.
    ASSERT_EQ(environment_.registry.WriteString(kGeneralKeyPath, "Phone Formats", c.formats),
              platform::registry::kSuccess);
    WriteMyRecordKey({{"Phone", c.phone}});
    SaveStatus();
    EXPECT_EQ(Phone().Text(), c.kept) << c.formats << " " << c.phone;
  }
}

// A key plus complete files means the files win. The saved answer is processed again and no
// exchange is made with either server. The user comes from decoding the stored UserID.
TEST_F(MyRecordTest, StartUpLoadsMyRecordFromCompleteFiles) {
  WriteMyRecordKey({{"Name", "Key Name"}});
  WriteAllFiles("AC|x|NC");
  Start(TwoContacts());

  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  // The saved answer was processed again into a status record; nothing was sent.
  EXPECT_THAT(Box("txtStatus", kMyRecordSlot).Text(), HasSubstr("|Saved Name|"));
  EXPECT_FALSE(Control().IsBusy());
  EXPECT_EQ(Exchanges(server1_, 0) + Exchanges(server2_, 0), 0u);
  // "VGVzdCBVc2Vy" decodes to "Test User", as the first test shows.
  EXPECT_EQ(Control().MyRecordUser(), "Test User");
  // "60" is offered and chosen; "64" is not offered and the default stays.
  EXPECT_EQ(Box("txtComboActStatusField", 0).Text(), "60");
  EXPECT_EQ(Box("txtComboActStatusField", 1).Text(), "60");
  // The contact shown is the ACT! contact's business address.
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann Archer");
  ExpectVerifyAnsweredForTheContact();

  // Switching to the My Record slot shows the saved values instead of the key's.
  ChooseAddressType(kMyRecordSlot);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Saved Name");
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "Saved City");
}

// The values a started control reads from a My Record file, shown in My Record's boxes as read:
// with the verification checks unticked nothing cleans them.
TEST_F(MyRecordTest, ValuesReadBackExactlyWhateverTheyHold) {
  // Each value holds markup characters. Writing escapes them (so "&amp;" is stored as "&amp;amp;")
  // and reading undoes that, so every value comes back exactly.
  const std::pair<ContactBox, const char*> cases[] = {
      {ContactBox::kName, "</Name><Telephone>555-0100"},
      {ContactBox::kAddress1, "Smith & Sons"},
      {ContactBox::kCity, "a<b>c"},
      {ContactBox::kState, "&amp;"},
      {ContactBox::kZip, "<Name>x</Name>"}};
  SlotTables slots;
  for (const auto& [box, value] : cases) slots.contact[box][kMyRecordSlot] = value;
  // The phone is given in the dashed layout so it needs no rewriting.
  slots.contact[ContactBox::kPhone][kMyRecordSlot] = "217-555-0100";
  WriteMyRecordKey({{"Name", "Key Name"}});
  // The default options and a correct status record make these files count as complete at start.
  WriteMyRecordFiles(slots, {}, "AC|x|NC");
  UntickVerification();
  Start(TwoContacts());

  ChooseAddressType(kMyRecordSlot);
  EXPECT_THAT(ShownBoxes(),
              ElementsAre("</Name><Telephone>555-0100", ::testing::_, "Smith & Sons", "a<b>c",
                          "&amp;", "<Name>x</Name>", ::testing::_, "217-555-0100"));
}

// The record here is written by hand with a raw '&' and no UserID, and it still loads.
TEST_F(MyRecordTest, AFileWrittenWithoutEscapesStillReads) {
  WriteMyRecordKey({{"Name", "Key Name"}});
  WriteDataFile(kMyRecordFileName,
                "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<RecordSet>\r\n<Record>\r\n"
                "<ActStatusFieldBusiness>28</ActStatusFieldBusiness>\r\n<Name>Ann Archer</Name>\r\n"
                "<Address>Smith & Sons</Address>\r\n<Telephone>_</Telephone>\r\n</Record>\r\n"
                "</RecordSet>\r\n");
  // The status and answer files are written alongside, as `WriteAllFiles` does.
  WriteDataFile(kMyRecordStatusFileName, "AC|x|NC\r\n");
  WriteDataFile(kMyRecordAnswerFileName, "<answer/>\r\n");
  UntickVerification();
  Start(TwoContacts());
  // The business status field is read from the file.
  EXPECT_EQ(Box("txtComboActStatusField", 0).Text(), "28");
  ChooseAddressType(kMyRecordSlot);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann Archer");
  EXPECT_EQ(Box("txtCF_Address1", 0).Text(), "Smith & Sons");
  // A "_" read from the file is shown as is, because the checks are unticked.
  EXPECT_EQ(Phone().Text(), "_");
}

// A status file of only spaces does not count, so the boxes are rebuilt from the key and My Record
// is sent.
TEST_F(MyRecordTest, ABlankStatusFileRebuildsFromTheKey) {
  WriteMyRecordKey({{"Name", "Key Name"}});
  WriteAllFiles("   ");
  Start(TwoContacts());
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Key Name");
  // The files exist, so the answer is an ordinary verification of My Record: nothing of it is
  // stored as My Record.
  DriveUntilIdle();
  // The saved answer and record file keep their earlier contents.
  EXPECT_EQ(DataFile(kMyRecordAnswerFileName), "<answer/>\r\n");
  EXPECT_THAT(DataFile(kMyRecordFileName), HasSubstr("<Name>Saved Name</Name>"));
}

// Without files, the answer to the start-up request is stored as My Record. After that the
// business slot is shown again.
TEST_F(MyRecordTest, AVerifiedMyRecordIsStoredAndBusinessShownAgain) {
  WriteMyRecordKey({{"Name", "Mia Owner"}, {"City", "Salem"}});
  Start(TwoContacts());
  ASSERT_EQ(Box("txtCF_Name", 0).Text(), "Mia Owner");  // My Record shown while it is sent

  DriveUntilIdle();
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  const std::string record = DataFile(kMyRecordFileName);
  EXPECT_THAT(record, HasSubstr("<Name>Mia Owner</Name>\r\n"));
  EXPECT_THAT(record, HasSubstr("<UserID>VGVzdCBVc2Vy</UserID>\r\n"));
  // The status file holds the status box's text plus CRLF.
  EXPECT_EQ(DataFile(kMyRecordStatusFileName), Box("txtStatus", kMyRecordSlot).Text() + "\r\n");
  // Business shown in its look: the ACT! contact again, with its company.
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann Archer");
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "Boston");
  // The company box is visible again for the business slot.
  EXPECT_TRUE(Box("txtCF_Company", 0).Visible());
  EXPECT_EQ(Box("txtCF_Company", 0).Text(), "Alpha Inc");
  EXPECT_EQ(Pane(2).Text(), "");
  ExpectVerifyAnsweredForTheContact();
}

// Saves My Record by hand, then restarts to check that the files alone restore it.
TEST_F(MyRecordTest, SavedFilesLoadBack) {
  WriteMyRecordKey({{"Name", "Mia Owner"}, {"City", "Salem"}});
  Start(TwoContacts());
  DriveUntilIdle();
  // My Record written back as created: its files are saved.
  ChooseAddressType(kMyRecordSlot);
  // An all-correct status is set before Update, so the files are saved as created.
  Box("txtStatus", kMyRecordSlot).SetText("AC|x|NC|x|x|x|GC");
  Click("cmdUpdate");
  EXPECT_EQ(DataFile(kMyRecordStatusFileName), "AC|x|NC|x|x|x|GC\r\n");
  // An answer file completes the set that the restart loads.
  WriteDataFile(kMyRecordAnswerFileName, "<answer/>");

  Restart();
  // The total stays at the one exchange made before the restart.
  EXPECT_EQ(Exchanges(server1_, 1) + Exchanges(server2_, 0), 1u);  // nothing sent again
  EXPECT_EQ(Control().MyRecordUser(), "Test User");
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann Archer");  // Business shown
  ChooseAddressType(kMyRecordSlot);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Mia Owner");
  EXPECT_EQ(Box("txtCF_City", 0).Text(), "Salem");
}

}  // namespace
}  // namespace pellumar::testing_control
