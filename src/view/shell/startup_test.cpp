#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/variant_convert.h"
#include "platform/registry/registry.h"
#include "platform/ui/controls/slider.h"
#include "view/service/server_list.h"
#include "view/shell/control_test_fixture.h"
#include "view/shell/program_files.h"

namespace pellumar {
namespace {

namespace act = platform::act;
namespace files = platform::files;
namespace ui = platform::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing_control::StructureDocument;
using testing_control::StructurePart;
using testing_control::TwoContacts;

constexpr char kMyRecordKey[] = "HKCU\\Software\\Symantec\\ACT!\\My Record";

class StartupTest : public testing_control::ControlTest {
 protected:
  // The log's lines (without their CR LF) after the head line.
  std::vector<std::string> LogLinesAfterHead() const {
    std::vector<std::string> lines;
    std::string log = Log();
    for (std::size_t start = 0, end; (end = log.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      lines.push_back(log.substr(start, end - start));
    }
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
      EXPECT_EQ(lines.front(), LogHeadLine());
      lines.erase(lines.begin());
    }
    return lines;
  }
};

const std::vector<std::string> kConnectionLog = {
    "Set objApp = CreateObject...",
    "Set objApp = CreateObject(\"ACTOLE.APPOBJECT\") (OK)",
    "GetOpenDBName...",
    "GetOpenDBName OK",
    "dbName =Test Contacts",
    "objViews.Create(1,\"CV\")",
    "ActEvent_Initialize...",
};

TEST_F(StartupTest, NormalStartShowsTheCurrentContactAndEndsIdle) {
  // Sliders laid out with other ticks get one at every value.
  for (const char* name : {"SliderTimerTimeOut", "SliderRequestsAttempts"}) {
    control_.Form().Get<ui::Slider>(name).SetTickFrequency(10);
  }
  Start(TwoContacts());

  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  // Sliders and their captions.
  const auto& time_out = control_.Form().Get<ui::Slider>("SliderTimerTimeOut");
  EXPECT_EQ(time_out.Min(), 1);
  EXPECT_EQ(time_out.Max(), 30);
  EXPECT_EQ(time_out.LargeChange(), 5);
  EXPECT_EQ(time_out.TickFrequency(), 1);
  const auto& attempts = control_.Form().Get<ui::Slider>("SliderRequestsAttempts");
  EXPECT_EQ(attempts.Max(), 10);
  EXPECT_EQ(attempts.LargeChange(), 5);
  EXPECT_EQ(attempts.TickFrequency(), 1);
  EXPECT_EQ(Label("lblSliderTimerTimeOut").Caption(), " 15");
  EXPECT_EQ(Label("lblTimeOut").Caption(), "Time Out: 15 secs");
  EXPECT_EQ(Label("lblSliderRequestsAttempts").Caption(), " 3");
  EXPECT_EQ(control_.client.ServerStatus().mintTimeOutSecs, 15);

  // Folders, version, settings and texts.
  EXPECT_EQ(control_.state.texts.mstrCPROJECTPATH, program_folder_ + "/");
  EXPECT_EQ(control_.state.texts.mstrCPERSONALFOLDER, data_folder_);
  EXPECT_TRUE(environment_.files.FolderExists(data_folder_));
  EXPECT_EQ(platform::com::CStr(control_.state.texts.mvarProductVersion), "PL10");
  EXPECT_TRUE(environment_.files.FileExists(program_folder_ + "/PellumarVer.xml"));
  EXPECT_TRUE(environment_.files.FileExists(program_folder_ + "/PellumarConfigDef.xml"));
  EXPECT_EQ(control_.state.texts.mstrCustomerID, "100200300");
  EXPECT_EQ(control_.state.texts.mstrTimeOffset, "_");
  EXPECT_EQ(control_.state.texts.mstrUserID, "Test User");
  EXPECT_EQ(control_.state.run.Cursor().mlngProcessed(), 1);

  // Look tables: three address types filled, the fourth left alone.
  EXPECT_EQ(control_.display.look.mlngAddressBackColor[0], 0xB3D0C7u);
  EXPECT_EQ(control_.display.look.mlngAddressBackColor[1], 0xCFE9E8u);
  EXPECT_EQ(control_.display.look.mlngPhoneBackColor[2], 0xD5E3DDu);
  EXPECT_EQ(control_.display.look.mlngBoxBackColor[2], 0xD5E6E0u);
  EXPECT_EQ(control_.display.look.mstrAddressFrameCaption[2], "My Address");
  EXPECT_EQ(control_.display.look.mstrPhoneRelatedFrameCaption[1], "Personal Phone Related Codes");
  EXPECT_EQ(control_.display.look.mstrAddressFrameCaption[3], "");
  EXPECT_FALSE(control_.HoldsFormStructureReader());
  // Captions and tool-tips of the shipped document, element 0 only.
  EXPECT_EQ(control_.display.look.mstrPartCaption[0][0], "Personal Name");
  EXPECT_EQ(control_.display.look.mstrPartToolTip[0][0], "Full name of the person");
  EXPECT_EQ(control_.display.look.mstrPartCaption[0][1], "");
  EXPECT_EQ(control_.display.look.mstrPartCaption[26][0], "");

  // ACT!: connected, registered, the first contact shown.
  EXPECT_THAT(LogLinesAfterHead(), ::testing::ElementsAreArray(kConnectionLog));
  EXPECT_NE(control_.act.objView, nullptr);
  EXPECT_TRUE(events_->IsRegistered());
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann Archer");
  EXPECT_EQ(control_.act.mstrLastContactID, session_->CurrentRecordId());

  // Servers: server 1 first.
  EXPECT_EQ(control_.client.ServerStatus().mstrURL1, "http://127.0.0.1:1/xml.asp");
  EXPECT_EQ(control_.client.ServerStatus().mstrURL2, "http://127.0.0.1:2/xml.asp");
  EXPECT_EQ(control_.client.ServerStatus().mstrCurrentURL, control_.client.ServerStatus().mstrURL1);
  EXPECT_EQ(control_.client.ServerStatus().mintServerInUse, 1);
  EXPECT_EQ(control_.client.ServerStatus().mintAttempt, 1);
  EXPECT_TRUE(control_.client.ServerStatus().mblnServer1Usable &&
              control_.client.ServerStatus().mblnServer2Usable);
  EXPECT_TRUE(environment_.files.FileExists(data_folder_ + "/PellumarxmlURL.xml"));

  // No My Record key: no My Record request, and pane 2 ends empty.
  EXPECT_EQ(control_.state.texts.mlngRegResult, 2);
  EXPECT_FALSE(control_.state.run.Cursor().mblnMyRecordRequest());
  EXPECT_EQ(Pane(2).Text(), "");
}

TEST_F(StartupTest, AnExistingServerListNamingServer2FirstStillStartsWithServer1) {
  ASSERT_TRUE(environment_.files.CreateFolder(data_folder_));
  Servers earlier;
  ControlTexts earlier_texts;
  earlier.mstrURL1 = ServerUrl("127.0.0.1:1");
  earlier.mstrURL2 = ServerUrl("127.0.0.1:2");
  earlier_texts.mstrCPERSONALFOLDER = data_folder_;
  WriteServerList(environment_.Get(), earlier, earlier_texts, 2, 1);
  ASSERT_EQ(ReadServerList(environment_.Get(), earlier, earlier_texts), earlier.mstrURL2);

  Start(TwoContacts());
  EXPECT_EQ(control_.client.ServerStatus().mstrCurrentURL, control_.client.ServerStatus().mstrURL1);
  EXPECT_EQ(control_.client.ServerStatus().mintServerInUse, 1);
  Servers reader;  // reads the file with a cipher of its own
  EXPECT_EQ(ReadServerList(control_.environment, reader, control_.state.texts),
            control_.client.ServerStatus().mstrURL1);
}

// A folder in the server list's place: the list cannot be kept, which is said once, and the
// control starts with server 1 first, as it does when the list cannot be written.
TEST_F(StartupTest, AFolderInTheServerListsPlaceIsToldOnceAndServer1IsUsed) {
  const std::string file = data_folder_ + "/PellumarxmlURL.xml";
  ASSERT_TRUE(environment_.files.CreateFolder(file));
  Start(TwoContacts());

  EXPECT_THAT(boxes_.Prompts(),
              ElementsAre("The server list \"" + file +
                          "\" cannot be written: a folder has its name. Pellumar starts with the "
                          "first server."));
  EXPECT_TRUE(control_.Form().Get<ui::Control>("cmdVerify").Enabled());
  EXPECT_EQ(control_.client.ServerStatus().mstrCurrentURL, control_.client.ServerStatus().mstrURL1);
  EXPECT_EQ(control_.client.ServerStatus().mintServerInUse, 1);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann Archer");
}

TEST_F(StartupTest, MissingMyRecordLeavesItsNoteButEndsWithAnEmptyPane) {
  // Without a contact to show, the reload fails before it empties the status markup.
  Start(act::fixtures::ContactFixture());
  ASSERT_EQ(boxes_.Prompts().size(), 1u);
  EXPECT_NE(boxes_.Prompts()[0], "");
  EXPECT_EQ(control_.state.texts.mstrStatusHtml,
            "<br><font color=#FF0000><b>My Record Status: Not created.<br></b></font>"
            "<font color=#000000>Note: To calculate the distance between your location and the "
            "location of your contact(s), please, verify and cmdUpdate your information into "
            "Pellumar My Record form: 1.Check My Record radio button on the Tool Panel. 2.Fill "
            "in or change your information. 3.Click Verify and then Update button on the Tool "
            "Panel.</font>");
  EXPECT_EQ(Pane(2).Text(), "");
  EXPECT_TRUE(environment_.files.FileExists(program_folder_ + "/PellumarConfigDef.xml"));
}

TEST_F(StartupTest, MyRecordKeyMakesMyRecordTheRequest) {
  ASSERT_EQ(environment_.registry.WriteString(kMyRecordKey, "", ""), platform::registry::kSuccess);
  Start(TwoContacts());
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  EXPECT_TRUE(control_.state.run.Cursor().mblnMyRecordRequest());
  // Without My Record files, My Record is rebuilt from the key and sent.
  EXPECT_TRUE(control_.state.run.Cursor().mblnRequestPending());
  EXPECT_EQ(Pane(2).Text(), "");
}

TEST_F(StartupTest, StructurePartNamesMatchExactlyAndTheLaterTextsWin) {
  WriteStructure(StructureDocument({
      {"name", "lower-case caption", "lower-case tip"},
      {"Name ", "blank caption", "blank tip"},
      {"City", "First city", "First city tip"},
      {"PhCountry", "Phone country", "Phone country tip"},
      {"City", "Later city", "Later city tip"},
      {"Unknown", "Unknown caption", "Unknown tip"},
  }));
  Start(TwoContacts());

  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  const Look& look = control_.display.look;
  EXPECT_EQ(look.mstrPartCaption[0][0], "");  // "Name"
  EXPECT_EQ(look.mstrPartToolTip[0][0], "");
  EXPECT_EQ(look.mstrPartCaption[4][0], "Later city");
  EXPECT_EQ(look.mstrPartToolTip[4][0], "Later city tip");
  EXPECT_EQ(look.mstrPartCaption[35][0], "Phone country");
  EXPECT_EQ(look.mstrPartToolTip[35][0], "Phone country tip");
  EXPECT_EQ(look.mstrPartCaption[1][0], "");  // "Gender" only in the Personal structure
  for (int type : {1, 2}) EXPECT_EQ(look.mstrPartCaption[4][type], "");
}

TEST_F(StartupTest, UnreadableOrEmptyStructureStopsWithUimlError) {
  const struct {
    const char* name;
    bool present;
    const char* xml;
    bool look_filled;  // the look tables were filled before the stop
    bool reader_kept;  // the reader object was not released
  } cases[] = {
      {"missing", false, "", false, true},
      {"no recognised part", true,
       "<?xml version=\"1.0\"?><uiml><interface id=\"Pellumar\"><structure id=\"Business\">"
       "</structure></interface></uiml>",
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.present) {
      WriteStructure(c.xml);
    } else {
      RemoveStructure();
    }
    Pellumar control{Handed()};
    session_ = TwoContacts().Start();
    publication_.reset();
    publication_.emplace(act::PublishApplication(session_));
    events_ = act::EventControl::Create(session_, control);
    boxes_.Clear();
    control.Place(events_);

    EXPECT_THAT(boxes_.Prompts(), ElementsAre("UIML ERROR!"));
    EXPECT_EQ(control.Form().Get<ui::Label>("lblTimeOut").Caption(), "Time Out: 15 secs");
    EXPECT_EQ(platform::com::CStr(control.state.texts.mvarProductVersion), "PL10");
    EXPECT_EQ(control.display.look.mstrAddressFrameCaption[0] == "Business Address", c.look_filled);
    EXPECT_EQ(control.HoldsFormStructureReader(), c.reader_kept);
    EXPECT_EQ(control.act.objApp, nullptr);
    EXPECT_FALSE(events_->IsRegistered());
    EXPECT_FALSE(environment_.files.FileExists(data_folder_ + "/Pellumar.log"));
    events_.reset();
    if (c.present) RemoveStructure();
  }
}

TEST_F(StartupTest, NoOpenDatabaseStopsAfterTheApplicationObject) {
  Start(std::nullopt);
  EXPECT_THAT(boxes_.Prompts(), ElementsAre("Failed to open database"));
  EXPECT_THAT(LogLinesAfterHead(),
              ElementsAre(kConnectionLog[0], kConnectionLog[1], "Failed to open database"));
  EXPECT_NE(control_.act.objApp, nullptr);
  EXPECT_EQ(control_.act.objViews, nullptr);
  EXPECT_EQ(control_.act.objView, nullptr);
  EXPECT_FALSE(events_->IsRegistered());
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "");
}

TEST_F(StartupTest, ApplicationObjectThatCannotBeCreatedEndsWithABoxSayingSo) {
  Start(TwoContacts().Build(), /*publish=*/false);
  ASSERT_EQ(boxes_.Prompts().size(), 1u);
  EXPECT_THAT(boxes_.Prompts()[0], StartsWith("Pellumar could not start: "));
  EXPECT_THAT(LogLinesAfterHead(), ElementsAre(kConnectionLog[0]));
  EXPECT_EQ(control_.act.objApp, nullptr);
  EXPECT_FALSE(events_->IsRegistered());
}

TEST_F(StartupTest, OtherFailuresSayWhatFailedAndThePanelThatItCannotVerify) {
  const std::string data_folder = documents_folder_ + "/Pellumar";
  // clang-format off
  const struct {
    const char* name;
    const char* customer_id;       // the customer identifier setting, when not the default
    const char* documents_folder;  // the personal-documents folder, when not the test's
    std::vector<StructurePart> structure;  // the form structure, when not the shipped one
    bool data_folder_is_a_file;
    std::string reason;
  } cases[] = {
      {"customer identifier not nine digits", "12345", nullptr, {}, false,
       "The setting PELLUMAR_CUSTOMER_ID must hold the nine-digit customer identifier."},
      {"data folder is a file", nullptr, nullptr, {}, true,
       "The data folder \"" + data_folder + "\" cannot be made: a file has its name."},
      {"no personal-documents folder", nullptr, "/nonexistent/Documents", {}, false,
       "The data folder \"/nonexistent/Documents/Pellumar\" cannot be made: the documents "
       "folder \"/nonexistent/Documents\" does not exist."},
      {"structure part without caption or tool-tip", nullptr, nullptr,
       {{"Name", "Name caption", "Name tip"}}, false, "Subscript out of range."},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const InstallationSettings settings = environment_.settings;
    if (c.customer_id != nullptr) SetSetting(settings::kCustomerId, c.customer_id);
    if (c.documents_folder != nullptr) {
      environment_.files.SetFolderPath(files::SpecialFolder::kPersonal, c.documents_folder);
    }
    if (!c.structure.empty()) {
      // A second part name with no label or tool-tip of its own.
      std::string xml = StructureDocument(c.structure);
      xml.insert(xml.find("</structure>"), "<part class=\"StructurePart\" id=\"City\"/>\n");
      WriteStructure(xml);
    }
    if (c.data_folder_is_a_file) {
      ASSERT_TRUE(environment_.files.WriteWholeFile(data_folder, "x"));
    }
    Pellumar control{Handed()};
    boxes_.Clear();
    control.Place(nullptr);
    EXPECT_THAT(boxes_.Prompts(), ElementsAre("Pellumar could not start: " + c.reason +
                                              " Put this right, then start ACT! again."));
    EXPECT_EQ(control.Form().Get<ui::RichTextBox>("rtbStatus", 0).Text(),
              "Pellumar cannot verify: " + c.reason);
    EXPECT_FALSE(control.Form().Get<ui::Control>("cmdVerify").Enabled());
    EXPECT_EQ(control.act.objApp, nullptr);
    if (c.data_folder_is_a_file) {
      ASSERT_TRUE(environment_.files.DeleteFile(data_folder));
    }
    environment_.settings = settings;
    environment_.files.SetFolderPath(files::SpecialFolder::kPersonal, documents_folder_);
  }
}

TEST_F(StartupTest, RefusedRegistrationIsExplainedAndStartUpGoesOn) {
  const struct {
    bool act_running;
    const char* message;
  } cases[] = {
      {true, "Problem registering ACT! Event"},
      {false, "Please bring up ACT! and start again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    session_ = TwoContacts().Start();
    session_->ForceRegistrationFailure(c.act_running);
    publication_.reset();
    Pellumar control{Handed()};
    boxes_.Clear();
    publication_.emplace(act::PublishApplication(session_));
    events_ = act::EventControl::Create(session_, control);
    control.Place(events_);
    EXPECT_THAT(boxes_.Prompts(), ElementsAre(c.message));
    EXPECT_FALSE(events_->IsRegistered());
    EXPECT_EQ(control.Form().Get<ui::TextBox>("txtCF_Name", 0).Text(), "Ann Archer");
    events_.reset();
  }
}

}  // namespace
}  // namespace pellumar
