// libpellumar.so as ACT! meets it: registered by regsvr into a temporary registry, named by the
// start page of the view tab that NetLinksPellumar installs, loaded and shown by pellumar-host.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/act/contact_database.h"
#include "platform/act/contact_tab_control.h"
#include "platform/act/fields.h"
#include "platform/act/fixtures/contact_fixture.h"
#include "platform/com/creation.h"
#include "platform/com/guid.h"
#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "platform/time/clock.h"
#include "platform/ui/draw/png.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "verification-server/verification_server.h"

namespace pellumar {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::RunProgram;
namespace files = platform::files;
namespace registry = platform::registry;

constexpr char kControlClsid[] = "{8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53}";
constexpr char kSettingsClsid[] = "{25A5B1B2-8AA4-4200-9804-7C1DE56147BC}";
constexpr char kCustomerId[] = "123456789";

// Two verification service stand-ins on 127.0.0.1, the control's first and second server,
// answering the customer identifier the control is given. A scripted pause lasts at most
// `pause_limit`.
class VerificationServers {
 public:
  explicit VerificationServers(std::chrono::milliseconds pause_limit = std::chrono::seconds(30))
      : servers_{{kCustomerId, Fixtures(), pause_limit}, {kCustomerId, Fixtures(), pause_limit}} {
    for (int i = 0; i < 2; ++i) {
      servers_[i].Start();
      hosts_[i].emplace(i == 0 ? "PELLUMAR_SERVER1_HOST" : "PELLUMAR_SERVER2_HOST",
                        "127.0.0.1:" + std::to_string(servers_[i].port()));
    }
  }

  verification_server::VerificationServer& First() { return servers_[0]; }
  // The bodies of the requests the first server has answered or dropped, once there are
  // `expected` of them (or the bound of its pauses has passed).
  std::vector<std::string> FirstRequests(std::size_t expected) {
    servers_[0].Http().WaitForExchanges(expected, std::chrono::seconds(30));
    std::vector<std::string> bodies;
    for (const auto& exchange : servers_[0].Http().Exchanges()) {
      bodies.push_back(exchange.request.body);
    }
    return bodies;
  }

 private:
  static verification_server::FixtureTable Fixtures() {
    return verification_server::FixtureTable::Load(VERIFICATION_SERVER_FIXTURES);
  }

  testing_support::ScopedEnv customer_{"PELLUMAR_CUSTOMER_ID", kCustomerId};
  verification_server::VerificationServer servers_[2];
  std::optional<testing_support::ScopedEnv> hosts_[2];
};

class PellumarEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string program_folder = dir_ / "Program Files/Quenlor/Pellumar";
    ASSERT_TRUE(files::CreateFolder(program_folder));
    ASSERT_TRUE(files::CreateFolder(dir_ / "Documents"));
    std::filesystem::copy_file(START_PAGE, program_folder + "/Pellumar.htm");
    // The form structure that the control's start-up reads, and the reader it reads it with.
    for (const char* name : {"PellumarxStructure.xml", "PellumarUIML.dtd"}) {
      std::filesystem::copy_file(std::string(PELLUMAR_DATA_DIR) + "/" + name,
                                 program_folder + "/" + name);
    }
    ASSERT_EQ(RunProgram(REGSVR_PROGRAM, {FORMWEAVE_LIBRARY}).exit_code, 0);
    platform::act::fixtures::ContactFixture()
        .Named("Pellumar Panel")
        .Contacts(2, "Company")
        .BuildFile(database_);
  }

  std::string Read(const std::string& key) const {
    std::string value;
    return registry::ReadString(key, "", &value) == registry::kSuccess ? value : "<missing>";
  }

  // The host over `database` (default: the panel's contacts) playing `script`.
  testing_support::ProgramResult Host(const std::string& script, std::string database = {}) {
    const std::string script_file = dir_ / "script.txt";
    EXPECT_TRUE(files::WriteWholeFile(script_file, script));
    if (database.empty()) database = database_;
    return RunProgram(HOST_PROGRAM, {"--db", database, "--script", script_file});
  }

  // The control registered and its tab installed: the first start writes ACT!'s registry
  // values, then the installer adds the view tab.
  void InstallTab() {
    ASSERT_EQ(RunProgram(REGSVR_PROGRAM, {PELLUMAR_LIBRARY}).exit_code, 0);
    const auto first = Host("");
    ASSERT_EQ(first.exit_code, 0) << first.err;
    const auto installer = RunProgram(INSTALLER_PROGRAM, {});
    ASSERT_EQ(installer.exit_code, 0) << installer.err;
  }

  // The lines the host wrote after loading the tab: what the script printed and the message
  // boxes it met.
  static std::vector<std::string> Played(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with("ACT! database") && !line.starts_with("tab \"")) {
        lines.push_back(line);
      }
    }
    return lines;
  }

  testing_support::TempDir dir_;
  testing_support::ScopedEnv registry_{"PELLUMAR_REGISTRY", dir_ / "registry.db"};
  testing_support::ScopedEnv data_home_{"XDG_DATA_HOME", dir_ / "data"};
  testing_support::ScopedEnv home_{"HOME", dir_.path()};
  testing_support::ScopedEnv documents_{"XDG_DOCUMENTS_DIR", dir_ / "Documents"};
  testing_support::ScopedEnv program_files_{"PELLUMAR_PROGRAM_FILES", dir_ / "Program Files"};
  const std::string database_ = dir_ / "contacts.db";
};

TEST_F(PellumarEndToEndTest, RegsvrRegistersBothClassesAndTakesThemBack) {
  ASSERT_EQ(RunProgram(REGSVR_PROGRAM, {PELLUMAR_LIBRARY}).exit_code, 0);
  EXPECT_EQ(Read("HKCR\\PellumarLib.Pellumar\\CLSID"), kControlClsid);
  EXPECT_EQ(Read("HKCR\\PellumarLib.Settings\\CLSID"), kSettingsClsid);
  for (const char* clsid : {kControlClsid, kSettingsClsid}) {
    SCOPED_TRACE(clsid);
    EXPECT_TRUE(std::filesystem::equivalent(
        Read("HKCR\\CLSID\\" + std::string(clsid) + "\\InprocServer32"), PELLUMAR_LIBRARY));
  }

  ASSERT_EQ(RunProgram(REGSVR_PROGRAM, {"/u", PELLUMAR_LIBRARY}).exit_code, 0);
  EXPECT_EQ(Read("HKCR\\PellumarLib.Pellumar\\CLSID"), "<missing>");
  EXPECT_EQ(Read("HKCR\\CLSID\\" + std::string(kSettingsClsid) + "\\InprocServer32"), "<missing>");
}

TEST_F(PellumarEndToEndTest, ClassIdsCreateTheControlAndTheSettingsPage) {
  ASSERT_EQ(RunProgram(REGSVR_PROGRAM, {PELLUMAR_LIBRARY}).exit_code, 0);
  platform::time::VirtualClock clock;
  platform::ui::EventLoop loop{clock};
  namespace com = platform::com;
  using platform::act::IContactTabControl;

  const auto control =
      com::QueryInterface<IContactTabControl>(com::CreateInstance(com::MakeGuid(kControlClsid)));
  ASSERT_NE(control, nullptr);
  EXPECT_NE(control->Form().Find("cmdVerify"), nullptr);

  const auto settings = com::CreateInstance(com::MakeGuid(kSettingsClsid));
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(com::QueryInterface<IContactTabControl>(settings), nullptr);
}

TEST_F(PellumarEndToEndTest, HostShowsThePanelInTheViewTab) {
  InstallTab();

  const std::string snapshot = dir_ / "panel.png";
  const auto run = Host("next\nclick OpAddress(1)\nsnapshot " + snapshot + "\nclose\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("tab \"Pellumar\" loaded"));
  EXPECT_THAT(run.out, Not(HasSubstr("message box")));  // start-up ran to its end
  EXPECT_EQ(run.err, "");

  const auto picture = platform::ui::draw::LoadPng(snapshot);
  ASSERT_EQ(picture.Width(), 706);  // 10590 x 5535 twips
  ASSERT_EQ(picture.Height(), 369);
  const struct {
    const char* place;
    int x;
    int y;
    std::uint32_t colour;
  } spots[] = {
      {"tool panel", 680, 140, 0xA9CFCC},     {"bottom area", 600, 348, 0xA9CFCC},
      {"name box", 200, 45, 0xD5E6E0},        {"local time box", 200, 232, 0xD7E4D3},
      {"grey mirror box", 669, 27, 0xC0C0C0},
  };
  for (const auto& spot : spots) {
    EXPECT_EQ(picture.GetPixel(spot.x, spot.y), spot.colour) << spot.place;
  }
}

TEST_F(PellumarEndToEndTest, HostVerifiesAContactAndSettlesWhenTheRunHasEnded) {
  InstallTab();
  platform::act::fixtures::ContactFixture()
      .Contact(platform::act::fixtures::BusinessContact(
          "Acme", "John A Smith", "100 Main St", "Springfield", "IL", "62701", "USA", "2175550100"))
      .BuildFile(dir_ / "known.db");
  VerificationServers servers;

  // The Verify button locks the address-type switch until the run has ended.
  const auto run =
      Host("click cmdVerify\nsettle 20000\nclick OpAddress(1)\nclose\n", dir_ / "known.db");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(servers.FirstRequests(1).size(), 1u);
  const auto answer = files::ReadWholeFile(dir_ / "Documents/Pellumar/PellumarResponse.xml");
  ASSERT_TRUE(answer);
  EXPECT_THAT(*answer, HasSubstr("<City>SPRINGFIELD</City>"));
}

TEST_F(PellumarEndToEndTest, MovingActWhileAnAnswerIsOutLeavesEveryContactAsItWas) {
  InstallTab();
  const std::string database = dir_ / "known.db";
  platform::act::fixtures::ContactFixture()
      .Contact(platform::act::fixtures::BusinessContact("Lakeside Co", "Heck Darnit",
                                                        "500 Lake Shore Dr", "Chicago", "IL",
                                                        "60611", "USA", "3125550144"))
      .Contact(platform::act::fixtures::BusinessContact("Oak Co", "Mary Jones", "200 Oak Ave",
                                                        "Chicago", "IL", "60601", "USA", ""))
      .BuildFile(database);
  const auto stored = [&] {
    const auto contacts = platform::act::ContactDatabase::Open(database);
    std::vector<std::string> fields;
    for (const auto contact : contacts.Contacts()) {
      for (const auto& definition : platform::act::StandardFields()) {
        fields.push_back(contacts.ReadField(contact, definition.number));
      }
    }
    return fields;
  };
  const std::vector<std::string> before = stored();
  // The first contact's answer, which would correct its street, comes two seconds late.
  VerificationServers servers(std::chrono::seconds(2));
  servers.First().Script({verification_server::FaultKind::kPauseBeforeStatusLine});

  const auto run = Host(
      "click chkAutomaticUpdate\n"
      "click cmdVerify\n"
      "next\n"
      "settle 20000\n"
      "print rtbStatus(2)\n"
      "print txtCF_Company(0)\n"
      "print cmdVerify\n"
      "wait 3000\n"  // the late answer arrives meanwhile
      "settle 20000\n"
      "print txtCF_Company(0)\n"
      "close\n",
      database);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(Played(run.out),
              ElementsAre("rtbStatus(2): Verification stopped: ACT! moved to another contact "
                          "before the answer for Heck Darnit came, so the answer is not used.",
                          "txtCF_Company(0): Oak Co", "cmdVerify: ", "txtCF_Company(0): Oak Co"));
  EXPECT_EQ(stored(), before);
}

TEST_F(PellumarEndToEndTest, WhatActDoesWhileAnAnswerIsOutIsNeitherUndoneNorHalfApplied) {
  InstallTab();
  namespace field = platform::act::field;
  const struct {
    const char* does;           // the script's line while the answer is held back
    const char* pane;           // what status pane 2 says at once; nullptr: the answer is used
    const char* company;        // the company ACT! holds afterwards
    const char* city;           // the city ACT! holds afterwards
    const char* zip;            // the ZIP Code ACT! holds afterwards
    const char* status_starts;  // how User10 starts afterwards; "": it stays empty
  } cases[] = {
      {"edit Company = \"Renamed Inc\"",
       "rtbStatus(2): Verification stopped: Company changed in ACT! before the answer for John A "
       "Smith came, so the answer is not used.",
       "Renamed Inc", "Springfield", "62701", ""},
      {"edit City = Evanston",
       "rtbStatus(2): Verification stopped: City changed in ACT! before the answer for John A "
       "Smith came, so the answer is not used.",
       "Acme", "Evanston", "62701", ""},
      // ACT! shows the same contact again, or a field the answer does not concern changed: the
      // answer is used whole.
      {"view Groups", nullptr, "Acme", "SPRINGFIELD", "62701-1304", "AC|"},
      {"edit LastResults = Called", nullptr, "Acme", "SPRINGFIELD", "62701-1304", "AC|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.does);
    const std::string database = dir_ / "known.db";
    std::filesystem::remove(database);
    platform::act::fixtures::ContactFixture()
        .Contact(platform::act::fixtures::BusinessContact("Acme", "John A Smith", "100 Main St",
                                                          "Springfield", "IL", "62701", "USA",
                                                          "2175550100"))
        .BuildFile(database);
    // The answer, which corrects the street, the city and the ZIP Code, comes two seconds late.
    VerificationServers servers(std::chrono::seconds(2));
    servers.First().Script({verification_server::FaultKind::kPauseBeforeStatusLine});

    // The late answer arrives during the wait.
    const auto run = Host("click chkAutomaticUpdate\nclick cmdVerify\n" + std::string(c.does) +
                              "\nprint rtbStatus(2)\nwait 3000\nsettle 20000\nclose\n",
                          database);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    if (c.pane != nullptr) {
      EXPECT_THAT(Played(run.out), ElementsAre(c.pane));
    }
    const auto contacts = platform::act::ContactDatabase::Open(database);
    const auto acme = contacts.Contacts().front();
    EXPECT_EQ(contacts.ReadField(acme, field::kCompany), c.company);
    EXPECT_EQ(contacts.ReadField(acme, field::kCity), c.city);
    EXPECT_EQ(contacts.ReadField(acme, field::kZip), c.zip);
    const std::string status = contacts.ReadField(acme, field::kUser10);
    if (*c.status_starts == '\0') {
      EXPECT_EQ(status, "");
    } else {
      EXPECT_TRUE(status.starts_with(c.status_starts)) << status;
    }
  }
}

TEST_F(PellumarEndToEndTest, ABatchAfterOneThatEndedTheLookupVerifiesTheShownContact) {
  InstallTab();
  const std::string database = dir_ / "known.db";
  platform::act::fixtures::ContactFixture contacts;
  for (int i = 1; i <= 12; ++i) {
    contacts.Contact(platform::act::fixtures::BusinessContact(
        "Acme " + std::to_string(i), "John A Smith", "100 Main St", "Springfield", "IL", "62701",
        "USA", "2175550100"));
  }
  contacts.BuildFile(database);
  VerificationServers servers;

  const auto run = Host(
      "goto C000010\n"
      "click chkBatch\n"
      "click txtRecordsNumber\n"
      "key \"{End}+{Home}5\"\n"
      "click cmdVerify\n"
      "settle 20000\n"
      "click txtRecordsNumber\n"
      "key \"{End}+{Home}2\"\n"
      "click cmdVerify\n"
      "settle 20000\n"
      "print txtCF_Company(0)\n"
      "close\n",
      database);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(Played(run.out), ElementsAre("txtCF_Company(0): Acme 12"));
  const std::vector<std::string> requests = servers.FirstRequests(4);
  ASSERT_EQ(requests.size(), 4u);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const int contact = i < 3 ? 10 + static_cast<int>(i) : 12;
    EXPECT_THAT(requests[i], HasSubstr("<Company>Acme " + std::to_string(contact) + "</Company>"));
  }
}

TEST_F(PellumarEndToEndTest, AboutAndFeedbackOpenTheirButtonsWorkAndTheyClose) {
  InstallTab();
  const std::string about = dir_ / "about.png";
  const auto run = Host(
      "click cmdAboutUs\n"
      "print\n"
      "snapshot " +
      about +
      "\n"
      "click btnTechSupport\n"
      "print FrBrowser\n"
      "print WebBrowser1\n"
      "click chOKBrowser\n"
      "print FrBrowser\n"
      "click btnSysInfo\n"  // no system-information tool here: a message box says so
      "print\n"
      "key ~\n"
      "click btnOK\n"
      "print\n"
      "print cmdAboutUs\n"
      "click cmdFeedback\n"
      "print\n"
      "print WebBrowser1\n"
      "click imgTitleClose\n"
      "print\n"
      "close\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(
      Played(run.out),
      ElementsAre("window: \"About Pellumar\"", "FrBrowser: Tech Support",
                  "WebBrowser1: www.quenlor.com/Brevatto_support/Pellumar/",
                  "FrBrowser: Tech Support (hidden)",
                  "message box: System Information Is Unavailable At This Time",
                  "window: \"Pellumar\" (message box \"System Information Is Unavailable At "
                  "This Time\")",
                  "window: \"Pellumar\"",
                  "cmdAboutUs: ", "window: \"Your Feedback Is Appreciated!\"",
                  "WebBrowser1: www.quenlor.com/Survey.php?", "window: \"Pellumar\""));
  // The snapshot is of the box, not of the panel behind it.
  const auto picture = platform::ui::draw::LoadPng(about);
  EXPECT_EQ(picture.Width(), 642);
  EXPECT_EQ(picture.Height(), 510);
}

TEST_F(PellumarEndToEndTest, EachPageAndItsControlsTheChoosersAndSaveWork) {
  InstallTab();
  // Save sends My Record to the service, here to no server at all.
  testing_support::ScopedEnv server1{"PELLUMAR_SERVER1_HOST", "127.0.0.1:1"};
  testing_support::ScopedEnv server2{"PELLUMAR_SERVER2_HOST", "127.0.0.1:1"};
  const auto run = Host(
      "tab SSTab3 \"Geo-Demographic Codes\"\n"
      "print SSTab3\n"
      "print txtCityAbbreviation(0)\n"
      "tab SSTab3 0\n"
      "print txtCityAbbreviation(0)\n"
      "select ComboLookupType(0) \"incorrect\"\n"
      "print ComboLookupType(0)\n"
      "print txtLookupType(0)\n"
      "tab SSTab3 2\n"
      "print SSTab3\n"
      "select ComboActStatusField(0) \"User12\"\n"
      "print ComboActStatusField(0)\n"
      "print txtComboActStatusField(0)\n"
      "select ComboActStatusField(1) 0\n"
      "print txtComboActStatusField(1)\n"
      "click cmdSaveStatus\n"
      "print SSTab3\n"  // the panel waits for the exchange Save started
      "close\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(Played(run.out),
              ElementsAre("SSTab3: Geo-Demographic Codes", "txtCityAbbreviation(0): _",
                          "txtCityAbbreviation(0): _ (hidden)", "ComboLookupType(0): INCORRECT",
                          "txtLookupType(0): E|", "SSTab3: Advanced",
                          "ComboActStatusField(0): User12", "txtComboActStatusField(0): 61",
                          "txtComboActStatusField(1): 28", "SSTab3: Advanced (disabled)"));
}

TEST_F(PellumarEndToEndTest, AWriteBackSurvivesARestartOfTheHost) {
  InstallTab();
  auto run = Host(
      "click txtCF_City(0)\n"
      "key \"{End}+{Home}Bergen\"\n"
      "click cmdUpdate\n"
      "close\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  run = Host("print txtCF_City(0)\nclose\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(Played(run.out), ElementsAre("txtCF_City(0): Bergen"));
  const auto database = platform::act::ContactDatabase::Open(database_);
  EXPECT_EQ(database.ReadField(database.Contacts().front(), platform::act::field::kCity), "Bergen");
}

TEST_F(PellumarEndToEndTest, ToolTipsShowAfterTheHoverDelay) {
  InstallTab();
  const std::string before = dir_ / "before.png";
  const std::string after = dir_ / "after.png";
  const auto run = Host("hover chkBatch\nadvance 400\nsnapshot " + before +
                        "\nadvance 100\nsnapshot " + after + "\nclose\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto tip_pixels = [](const std::string& path) {
    const auto picture = platform::ui::draw::LoadPng(path);
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        count += picture.GetPixel(x, y) == platform::ui::draw::Rgb(255, 255, 225);
      }
    }
    return count;
  };
  EXPECT_EQ(tip_pixels(before), 0);
  EXPECT_GT(tip_pixels(after), 500);  // a box under the check box, in the tips' colour
}

// The demo's contacts against the stand-in's fixture data: the first one a user sees verifies
// clean, with what the service adds to it.
TEST_F(PellumarEndToEndTest, TheDemosFirstContactVerifiesCleanWithWhatTheServiceAdds) {
  InstallTab();
  VerificationServers servers;
  const std::string script = dir_ / "demo.txt";
  ASSERT_TRUE(files::WriteWholeFile(script,
                                    "print txtCF_City(0)\n"
                                    "click cmdVerify\n"
                                    "settle 20000\n"
                                    "print rtbStatusType(1)\n"
                                    "print txtAddressCountyNameFIPS(0)\n"
                                    "print txtTimeZone(0)\n"
                                    "print txtPhCity(0)\n"
                                    "print txtGender(0)\n"
                                    "close\n"));
  const auto run =
      RunProgram(HOST_PROGRAM, {"--db", dir_ / "demo.db", "--seed",
                                PELLUMAR_DATA_DIR "/demo-contacts.seed", "--script", script});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(Played(run.out),
              ElementsAre(HasSubstr("made the contact database"), "txtCF_City(0): Long Beach",
                          "rtbStatusType(1):  | ADDRESS_CORRECT (hidden)",
                          "txtAddressCountyNameFIPS(0): LOS ANGELES", "txtTimeZone(0): Pacific",
                          "txtPhCity(0): LONG BEACH", "txtGender(0): Unknown"));
}

// The files of the data folder that a user has made private stay private when a verification
// replaces them.
TEST_F(PellumarEndToEndTest, FilesAVerificationReplacesKeepTheirMode) {
  InstallTab();
  const std::string database = dir_ / "known.db";
  platform::act::fixtures::ContactFixture()
      .Contact(platform::act::fixtures::BusinessContact(
          "Acme", "John A Smith", "100 Main St", "Springfield", "IL", "62701", "USA", "2175550100"))
      .BuildFile(database);
  VerificationServers servers;
  const std::string verify = "click cmdVerify\nsettle 20000\nclose\n";
  ASSERT_EQ(Host(verify, database).exit_code, 0);
  const std::string data_folder = dir_ / "Documents/Pellumar";
  for (const auto& file : std::filesystem::directory_iterator(data_folder)) {
    ASSERT_EQ(::chmod(file.path().c_str(), 0600), 0);
  }

  const auto run = Host(verify, database);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(servers.FirstRequests(2).size(), 2u);
  for (const char* name :
       {"PellumarRequest.xml", "PellumarResponse.xml", "PellumarxmlURL.xml", "Pellumar.log"}) {
    struct stat status {};
    ASSERT_EQ(::stat((data_folder + "/" + name).c_str(), &status), 0) << name;
    EXPECT_EQ(status.st_mode & 0777, 0600u)
        << name << " has mode " << std::oct << (status.st_mode & 0777);
  }
}

// A program folder whose name holds a character of the code page beyond ASCII: the control
// reads its form structure there and starts.
TEST_F(PellumarEndToEndTest, AProgramFolderNamedWithAnAccentedLetterStartsTheControl) {
  const std::string program_files = dir_ / "Programmes caf\xC3\xA9";
  std::filesystem::copy(dir_ / "Program Files", program_files,
                        std::filesystem::copy_options::recursive);
  testing_support::ScopedEnv accented{"PELLUMAR_PROGRAM_FILES", program_files};
  InstallTab();

  const auto run = Host("print lblCF_City(0)\nclose\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("tab \"Pellumar\" loaded"));
  EXPECT_THAT(Played(run.out), ElementsAre("lblCF_City(0): City"));
}

// A documents folder the data folder cannot be made in: start-up says why, in the system's words.
TEST_F(PellumarEndToEndTest, StartUpNamesWhyTheDataFolderCannotBeMade) {
  InstallTab();
  const std::string documents = "/sys/kernel";  // there, but no folder can be made in it
  const std::string data_folder = documents + "/Pellumar";
  ASSERT_NE(::mkdir(data_folder.c_str(), 0755), 0);
  const std::string why = std::strerror(errno);
  testing_support::ScopedEnv unwritable{"XDG_DOCUMENTS_DIR", documents};
  const auto run = Host("close\n");
  EXPECT_THAT(run.out, HasSubstr("message box: Pellumar could not start: The data folder \"" +
                                 data_folder + "\" cannot be made: " + why + "."));
}

// A folder in the server list's place: one message names the file, and once it is answered the
// control starts with the first server. A command that needs the control before that is told so.
TEST_F(PellumarEndToEndTest, AServerListThatIsAFolderIsSaidOnceAndTheControlStarts) {
  InstallTab();
  const std::string list = dir_ / "Documents/Pellumar/PellumarxmlURL.xml";
  files::DeleteFile(list);  // written by the first start
  ASSERT_TRUE(files::CreateFolder(list));
  const std::string said = "message box: The server list \"" + list +
                           "\" cannot be written: a folder has its name. Pellumar starts with the "
                           "first server.";

  const auto unanswered = Host("settle 1000\n");
  EXPECT_EQ(unanswered.exit_code, 1);
  EXPECT_THAT(unanswered.err,
              HasSubstr("script line 1: the control of the tab \"Pellumar\" is still starting: "
                        "answer the message box it shows first; the script stopped while the "
                        "window \"Pellumar\" (message box \"The server list"));

  const auto answered = Host("key {Enter}\nsettle 1000\nprint txtCF_Name(0)\nclose\n");
  EXPECT_EQ(answered.exit_code, 0) << answered.err;
  EXPECT_THAT(Played(answered.out), ElementsAre(said, HasSubstr("txtCF_Name(0): ")));
}

// A documents folder named as a Russian desktop names it, which the code page cannot hold: the
// control keeps its files in Documents of the home folder while that is there, saying so, and
// otherwise cannot start; each message names the folder, why and what to do.
TEST_F(PellumarEndToEndTest, ADocumentsFolderTheCodePageCannotNameIsSaidWithTheWayOn) {
  InstallTab();
  const std::string documenty =
      dir_ / "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B";
  testing_support::ScopedEnv russian{"XDG_DOCUMENTS_DIR", documenty};
  const std::string cannot_hold = "The documents folder \"" + dir_.path() +
                                  "/?????????\" has a name that the ANSI code page "
                                  "(Windows-1252) cannot hold: ";
  const std::string set_another = "set XDG_DOCUMENTS_DIR to a folder whose name it can hold.";

  const auto kept = Host("key {Enter}\nprint txtCF_Name(0)\nclose\n");
  EXPECT_EQ(kept.exit_code, 0) << kept.err;
  EXPECT_THAT(Played(kept.out),
              ElementsAre("message box: " + cannot_hold + "Pellumar keeps its files in \"" +
                              (dir_ / "Documents/Pellumar") +
                              "\" instead. To keep them elsewhere, " + set_another,
                          HasSubstr("txtCF_Name(0): ")));
  EXPECT_TRUE(files::FileExists(dir_ / "Documents/Pellumar/Pellumar.log"));
  EXPECT_FALSE(files::FolderExists(documenty + "/Pellumar"));

  std::filesystem::remove_all(dir_ / "Documents");
  const auto stopped = Host("key {Enter}\nclose\n");
  EXPECT_EQ(stopped.exit_code, 0) << stopped.err;
  EXPECT_THAT(Played(stopped.out),
              ElementsAre("message box: Pellumar could not start: " + cannot_hold + set_another +
                          " Put this right, then start ACT! again."));
}

TEST_F(PellumarEndToEndTest, AScriptEndingInAModalWindowClosesItAndSaysSo) {
  InstallTab();
  const auto run = Host("click cmdAboutUs\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(run.err, HasSubstr("the script ended while the window \"About Pellumar\" was "
                                 "open: the host closed it"));
}

}  // namespace
}  // namespace pellumar
