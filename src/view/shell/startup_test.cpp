#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "common/settings.h"
#include "platform/registry/registry.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/timer.h"
#include "support/hostile_server.h"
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
using testing_control::kServerBound;
using testing_control::StructureDocument;
using testing_control::StructurePart;
using testing_control::TwoContacts;
using testing_support::HostileAnswer;
using testing_support::HostileServer;

// What a procedure tells when the control holds none of ACT!'s objects.
constexpr char kNoActObject[] = "Object variable or With block variable not set";
// `imgNet` elements a server indicator shows.
constexpr int kUsablePicture = 0;
constexpr int kPostedPicture = 3;

// While it lives, notes what `pane` answers when a message box comes up, then hands the box on
// to the sink before it.
class PaneAtBoxes final : public ui::MessageBoxSink {
 public:
  explicit PaneAtBoxes(std::function<std::string()> pane)
      : pane_(std::move(pane)), previous_(ui::SetMessageBoxSink(this)) {}
  ~PaneAtBoxes() override { ui::SetMessageBoxSink(previous_); }
  PaneAtBoxes(const PaneAtBoxes&) = delete;
  PaneAtBoxes& operator=(const PaneAtBoxes&) = delete;

  ui::MsgBoxResult Show(const ui::MessageBoxRequest& request) override {
    shown.push_back(pane_());
    return previous_->Show(request);
  }

  std::vector<std::string> shown;

 private:
  std::function<std::string()> pane_;
  ui::MessageBoxSink* previous_;
};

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

  // Polls the pending request as Timer1 does, 10 ms apart, while the control is busy and
  // `go_on()` answers true (at most kServerBound).
  template <typename GoOn>
  void PollWhile(GoOn go_on) {
    const auto give_up = std::chrono::steady_clock::now() + kServerBound;
    while (Control().IsBusy() && go_on() && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Control().Form().Get<ui::Timer>("Timer1").Fire();
    }
  }
  // Element 0 of a label array of the panel.
  ui::Label& PartLabel(std::string_view name) { return Control().Form().Get<ui::Label>(name, 0); }
  ui::Frame& Frame(std::string_view name) { return Control().Form().Get<ui::Frame>(name, 0); }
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
  // Two servers that refuse every request.
  const HostileAnswer refusal{.bytes = "HTTP/1.1 500 Server Error\r\nContent-Length: 0\r\n\r\n"};
  HostileServer server1(refusal);
  HostileServer server2(refusal);
  SetSetting(settings::kServer1Host, server1.Host());
  SetSetting(settings::kServer2Host, server2.Host());
  const std::string url1 = "http://" + server1.Host() + "/xml.asp";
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
  EXPECT_EQ(time_out.Value(), 15);  // the time-out a request takes

  // Folders, version, settings and texts: the program folder's files and the data folder.
  EXPECT_TRUE(environment_.files.FolderExists(data_folder_));
  EXPECT_THAT(environment_.files.ReadWholeFile(program_folder_ + "/PellumarVer.xml").value_or(""),
              HasSubstr("<ProductVersion>PL10</ProductVersion>"));
  EXPECT_TRUE(environment_.files.FileExists(program_folder_ + "/PellumarConfigDef.xml"));
  // Idle: nothing sent, the tool panel free.
  EXPECT_FALSE(control_.IsBusy());
  EXPECT_TRUE(control_.Form().Get<ui::Control>("txtRecordsNumber").Enabled());
  EXPECT_EQ(DataFile("PellumarRequest.xml"), "<missing>");
  // No local time of the contact is known.
  control_.Form().Get<ui::Timer>("TimeTimer").Fire();
  EXPECT_EQ(Box("txtCustomerTime", 0).Text(), "_");

  // The Business look.
  EXPECT_EQ(Frame("FrAddress").BackColor(), 0xB3D0C7u);
  EXPECT_EQ(Frame("FrAddress").Caption(), "Business Address");
  EXPECT_FALSE(control_.HoldsFormStructureReader());
  // Captions and tool-tips of the shipped document.
  EXPECT_EQ(PartLabel("lblCF_Name").Caption(), "Personal Name");
  EXPECT_EQ(Box("txtCF_Name", 0).ToolTipText(), "Full name of the person");

  // ACT!: connected, registered, the first contact shown.
  EXPECT_THAT(LogLinesAfterHead(), ::testing::ElementsAreArray(kConnectionLog));
  EXPECT_TRUE(events_->IsRegistered());
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann Archer");

  // Servers: both usable, the list naming server 1 first.
  EXPECT_TRUE(Shows("imgNet1", kUsablePicture));
  EXPECT_TRUE(Shows("imgNet2", kUsablePicture));
  EXPECT_EQ(FirstListedServer(), url1);

  // No My Record key: no My Record request, and pane 2 ends empty.
  EXPECT_EQ(Pane(2).Text(), "");

  // The contact shown is the one ACT! is sent back to.
  const std::string first_id = session_->CurrentRecordId();
  EXPECT_EQ(ContactSentBackTo("C000002"), first_id);

  // The other address types' looks; the captions stay the shipped document's.
  ChooseAddressType(1);
  EXPECT_EQ(Frame("FrAddress").BackColor(), 0xCFE9E8u);
  EXPECT_EQ(Frame("FrPhoneRelated").Caption(), "Personal Phone Related Codes");
  EXPECT_EQ(PartLabel("lblCF_Name").Caption(), "Personal Name");
  ChooseAddressType(2);
  EXPECT_EQ(Frame("FrPhone").BackColor(), 0xD5E3DDu);
  EXPECT_EQ(Box("txtCF_Name", 0).BackColor(), 0xD5E6E0u);
  EXPECT_EQ(Frame("FrAddress").Caption(), "My Address");
  EXPECT_EQ(PartLabel("lblCF_Name").Caption(), "Personal Name");
  ChooseAddressType(0);

  // Verify asks server 1 with the customer identifier (masked in the request file). Refused,
  // the request goes to server 2, which the list then names first, and on to either server in
  // turn from the first attempt on: twice the attempts setting in all.
  Click("cmdVerify");
  EXPECT_TRUE(Shows("imgNet1", kPostedPicture));
  EXPECT_THAT(DataFile("PellumarRequest.xml"), HasSubstr("<CustomerID>000000000</CustomerID>"));
  PollWhile([&] { return FirstListedServer() == url1; });
  EXPECT_EQ(FirstListedServer(), "http://" + server2.Host() + "/xml.asp");
  PollWhile([] { return true; });
  ASSERT_FALSE(control_.IsBusy());
  EXPECT_EQ(server1.Requests(), 3u);
  EXPECT_EQ(server2.Requests(), 3u);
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
  EXPECT_EQ(FirstListedServer(), earlier.mstrURL1);
  Click("cmdVerify");
  EXPECT_TRUE(Shows("imgNet1", kPostedPicture));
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
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Ann Archer");
  Click("cmdVerify");
  EXPECT_TRUE(Shows("imgNet1", kPostedPicture));
}

TEST_F(StartupTest, MissingMyRecordLeavesItsNoteButEndsWithAnEmptyPane) {
  // Without a contact to show, the reload fails before it empties the status markup, which
  // pane 2 shows while the failure's box is up.
  PaneAtBoxes pane2([this] { return Pane(2).Text(); });
  Start(act::fixtures::ContactFixture());
  ASSERT_EQ(boxes_.Prompts().size(), 1u);
  EXPECT_NE(boxes_.Prompts()[0], "");
  ASSERT_EQ(pane2.shown.size(), 1u);
  EXPECT_EQ(pane2.shown[0],
            "My Record Status: Not created.\r\n"
            "Note: To calculate the distance between your location and the "
            "location of your contact(s), please, verify and cmdUpdate your information into "
            "Pellumar My Record form: 1.Check My Record radio button on the Tool Panel. 2.Fill "
            "in or change your information. 3.Click Verify and then Update button on the Tool "
            "Panel.");
  EXPECT_EQ(Pane(2).Text(), "");
  EXPECT_TRUE(environment_.files.FileExists(program_folder_ + "/PellumarConfigDef.xml"));
}

TEST_F(StartupTest, MyRecordKeyMakesMyRecordTheRequest) {
  WriteMyRecordKey({{"", ""}});
  Start(TwoContacts());
  EXPECT_THAT(boxes_.Prompts(), ElementsAre());
  // Without My Record files, My Record is rebuilt from the key and sent.
  EXPECT_NE(DataFile("PellumarRequest.xml"), "<missing>");
  EXPECT_TRUE(control_.IsBusy());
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
  EXPECT_EQ(PartLabel("lblCF_Name").Caption(), "");
  EXPECT_EQ(Box("txtCF_Name", 0).ToolTipText(), "");
  EXPECT_EQ(PartLabel("lblCF_City").Caption(), "Later city");
  EXPECT_EQ(Box("txtCF_City", 0).ToolTipText(), "Later city tip");
  EXPECT_EQ(PartLabel("lblPhCountry").Caption(), "Phone country");
  EXPECT_EQ(Box("txtPhCountry", 0).ToolTipText(), "Phone country tip");
  EXPECT_EQ(PartLabel("lblGender").Caption(), "");  // "Gender" only in the Personal structure
  for (int type : {1, 2}) {
    ChooseAddressType(type);
    EXPECT_EQ(PartLabel("lblCF_City").Caption(), "Later city");
  }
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
    EXPECT_THAT(environment_.files.ReadWholeFile(program_folder_ + "/PellumarVer.xml").value_or(""),
                HasSubstr("<ProductVersion>PL10</ProductVersion>"));
    EXPECT_EQ(control.HoldsFormStructureReader(), c.reader_kept);
    // ACT! was not reached: nothing logged, no events, no object to let go of.
    EXPECT_FALSE(events_->IsRegistered());
    EXPECT_FALSE(environment_.files.FileExists(data_folder_ + "/Pellumar.log"));
    control.AppClosing(false);
    EXPECT_EQ(session_->DetachCount(), 0);
    // Choosing Business shows the look tables' frame caption.
    control.Form().Get<ui::Control>("OpAddress", 0).HandleClick();
    EXPECT_EQ(control.Form().Get<ui::Frame>("FrAddress", 0).Caption() == "Business Address",
              c.look_filled);
    events_.reset();
    if (c.present) RemoveStructure();
  }
}

TEST_F(StartupTest, NoOpenDatabaseStopsAfterTheApplicationObject) {
  Start(std::nullopt);
  EXPECT_THAT(boxes_.Prompts(), ElementsAre("Failed to open database"));
  EXPECT_THAT(LogLinesAfterHead(),
              ElementsAre(kConnectionLog[0], kConnectionLog[1], "Failed to open database"));
  EXPECT_FALSE(events_->IsRegistered());
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "");
  // No contact view: showing the contact fails; the application object is held and let go.
  Click("cmdContact");
  EXPECT_THAT(boxes_.Prompts(), ElementsAre("Failed to open database", kNoActObject));
  control_.AppClosing(false);
  EXPECT_EQ(session_->DetachCount(), 1);
}

TEST_F(StartupTest, ApplicationObjectThatCannotBeCreatedEndsWithABoxSayingSo) {
  Start(TwoContacts().Build(), /*publish=*/false);
  ASSERT_EQ(boxes_.Prompts().size(), 1u);
  EXPECT_THAT(boxes_.Prompts()[0], StartsWith("Pellumar could not start: "));
  EXPECT_THAT(LogLinesAfterHead(), ElementsAre(kConnectionLog[0]));
  EXPECT_FALSE(events_->IsRegistered());
  // No application object to let go of.
  control_.AppClosing(false);
  EXPECT_EQ(session_->DetachCount(), 0);
  EXPECT_EQ(boxes_.Prompts().back(), kNoActObject);
}

TEST_F(StartupTest, OtherFailuresSayWhatFailedAndThePanelThatItCannotVerify) {
  const std::string data_folder = documents_folder_ + "/Pellumar";
  // Folders named in Cyrillic, as a Russian desktop names the documents folder.
  const std::string documenty =
      "/home/ann/\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B";
  const std::string programmy =
      dir_ / "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD1\x8B";
  // clang-format off
  const struct {
    const char* name;
    const char* customer_id;       // the customer identifier setting, when not the default
    std::string documents_folder;  // the personal-documents folder, when not the test's
    std::string program_files;     // the program-files folder, when not the test's
    std::vector<StructurePart> structure;  // the form structure, when not the shipped one
    bool data_folder_is_a_file;
    std::string reason;
  } cases[] = {
      {"customer identifier not nine digits", "12345", "", "", {}, false,
       "The setting PELLUMAR_CUSTOMER_ID must hold the nine-digit customer identifier."},
      {"data folder is a file", nullptr, "", "", {}, true,
       "The data folder \"" + data_folder + "\" cannot be made: a file has its name."},
      {"no personal-documents folder", nullptr, "/nonexistent/Documents", "", {}, false,
       "The data folder \"/nonexistent/Documents/Pellumar\" cannot be made: the documents "
       "folder \"/nonexistent/Documents\" does not exist."},
      {"documents folder the code page cannot name", nullptr, documenty, "", {}, false,
       "The documents folder \"/home/ann/?????????\" has a name that the ANSI code page "
       "(Windows-1252) cannot hold: set XDG_DOCUMENTS_DIR to a folder whose name it can hold."},
      {"program-files folder the code page cannot name", nullptr, "", programmy, {}, false,
       "The program-files folder \"" + dir_.path() + "/?????????\" has a name that the ANSI "
       "code page (Windows-1252) cannot hold: set PELLUMAR_PROGRAM_FILES to a folder whose name "
       "it can hold."},
      {"structure part without caption or tool-tip", nullptr, "", "",
       {{"Name", "Name caption", "Name tip"}}, false, "Subscript out of range."},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const InstallationSettings settings = environment_.settings;
    if (c.customer_id != nullptr) SetSetting(settings::kCustomerId, c.customer_id);
    if (!c.documents_folder.empty()) {
      environment_.files.SetFolderPath(files::SpecialFolder::kPersonal, c.documents_folder);
    }
    if (!c.program_files.empty()) {
      environment_.files.SetFolderPath(files::SpecialFolder::kProgramFiles, c.program_files);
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
    // ACT! was not reached: no application object to let go of.
    boxes_.Clear();
    control.AppClosing(false);
    EXPECT_THAT(boxes_.Prompts(), ElementsAre(kNoActObject));
    if (c.data_folder_is_a_file) {
      ASSERT_TRUE(environment_.files.DeleteFile(data_folder));
    }
    environment_.settings = settings;
    environment_.files.SetFolderPath(files::SpecialFolder::kPersonal, documents_folder_);
    environment_.files.SetFolderPath(files::SpecialFolder::kProgramFiles, program_files_);
  }
}

// A documents folder whose name the code page cannot hold gives way to the one the desktop's
// rules come to next, when that one is there and can be named: a message says so once and the
// control keeps its files there. When it is not there, start-up stops as it does without one.
TEST_F(StartupTest, ADocumentsFolderTheCodePageCannotNameGivesWayToTheDesktopsFallback) {
  const std::string documenty =
      "/home/ann/\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B";
  ASSERT_TRUE(environment_.files.CreateFolder(documenty));
  environment_.files.SetFolderPath(files::SpecialFolder::kPersonal, documenty);
  const std::string cannot_hold =
      "The documents folder \"/home/ann/?????????\" has a name that the ANSI code page "
      "(Windows-1252) cannot hold";
  const std::string set_another = "set XDG_DOCUMENTS_DIR to a folder whose name it can hold.";

  environment_.files.SetFallbackFolderPath(files::SpecialFolder::kPersonal, "/home/ann/Missing");
  {
    Pellumar control{Handed()};
    control.Place(nullptr);
    EXPECT_THAT(boxes_.Prompts(),
                ElementsAre("Pellumar could not start: " + cannot_hold + ": " + set_another +
                            " Put this right, then start ACT! again."));
  }

  boxes_.Clear();
  environment_.files.SetFallbackFolderPath(files::SpecialFolder::kPersonal, documents_folder_);
  Start(TwoContacts());
  EXPECT_THAT(boxes_.Prompts(),
              ElementsAre(cannot_hold + ": Pellumar keeps its files in \"" + data_folder_ +
                          "\" instead. To keep them elsewhere, " + set_another));
  EXPECT_TRUE(control_.Form().Get<ui::Control>("cmdVerify").Enabled());
  EXPECT_NE(DataFile("Pellumar.log"), "<missing>");
  EXPECT_FALSE(environment_.files.FolderExists(documenty + "/Pellumar"));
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
