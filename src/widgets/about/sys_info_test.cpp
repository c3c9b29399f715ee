// The About box's system-information lookup: GetKeyValue on the registry and StartSysInfo's
// choice of the program to start.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/launch.h"
#include "platform/registry/registry.h"
#include "platform/time/clock.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"
#include "support/memory_environment.h"
#include "support/runtime_errors.h"
#include "widgets/about/frm_main.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace registry = platform::registry;
using platform::files::RecordingLauncher;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::ErrorOf;
using Kind = RecordingLauncher::Start::Kind;

// Both keys live under HKLM; StartSysInfo reads PATH from the first and MSINFO from the second.
constexpr const char* kMsInfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kLocation = "SOFTWARE\\Microsoft\\Shared Tools Location";

// No NUL is added here, so a test controls exactly which bytes are stored.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class SysInfoTest : public ::testing::Test {
 protected:
  // Stores a value under HKLM.
  void Store(const char* key, const char* name, registry::ValueType type,
             const std::vector<std::uint8_t>& data) {
    registry::HKey handle{};
    // CreateKey also opens an existing key, so storing again overwrites the same value.
    ASSERT_EQ(registry_.CreateKey(registry::kLocalMachine, key, registry::kAllAccess, &handle),
              registry::kSuccess);
    EXPECT_EQ(registry_.SetValue(handle, name, type, data), registry::kSuccess);
    registry_.CloseKey(handle);
  }
  void StoreText(const char* key, const char* name, const std::string& text) {
    // This stores the text with a single trailing NUL, as a string value normally ends.
    Store(key, name, registry::ValueType::kSz, Bytes(text + '\0'));
  }
  // A file MSINFO32.EXE in a folder; answers the folder.
  std::string ToolFolder() {
    // The folder holds a real MSINFO32.EXE, because the folder fallback starts the file only when
    // it exists.
    const std::string folder = "/opt/tools";
    EXPECT_TRUE(environment_.files.CreateFolder(folder));
    EXPECT_TRUE(environment_.files.WriteWholeFile(folder + "/MSINFO32.EXE", "tool"));
    return folder;
  }
  std::vector<std::string> Prompts() { return boxes_.Prompts(); }

  testing_support::MemoryEnvironment environment_;
  registry::Registry& registry_ = environment_.registry;
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  ui::RecordingMessageBoxSink boxes_;
  std::shared_ptr<frmMain> box_ =
      std::make_shared<frmMain>(LibraryVersionInfo(), loop_, environment_.Get());
};

TEST_F(SysInfoTest, GetKeyValueReadsTextAndNumbersAndCutsOneTrailingNul) {
  const struct {
    const char* what;
    registry::ValueType type;
    std::vector<std::uint8_t> data;
    std::string value;
  } cases[] = {
      {"text", registry::ValueType::kSz, Bytes(std::string("/usr/bin/msinfo\0", 16)),
       "/usr/bin/msinfo"},
      {"text without its NUL", registry::ValueType::kSz, Bytes("/opt/tool"), "/opt/tool"},
      {"two NULs", registry::ValueType::kSz, Bytes(std::string("ab\0\0", 4)),
       std::string("ab\0", 3)},
      {"1024 bytes ending in NUL", registry::ValueType::kSz, Bytes(std::string(1023, 'x') + '\0'),
       std::string(1023, 'x')},
      {"1024 bytes without NUL", registry::ValueType::kSz, Bytes(std::string(1024, 'y')),
       std::string(1024, 'y')},
      {"number", registry::ValueType::kDword, {0x04, 0x03, 0x02, 0x01}, "16909060"},
      {"number with a zero last byte",
       registry::ValueType::kDword,
       {0x00, 0x01, 0x00, 0x00},
       "256"},
      {"largest number", registry::ValueType::kDword, {0xFF, 0xFF, 0xFF, 0xFF}, "4294967295"},
      {"other type keeps the text", registry::ValueType::kBinary, {0x41, 0x42}, "before"},
  };
  for (const auto& c : cases) {
    Store(kMsInfo, "PATH", c.type, c.data);
    std::string value = "before";
    EXPECT_TRUE(box_->GetKeyValue(registry::kLocalMachine, kMsInfo, "PATH", value)) << c.what;
    EXPECT_EQ(value, c.value) << c.what;
  }
}

TEST_F(SysInfoTest, GetKeyValueAnswersFalseAndEmptiesTheTextForWhatItCannotRead) {
  StoreText(kMsInfo, "PATH", "/usr/bin/msinfo");
  Store(kMsInfo, "Long", registry::ValueType::kSz, Bytes(std::string(1025, 'z')));
  const struct {
    const char* what;
    registry::HKey root;
    const char* key;
    const char* name;
  } cases[] = {
      {"missing key", registry::kLocalMachine, "SOFTWARE\\Nothing", "PATH"},
      {"missing value", registry::kLocalMachine, kMsInfo, "MSINFO"},
      {"longer than 1024 bytes", registry::kLocalMachine, kMsInfo, "Long"},
      {"another hive", registry::kCurrentUser, kMsInfo, "PATH"},
  };
  for (const auto& c : cases) {
    std::string value = "before";
    EXPECT_FALSE(box_->GetKeyValue(c.root, c.key, c.name, value)) << c.what;
    // Every failure also clears the text, unlike a value of another type.
    EXPECT_EQ(value, "") << c.what;
  }
}

TEST_F(SysInfoTest, GetKeyValueRaisesSubscriptOutOfRangeForAValueOfNoBytes) {
  Store(kMsInfo, "PATH", registry::ValueType::kSz, {});
  std::string value;
  // ErrorOf returns the run-time error number raised inside the call; 9 is raised for a value of
  // zero bytes.
  EXPECT_EQ(ErrorOf([&] { box_->GetKeyValue(registry::kLocalMachine, kMsInfo, "PATH", value); }),
            9);
}

TEST_F(SysInfoTest, StartsTheProgramThatTheRegistryNamesWithoutWaiting) {
  const std::string folder = ToolFolder();
  const struct {
    const char* what;
    const char* path;           // the MSINFO "PATH" value, if any
    bool folder;                // whether "Shared Tools Location" names the tool's folder
    const char* folder_suffix;  // added to the folder's name in the registry
    std::string started;
  } cases[] = {
      {"PATH first", "/usr/bin/msinfo", true, "", "/usr/bin/msinfo"},
      {"PATH unchanged, untested", "relative tool", false, "", "relative tool"},
      {"the folder's MSINFO32.EXE", nullptr, true, "", folder + "/MSINFO32.EXE"},
      {"a folder ending in a slash", nullptr, true, "/", folder + "/MSINFO32.EXE"},
  };
  for (const auto& c : cases) {
    // Clearing the whole branch each round keeps an earlier case's PATH or folder from leaking
    // into the next.
    registry_.DeleteKeyPath("HKLM\\SOFTWARE\\Microsoft");
    if (c.path != nullptr) StoreText(kMsInfo, "PATH", c.path);
    if (c.folder) StoreText(kLocation, "MSINFO", folder + c.folder_suffix);
    RecordingLauncher launcher;
    box_->StartSysInfo();
    EXPECT_THAT(launcher.Starts(), ElementsAre(RecordingLauncher::Start{Kind::kProgram, c.started}))
        << c.what;
  }
  EXPECT_THAT(Prompts(), IsEmpty());
}

TEST_F(SysInfoTest, ShowsItsMessageWhenNoProgramCanBeStarted) {
  const std::string folder = ToolFolder();
  const struct {
    const char* what;
    const char* path;      // the MSINFO "PATH" value, if any
    std::string location;  // the "MSINFO" folder, if not empty
    bool start_fails;
    std::vector<std::string> tried;
  } cases[] = {
      {"no key at all", nullptr, "", false, {}},
      {"folder without MSINFO32.EXE", nullptr, "/opt", false, {}},
      {"PATH that fails to start, folder not consulted",
       "/no/such/msinfo",
       folder,
       true,
       {"/no/such/msinfo"}},
      {"folder's program fails to start", nullptr, folder, true, {folder + "/MSINFO32.EXE"}},
  };
  for (const auto& c : cases) {
    registry_.DeleteKeyPath("HKLM\\SOFTWARE\\Microsoft");
    if (c.path != nullptr) StoreText(kMsInfo, "PATH", c.path);
    if (!c.location.empty()) StoreText(kLocation, "MSINFO", c.location);
    RecordingLauncher launcher;
    launcher.SetResult(!c.start_fails);
    // Clearing the boxes makes each case expect exactly one message box of its own.
    boxes_.Clear();
    box_->StartSysInfo();
    std::vector<std::string> tried;
    for (const auto& start : launcher.Starts()) tried.push_back(start.path);
    EXPECT_EQ(tried, c.tried) << c.what;
    ASSERT_EQ(boxes_.Shown().size(), 1u) << c.what;
    EXPECT_EQ(boxes_.Shown()[0].prompt, "System Information Is Unavailable At This Time");
    EXPECT_EQ(boxes_.Shown()[0].buttons, ui::vbOKOnly);
    // The message has only an OK button and an empty title.
    EXPECT_EQ(boxes_.Shown()[0].title, "");
  }
}

TEST_F(SysInfoTest, AnErrorWhileReadingTheRegistryShowsTheSameMessage) {
  // A zero-byte PATH raises error 9 inside GetKeyValue. StartSysInfo turns that error into its
  // usual message and does not fall back to the valid folder.
  Store(kMsInfo, "PATH", registry::ValueType::kSz, {});
  StoreText(kLocation, "MSINFO", ToolFolder());
  RecordingLauncher launcher;
  box_->StartSysInfo();
  EXPECT_THAT(launcher.Starts(), IsEmpty());
  EXPECT_THAT(Prompts(), ElementsAre("System Information Is Unavailable At This Time"));
}

TEST_F(SysInfoTest, SysInfoButtonStartsARealProgramOrReportsThatItCannot) {
  box_->Show();
  // /bin/true is a real program, so this start succeeds and shows no message.
  StoreText(kMsInfo, "PATH", "/bin/true");
  ui::PostClick(box_->Get<ui::Control>("btnSysInfo"));
  loop_.DoEvents();
  EXPECT_THAT(Prompts(), IsEmpty());
  clock_.Advance(std::chrono::seconds(10));  // two clicks, not a double click

  // A path that does not exist fails to start, which shows the message.
  StoreText(kMsInfo, "PATH", "/nonexistent/missing-tool");
  ui::PostClick(box_->Get<ui::Control>("btnSysInfo"));
  loop_.DoEvents();
  EXPECT_THAT(Prompts(), ElementsAre("System Information Is Unavailable At This Time"));
}

}  // namespace
}  // namespace pellumar
