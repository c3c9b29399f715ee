// pellumar-host as the user runs it: the real NetLinksPellumar writes the view-tab file, the host
// loads the test control from the start page it names and plays a command script.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/test_control/test_tab_control.h"
#include "platform/act/contact_database.h"
#include "platform/act/fixtures/contact_fixture.h"
#include "platform/com/server.h"
#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "support/command_line_runs.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace pellumar::host {
namespace {

using platform::act::field::kCity;
using platform::act::field::kCompany;
using ::testing::HasSubstr;
using ::testing::Not;
namespace files = platform::files;

constexpr auto kPatience = std::chrono::seconds(30);

// Whether `host` writes `text` to its output before patience runs out.
bool Prints(const testing_support::RunningProgram& host, const std::string& text) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (host.OutSoFar().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > give_up) {
      ADD_FAILURE() << "the host did not print \"" << text << "\"; it printed:\n"
                    << host.OutSoFar();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A named pipe that the test writes a script into, a piece at a time, while the host reads it.
class Fifo {
 public:
  explicit Fifo(std::string path) : path_(std::move(path)) {
    EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
    // A host that ended early fails the test, not the test program.
    std::signal(SIGPIPE, SIG_IGN);
  }
  ~Fifo() {
    if (fd_ >= 0) close(fd_);
  }
  operator std::string() const { return path_; }

  // Opens the pipe for writing once the host has opened it for reading.
  void OpenWhenRead() {
    const auto give_up = std::chrono::steady_clock::now() + kPatience;
    while ((fd_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
      ASSERT_EQ(errno, ENXIO) << std::strerror(errno);
      ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "the host never read the script";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(fcntl(fd_, F_SETFL, 0), 0);
  }

  void Send(std::string_view lines) {
    EXPECT_EQ(write(fd_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }

 private:
  std::string path_;
  int fd_ = -1;
};

class HostEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto library = platform::com::ServerLibrary::Load(TEST_TAB_CONTROL);
    const auto register_server = reinterpret_cast<platform::com::DllRegisterServerFn*>(
        library.EntryPoint(platform::com::kDllRegisterServer));
    ASSERT_NE(register_server, nullptr);
    ASSERT_EQ(register_server(), platform::com::kOk);
    ASSERT_TRUE(files::CreateFolder(dir_ / "Program Files/Quenlor/Pellumar"));
    WriteStartPage(test_control::kClsidTestTabControl);
    platform::act::fixtures::ContactFixture()
        .Named("End to End")
        .Contacts(3, "Company")
        .BuildFile(database_);
  }

  // The start page at the place the installer names, hosting the control `clsid`.
  void WriteStartPage(const platform::com::Guid& clsid) {
    ASSERT_TRUE(files::WriteWholeFile(
        dir_ / "Program Files/Quenlor/Pellumar/Pellumar.htm",
        "<html><body><object id=Pellumar1 classid=\"clsid:" + platform::com::ToString(clsid) +
            "\"></object></body></html>"));
  }

  testing_support::ProgramResult Host(const std::string& script) {
    const std::string script_file = dir_ / "script.txt";
    EXPECT_TRUE(files::WriteWholeFile(script_file, script));
    return testing_support::RunProgram(HOST_PROGRAM, {"--db", database_, "--script", script_file});
  }

  // The first start writes ACT!'s registry values; then the installer adds the tab.
  void InstallTab() {
    const auto first = Host("");
    ASSERT_EQ(first.exit_code, 0) << first.err;
    std::string folder;
    ASSERT_EQ(platform::registry::ReadString("HKCU\\Software\\Symantec\\ACT!", "NetLinks File Type",
                                             &folder),
              platform::registry::kSuccess);
    EXPECT_EQ(folder, dir_ / "data/pellumar/ACT/NetLinks");
    const auto installer = testing_support::RunProgram(INSTALLER_PROGRAM, {});
    ASSERT_EQ(installer.exit_code, 0) << installer.err;
    ASSERT_TRUE(files::FileExists(folder + "/0050Pellumar.ctl"));
  }

  std::string Field(int contact, platform::act::FieldNumber field) const {
    const auto database = platform::act::ContactDatabase::Open(database_);
    return database.ReadField(database.Contacts().at(contact), field);
  }

  testing_support::TempDir dir_;
  testing_support::ScopedEnv registry_{"PELLUMAR_REGISTRY", dir_ / "registry.db"};
  testing_support::ScopedEnv data_home_{"XDG_DATA_HOME", dir_ / "data"};
  testing_support::ScopedEnv home_{"HOME", dir_.path()};
  testing_support::ScopedEnv documents_{"XDG_DOCUMENTS_DIR", dir_ / "Documents"};
  testing_support::ScopedEnv program_files_{"PELLUMAR_PROGRAM_FILES", dir_ / "Program Files"};
  const std::string database_ = dir_ / "contacts.db";
};

TEST_F(HostEndToEndTest, ScriptDrivesTheControlLoadedThroughTheViewTab) {
  InstallTab();
  const std::string snapshot = dir_ / "tab.png";
  const auto run = Host(
      "next\n"              // the user's move: 14 then 13
      "click cmdNext\n"     // the control's own move: 14 only
      "edit City = Oslo\n"  // 21
      "view Groups\n"       // 11
      "type txtNote \"typed by the script\"\n"
      "advance 1000\n"  // two ticks of the control's timer
      "click cmdSave\n"
      "snapshot " +
      snapshot +
      "\n"
      "close\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("ACT! database \"End to End\", 3 contacts"));
  EXPECT_THAT(run.out, HasSubstr("tab \"Pellumar\" loaded"));
  EXPECT_EQ(Field(2, kCity), "Oslo");
  EXPECT_EQ(Field(2, test_control::kNoteField), "typed by the script");
  // Saving the note was itself a write (21) before the events were written down.
  EXPECT_EQ(Field(2, test_control::kEventsField), "14;13;14;21;11;21;");
  EXPECT_EQ(Field(2, test_control::kTicksField), "2");
  EXPECT_EQ(Field(0, kCity), "");
  const auto png = files::ReadWholeFile(snapshot);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->substr(0, 4), "\x89PNG");
  EXPECT_TRUE(files::FolderExists(dir_ / "Documents"));  // made as a desktop would have it
}

TEST_F(HostEndToEndTest, DblclickSelectsTheWordUnderThePointerOfABox) {
  InstallTab();
  // The long word lies under the middle of the box, where the script's double click lands.
  const auto run = Host(
      "type txtNote \"ab Loooooooooooooooooooooooooooooooong cd\"\n"
      "dblclick txtNote\n"
      "key X\n"  // typed over the word and its blank
      "click cmdSave\n"
      "close\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Field(0, test_control::kNoteField), "ab Xcd");
}

TEST_F(HostEndToEndTest, SettleRunsTheTimersUntilTheControlIsNoLongerBusy) {
  InstallTab();
  const auto settled = Host("click cmdWork\nsettle 10000\nclick cmdSave\nclose\n");
  ASSERT_EQ(settled.exit_code, 0) << settled.err;
  EXPECT_EQ(Field(0, test_control::kTicksField), "2");  // the work's two ticks, no more

  const auto bounded = Host("click cmdWork\nsettle 100\n");
  EXPECT_EQ(bounded.exit_code, 1);
  EXPECT_THAT(bounded.err, HasSubstr("script line 2: the control is still busy after 100 ms"));
}

TEST_F(HostEndToEndTest, FailuresNameTheirCause) {
  InstallTab();
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"next\nclick cmdNowhere\n",
       "script line 2: the window \"TestTab\" has no control \"cmdNowhere\""},
      {"goto C999999\n", "script line 1: No contact of the current lookup has the record"},
      {"edit Zip = 12345678901234567890123456789012345\n", "\"Zip\""},
      {"close\nnext\n", "script line 2: ACT! has closed"},
      {"fly away\n", "script line 1: unknown command \"fly\""},
  };
  for (const auto& c : cases) {
    const auto run = Host(c.script);
    EXPECT_EQ(run.exit_code, 1) << c.script;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.script;
  }
  EXPECT_EQ(Field(0, kCompany), "Company 1");  // nothing else was written
}

TEST_F(HostEndToEndTest, TabWhoseControlCannotBeCreatedIsReportedAndSkipped) {
  InstallTab();
  WriteStartPage(platform::com::MakeGuid("{00000000-1111-2222-3333-444444444444}"));
  const auto run = Host("next\n");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("tab \"Pellumar\""));
  EXPECT_THAT(run.err, HasSubstr("{00000000-1111-2222-3333-444444444444}"));
  const auto click = Host("click cmdSave\n");
  EXPECT_THAT(click.err, HasSubstr("script line 1: no contact tab holds a control for this user: "
                                   "the tab \"Pellumar\" cannot load its control: "));
}

// A user of the machine who was not set up (no tab file, or a tab whose control is not
// registered for them) is told so, and which command sets them up, by every command that needs
// the control.
TEST_F(HostEndToEndTest, UserWithoutTheControlIsToldHowToSetUp) {
  const std::string setup =
      " Run pellumar-user-setup to register the Pellumar control and add its tab for this user.";
  for (const char* command : {"settle 1000", "click cmdVerify", "dblclick List1", "hover cmdVerify",
                              "wheel List1 -1", "type txtZip 1", "key {Tab}", "select List1 0",
                              "tab SSTab3 0", "print cmdVerify", "print", "snapshot panel.png"}) {
    const auto no_tab = Host("next\n" + std::string(command) + "\n");
    EXPECT_EQ(no_tab.exit_code, 1) << command;
    EXPECT_THAT(no_tab.err, HasSubstr("script line 2: no contact tab holds a control for this "
                                      "user: ACT!'s view-tab folder \"" +
                                      dir_ / "data/pellumar/ACT/NetLinks" +
                                      "\" has no contact tab file." + setup + "\n"))
        << command;
  }

  InstallTab();
  const auto library = platform::com::ServerLibrary::Load(TEST_TAB_CONTROL);
  const auto unregister_server = reinterpret_cast<platform::com::DllUnregisterServerFn*>(
      library.EntryPoint(platform::com::kDllUnregisterServer));
  ASSERT_NE(unregister_server, nullptr);
  ASSERT_EQ(unregister_server(), platform::com::kOk);
  const std::string clsid = platform::com::ToString(test_control::kClsidTestTabControl);
  const auto unregistered = Host("settle 1000\n");
  EXPECT_EQ(unregistered.exit_code, 1);
  EXPECT_THAT(unregistered.err,
              HasSubstr("script line 1: no contact tab holds a control for this user: the tab "
                        "\"Pellumar\" cannot load its control: Class " +
                        clsid + " is not registered"));
  EXPECT_THAT(unregistered.err, HasSubstr("; run regsvr on its library." + setup + "\n"));
}

// A control that asks the user while it starts is answered by the script like any window; a
// command that needs the control meanwhile says to answer first.
TEST_F(HostEndToEndTest, ControlThatAsksAtStartIsAnsweredFirst) {
  InstallTab();
  std::filesystem::remove(database_);
  platform::act::fixtures::ContactFixture()
      .Contact({{kCompany, test_control::kAskAtStart}})
      .BuildFile(database_);
  const auto answered = Host("print lblPrompt\nclick cmdOK\nprint txtCompany\n");
  EXPECT_EQ(answered.exit_code, 0) << answered.err;
  EXPECT_THAT(answered.out, HasSubstr("message box: Go on?\nlblPrompt: Go on?\n"));
  EXPECT_THAT(answered.out, HasSubstr("txtCompany: Ask at start\n"));

  const auto settled = Host("settle 1000\n");
  EXPECT_EQ(settled.exit_code, 1);
  EXPECT_THAT(
      settled.err,
      HasSubstr("script line 1: the control of the tab \"Pellumar\" is still starting: "
                "answer the message box it shows first; the script stopped while the "
                "window \"Pellumar\" (message box \"Go on?\") was open: the host closed it\n"));
}

TEST_F(HostEndToEndTest, DemoDatabaseComesFromTheSeed) {
  const std::string script = dir_ / "demo.txt";
  ASSERT_TRUE(files::WriteWholeFile(script, "goto C000012\nedit Phone = 555-0100\nclose\n"));
  const auto run =
      testing_support::RunProgram(HOST_PROGRAM, {"--seed", DEMO_SEED, "--script", script});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("ACT! database \"Pellumar Demo\""));
  EXPECT_FALSE(files::FileExists(dir_ / "data/pellumar/ACT/contacts.db"));  // in memory only
}

TEST_F(HostEndToEndTest, EditsPersistInTheDatabaseFileAcrossStarts) {
  const std::string script = dir_ / "edit.txt";
  const auto host = [&](const std::string& commands, std::vector<std::string> options) {
    EXPECT_TRUE(files::WriteWholeFile(script, commands));
    options.insert(options.end(), {"--script", script});
    return testing_support::RunProgram(HOST_PROGRAM, options);
  };
  // Without options: the user's own database (made here from the demo seed as the first start
  // makes it from the installed one).
  const std::string own = dir_ / "data/pellumar/ACT/contacts.db";
  auto run = host("close\n", {"--seed", DEMO_SEED, "--db", own});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("made the contact database \"" + own + "\""));
  run = host("goto C000012\nedit City = Bergen\nclose\n", {});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("ACT! database \"Pellumar Demo\""));
  run = host("close\n", {});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.out, Not(HasSubstr("made the contact database")));
  {
    const auto database = platform::act::ContactDatabase::Open(own);
    EXPECT_EQ(database.ReadField(*database.FindRecord("C000012"), kCity), "Bergen");
  }

  // --seed with --db makes the file once and never replaces it.
  const std::string made = dir_ / "made/contacts.db";
  run = host("goto C000001\nedit City = Lima\nclose\n", {"--seed", DEMO_SEED, "--db", made});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  run = host("close\n", {"--seed", DEMO_SEED, "--db", made});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  {
    const auto database = platform::act::ContactDatabase::Open(made);
    EXPECT_EQ(database.ReadField(*database.FindRecord("C000001"), kCity), "Lima");
  }

  // --db alone opens only what exists.
  run = host("close\n", {"--db", dir_ / "missing.db"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(run.err, HasSubstr("does not exist"));
}

// --help shows the usage; a wrong command line exits 2, naming what is wrong, then showing the
// usage; a job that fails (a file that cannot be read, a failed script, no display) exits 1.
TEST_F(HostEndToEndTest, CommandLineExitsAsItsUsageSays) {
  const std::string script = dir_ / "close.txt";
  ASSERT_TRUE(files::WriteWholeFile(script, "close\n"));
  testing_support::ScopedEnv no_display("DISPLAY", std::nullopt);
  testing_support::ExpectRuns(
      HOST_PROGRAM,
      {
          {{"--help"}, 0, "usage: pellumar-host [--db FILE]", ""},
          {{"-h"}, 0, "usage: pellumar-host [--db FILE]", ""},
          {{"--db", database_, "--help"}, 0, "usage: pellumar-host", ""},
          testing_support::VersionRun("pellumar-host"),
          {{"--db", database_, "--script", "/dev/null"}, 0, "ACT! database \"End to End\"", ""},
          {{"--db", database_, "--script", "/dev/stdin"}, 0, "ACT! database", ""},
          {{"--db", database_, "--script", "-"}, 0, "ACT! database", ""},
          {{"--db", database_}, 0, "ACT! database", ""},  // the empty standard input
          {{"--bogus"}, 2, "", "pellumar-host: unknown option --bogus\nusage: pellumar-host"},
          {{"-x", "--db", database_}, 2, "", "pellumar-host: unknown option -x\n"},
          {{"--db", database_, "stray"}, 2, "", "pellumar-host: unexpected argument stray\n"},
          {{"--db"}, 2, "", "pellumar-host: --db needs a file name\nusage:"},
          {{"--seed", ""}, 2, "", "pellumar-host: --seed needs a file name\n"},
          {{"--script", script, "--window"}, 2, "", "pellumar-host: --window takes no script"},
          {{"--db", database_, "--script", dir_ / "none.txt"},
           1,
           "",
           ("pellumar-host: the script \"" + dir_ / "none.txt" +
            "\" cannot be read: No such file or directory\n")},
          {{"--db", database_, "--script", dir_.path()}, 1, "", "cannot be read: Is a directory\n"},
          {{"--db", database_, "--script", "/dev/zero"},
           1,
           "",
           "pellumar-host: script line 1: longer than 4096 bytes\n"},
          {{"--db", dir_ / "none.db", "--script", script}, 1, "", "does not exist"},
          {{"--seed", dir_ / "none.seed", "--script", script},
           1,
           "",
           "pellumar-host: The seed file \"" + dir_ / "none.seed" +
               "\" cannot be read: No such file or directory.\n"},
          // Whatever stands at the database's path, and names shown as they are.
          {{"--db", "/dev/zero", "--script", script},
           1,
           "",
           "pellumar-host: The contact database \"/dev/zero\" is not a regular file.\n"},
          {{"--db", "/dev/zero", "--seed", DEMO_SEED, "--script", script},
           1,
           "",
           "pellumar-host: The contact database \"/dev/zero\" is not a regular file.\n"},
          {{"--db", dir_ / "caf\xC3\xA9.db", "--script", script},
           1,
           "",
           "pellumar-host: The contact database \"" + dir_.path() +
               "/caf\xC3\xA9.db\" does not exist.\n"},
          {{"--db", dir_ / "caf\xE9.db", "--script", script},
           1,
           "",
           "pellumar-host: The contact database \"" + dir_.path() +
               "/caf\\xE9.db\" does not exist.\n"},
          {{"--db", script + "/contacts.db", "--seed", DEMO_SEED, "--script", script},
           1,
           "",
           "pellumar-host: The folder \"" + script +
               "\" of the contact database cannot be made: Not a directory.\n"},
          {{"--db", database_, "--window"}, 1, "", "pellumar-host: no X display is set"},
      });
}

// The host plays each command as its line arrives, and what it prints reaches its output as it
// prints it: a user at a pipe sees each answer before typing the next command, and a line that
// is no command stops the script there.
TEST_F(HostEndToEndTest, ScriptRunsEachLineAsItArrives) {
  InstallTab();
  Fifo commands(dir_ / "commands");
  testing_support::RunningProgram host(HOST_PROGRAM, {"--db", database_, "--script", commands});
  commands.OpenWhenRead();
  EXPECT_TRUE(Prints(host, "tab \"Pellumar\" loaded"));
  commands.Send("edit City = Piped\nprint txtCompany\n");
  EXPECT_TRUE(Prints(host, "txtCompany: Company 1\n"));
  commands.Send("next\nprint txtCompany\n");
  EXPECT_TRUE(Prints(host, "txtCompany: Company 2\n"));
  commands.Send("fly away\n");
  if (HasFailure()) host.Terminate();
  const auto run = host.Wait();  // the pipe still open
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_THAT(run.err, HasSubstr("script line 5: unknown command \"fly\""));
  EXPECT_EQ(Field(0, kCity), "Piped");
}

// What the host printed stays in its output when the user stops it with Ctrl+C.
TEST_F(HostEndToEndTest, OutputSurvivesAnInterrupt) {
  InstallTab();
  Fifo commands(dir_ / "commands");
  testing_support::RunningProgram host(HOST_PROGRAM, {"--db", database_, "--script", commands});
  commands.OpenWhenRead();
  commands.Send("print txtCompany\n");
  EXPECT_TRUE(Prints(host, "txtCompany: Company 1\n"));
  ASSERT_EQ(kill(host.Pid(), SIGINT), 0);
  const auto run = host.Wait();
  EXPECT_THAT(run.out, HasSubstr("ACT! database \"End to End\", 3 contacts\n"
                                 "tab \"Pellumar\" loaded"));
  EXPECT_THAT(run.out, HasSubstr("txtCompany: Company 1\n"));
}

}  // namespace
}  // namespace pellumar::host
