// The installer form's developer registry panel, driven by simulated input against a temporary
// registry, and the form that stays open when an error stops its load.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "installer/installer_form.h"
#include "installer/special_folder_list.h"
#include "platform/text/runtime_error.h"
#include "platform/time/clock.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"
#include "support/captions.h"
#include "support/memory_environment.h"

namespace pellumar::installer {
namespace {

namespace ui = platform::ui;
using platform::files::SpecialFolder;

// The fixture works on an in-memory registry and file system, a virtual clock and an event loop.
// Input is posted as keys and clicks and then followed by DoEvents, so the form's handlers run as
// they would for a user.
class DeveloperPanelTest : public ::testing::Test {
 protected:
  // The program-files folder is program_files_; no other special folder is set.
  DeveloperPanelTest() { files_.SetFolderPath(SpecialFolder::kProgramFiles, program_files_); }

  // Creates the program-files folder and an INI file whose [Main] section holds two keys, then
  // shows the form so it can take posted input.
  void SetUp() override {
    ASSERT_TRUE(files_.CreateFolder(program_files_));
    ASSERT_TRUE(files_.WriteWholeFile(ini_, "[Main]\r\nName=Quenlor\r\nCount=42\r\n"));
    form_.Window().Show();
  }

  // No test may raise a message box: any prompt recorded by messages_ fails it.
  void TearDown() override { EXPECT_THAT(messages_.Prompts(), ::testing::IsEmpty()); }

  // Replaces a box's text as the user does: select it all, type over it.
  void Type(ui::TextBox& box, const std::string& text) {
    box.SetFocus();
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(box.Text().size()));
    // Empty text cannot be typed, so the selection is removed with the Delete key instead.
    if (text.empty()) {
      ui::PostKey(form_.Window(), ui::vbKeyDelete);
    } else {
      ui::PostText(form_.Window(), text);
    }
    // The posted input reaches the box only once the loop runs; the assert then proves that it
    // landed.
    loop_.DoEvents();
    ASSERT_EQ(box.Text(), text);
  }

  void Click(const ui::Control& control) {
    ui::PostClick(control);
    loop_.DoEvents();
  }

  void Choose(std::string_view name) {
    const auto rows = SpecialFolderRows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const SpecialFolderRow& r) { return r.name == name; });
    ASSERT_NE(row, rows.end()) << name;
    // Resets to -1 first so the index changes on every call, even when this row was already
    // selected.
    panel_.List1.SetListIndex(-1);
    panel_.List1.SetListIndex(static_cast<int>(row - rows.begin()));
  }

  modRegistry::Storage Storage() { return {environment_.registry, environment_.files}; }

  std::string dir_ = "/test";
  std::string program_files_ = dir_ + "/Program Files";
  std::string ini_ = dir_ + "/panel.ini";
  testing_support::MemoryEnvironment environment_;
  platform::files::MemoryFileSystem& files_ = environment_.files;
  platform::registry::Registry& registry_ = environment_.registry;
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  ui::RecordingMessageBoxSink messages_;
  // Declared after environment_ and loop_, so Storage() and the loop are ready when this is built.
  // panel_ is declared after it for the same reason.
  txtValueName form_{"", Storage(), loop_};
  DeveloperPanel& panel_ = form_.panel;
};

// The texts come from the panel's constructor. The last lines check that the window finds a box by
// name and that both multi-line boxes show both scroll bars.
TEST_F(DeveloperPanelTest, StartsWithItsInitialTexts) {
  EXPECT_EQ(panel_.txtTopKey.Text(), "HKCU");
  EXPECT_EQ(panel_.txtSubKey.Text(), "Software");
  EXPECT_EQ(panel_.txtValueName.Text(), "");
  EXPECT_EQ(panel_.txtValueType.Text(), "S");
  EXPECT_EQ(panel_.Text1.Text(), "Text1");
  EXPECT_EQ(panel_.cmdEnumKey.Caption(), "Enum Key");
  EXPECT_EQ(panel_.Check3.Caption(), "Check3");
  EXPECT_EQ(form_.Window().Caption(), "Form1");
  EXPECT_EQ(form_.Window().Find("txtValueName"), &panel_.txtValueName);
  EXPECT_EQ(panel_.txtQuenlor.ScrollBars(), ui::vbBoth);
  EXPECT_EQ(form_.Window().Get<ui::TextBox>("txtCTLFile").ScrollBars(), ui::vbBoth);
}

TEST_F(DeveloperPanelTest, NoCaptionIsCutShort) {
  EXPECT_THAT(testing_support::CaptionsCutShort(form_.Window()), ::testing::IsEmpty());
}

// Each step types all five boxes, clicks one button, and checks the result code and the enumerated
// list. Steps run in order on shared registry state, so later steps see earlier writes and
// deletes.
TEST_F(DeveloperPanelTest, ButtonsRunTheRegistryOperationsInTurn) {
  // Beta is written before Alpha, yet the first enumeration lists Alpha first, in name order.
  ASSERT_EQ(registry_.WriteString("HKCU\\Software\\Beta", "v", "1"), 0);
  ASSERT_EQ(registry_.WriteString("HKCU\\Software\\Alpha\\Sub", "v", "1"), 0);
  struct Step {
    const char* what;
    std::string top_key, sub_key, value_name, value_type, value;
    ui::CommandButton* button;
    const char* result;
    std::optional<std::string> list;  // nullopt: the list box keeps its text
  };
  const Step steps[] = {
      {"initial texts", "HKCU", "Software", "", "S", "", &panel_.cmdEnumKey, "0",
       "Alpha\r\nBeta\r\n\r\n"},
      {"key without values", "HKCU", "Software\\Alpha", "", "S", "", &panel_.cmdEnumValue, "0",
       "\r\n\r\n"},
      {"write text", "HKCU", "Software\\Alpha", "a", "S", "x", &panel_.cmdWriteKey, "0",
       std::nullopt},
      {"write number", "hkcu", "Software\\Alpha", "n", "D", "5", &panel_.cmdWriteKey, "0",
       std::nullopt},
      {"values written", "HKCU", "Software\\Alpha", "", "S", "", &panel_.cmdEnumValue, "0",
       "a=x\r\nn=5\r\n\r\n"},
      {"write number from text", "HKCU", "Software\\Alpha", "n", "D", "five", &panel_.cmdWriteKey,
       "87", std::nullopt},
      {"write to no root", "Nowhere", "Software", "a", "S", "x", &panel_.cmdWriteKey, "99",
       std::nullopt},
      {"delete a missing key", "HKCU", "Software\\Missing", "Gone", "S", "", &panel_.cmdDeleteKey,
       "0", std::nullopt},
      {"delete a key", "HKCU", "Software", "Beta", "S", "", &panel_.cmdDeleteKey, "0",
       std::nullopt},
      {"keys left", "HKCU", "Software", "", "S", "", &panel_.cmdEnumKey, "0", "Alpha\r\n\r\n"},
      {"keys of a missing key", "HKCU", "Software\\Beta", "", "S", "", &panel_.cmdEnumKey, "2", ""},
      {"INI section", ini_, "Main", "", "S", "", &panel_.cmdEnumValue, "0",
       "Name=Quenlor\r\nCount=42\r\n"},
      {"INI write", ini_, "Main", "Name", "S", "New", &panel_.cmdWriteKey, "0", std::nullopt},
      {"INI keys", ini_, "Main", "", "S", "", &panel_.cmdEnumKey, "6", ""},
  };
  // before is taken anew for each step, because a nullopt list means the box must keep what it
  // showed before the click.
  for (const Step& step : steps) {
    const std::string before = panel_.txtQuenlor.Text();
    Type(panel_.txtTopKey, step.top_key);
    Type(panel_.txtSubKey, step.sub_key);
    Type(panel_.txtValueName, step.value_name);
    Type(panel_.txtValueType, step.value_type);
    Type(panel_.txtValue, step.value);
    Click(*step.button);
    EXPECT_EQ(panel_.txtlResult.Text(), step.result) << step.what;
    EXPECT_EQ(panel_.txtQuenlor.Text(), step.list.value_or(before)) << step.what;
  }
  // Line breaks cannot be typed into the box, but code can set them: the INI write refuses them.
  panel_.txtTopKey.SetText(ini_);
  panel_.txtSubKey.SetText("Main");
  panel_.txtValueName.SetText("Name");
  panel_.txtValue.SetText("a\n[Evil]\nx=1");
  Click(panel_.cmdWriteKey);
  EXPECT_EQ(panel_.txtlResult.Text(), "87");
  // The file still holds the earlier "New" write, so the refused value left nothing behind, and no
  // [Evil] section appears.
  EXPECT_EQ(files_.ReadWholeFile(ini_), "[Main]\r\nName=New\r\nCount=42\r\n");
}

// 57 rows with item data strictly rising, so the rows are sorted by CSIDL number and none repeats;
// exactly eleven rows are marked virtual.
TEST_F(DeveloperPanelTest, ListsTheSpecialFoldersInOrderOfTheirNumbers) {
  form_.FillSpecialFolderList();
  ASSERT_EQ(panel_.List1.ListCount(), 57);
  std::set<std::string> virtual_folders;
  for (int i = 0; i < panel_.List1.ListCount(); ++i) {
    if (i > 0) {
      EXPECT_LT(panel_.List1.ItemData(i - 1), panel_.List1.ItemData(i)) << i;
    }
    const std::string& row = panel_.List1.List(i);
    // The kind sits in the second tab-separated field; the name before the first tab is what gets
    // collected.
    if (row.find("\tvirtual\t") != std::string::npos) {
      virtual_folders.insert(row.substr(0, row.find('\t')));
    }
  }
  EXPECT_EQ(virtual_folders,
            (std::set<std::string>{"CSIDL_DESKTOP", "CSIDL_INTERNET", "CSIDL_CONTROLS",
                                   "CSIDL_PRINTERS", "CSIDL_BITBUCKET", "CSIDL_MYDOCUMENTS",
                                   "CSIDL_DRIVES", "CSIDL_NETWORK", "CSIDL_FONTS",
                                   "CSIDL_CONNECTIONS", "CSIDL_COMPUTERSNEARME"}));
  // "none" marks a number that has no row, and no expected row text equals it.
  const auto row_of = [&](std::int32_t csidl) {
    for (int i = 0; i < panel_.List1.ListCount(); ++i) {
      if (panel_.List1.ItemData(i) == csidl) return panel_.List1.List(i);
    }
    return std::string("none");
  };
  // A row holds tab-separated fields: name, kind, a version note that may be empty, and a
  // description.
  EXPECT_EQ(row_of(0x00), "CSIDL_DESKTOP\tvirtual\t\tDesktop, root of the namespace");
  EXPECT_EQ(row_of(0x05), "CSIDL_PERSONAL\tfile\t\tMy Documents");
  EXPECT_EQ(row_of(0x11), "CSIDL_DRIVES\tvirtual\t\tMy Computer");
  EXPECT_EQ(row_of(0x1A), "CSIDL_APPDATA\tfile\tv4.71\t\\Application Data");
  EXPECT_EQ(row_of(0x20), "CSIDL_INTERNET_CACHE\tfile\tv4.72\ttemporary Internet files");
  EXPECT_EQ(row_of(0x21), "CSIDL_COOKIES\tfile\tNT only\tInternet cookies");
  EXPECT_EQ(row_of(0x26), "CSIDL_PROGRAM_FILES\tfile\tv5.0\tC:\\Program Files");
  // Only the name and its tab are checked here, the first 22 characters.
  EXPECT_EQ(row_of(0x3D).substr(0, 22), "CSIDL_COMPUTERSNEARME\t");
}

// Each case sets the program-files path and at most one check box, then chooses a row. It checks
// the path Text1 shows and that the chosen row is scrolled into view.
TEST_F(DeveloperPanelTest, ChoosingAFolderShowsItsPath) {
  form_.FillSpecialFolderList();
  const std::string missing = dir_ + "/No Program Files";
  struct Case {
    const char* what;
    const char* row;
    std::string program_files;
    ui::CheckBox* ticked;
    std::string shown;
  };
  // With Check3, a missing folder shows its path; without it, the folder shows as empty. Check1
  // and Check2 leave an existing path as it is. CSIDL_FONTS has no path set in files_ and shows
  // empty.
  const Case cases[] = {
      {"program files", "CSIDL_PROGRAM_FILES", program_files_, nullptr, program_files_},
      {"per-user init", "CSIDL_PROGRAM_FILES", program_files_, &panel_.Check1, program_files_},
      {"no alias", "CSIDL_PROGRAM_FILES", program_files_, &panel_.Check2, program_files_},
      {"missing folder", "CSIDL_PROGRAM_FILES", missing, nullptr, ""},
      {"missing folder, not verified", "CSIDL_PROGRAM_FILES", missing, &panel_.Check3, missing},
      {"folder the system does not have", "CSIDL_FONTS", program_files_, nullptr, ""},
      {"documents", "CSIDL_PERSONAL", program_files_, nullptr, program_files_ + "/Documents"},
  };
  // The documents folder is set once here; only the program-files path changes from case to case.
  files_.SetFolderPath(SpecialFolder::kPersonal, program_files_ + "/Documents");
  ASSERT_TRUE(files_.CreateFolder(program_files_ + "/Documents"));
  for (const Case& c : cases) {
    files_.SetFolderPath(SpecialFolder::kProgramFiles, c.program_files);
    for (ui::CheckBox* check : {&panel_.Check1, &panel_.Check2, &panel_.Check3}) {
      check->SetValue(check == c.ticked ? ui::vbChecked : ui::vbUnchecked);
    }
    // Reset each time, so a choice that writes nothing to Text1 fails instead of passing on the
    // previous case's text.
    panel_.Text1.SetText("Text1");
    Choose(c.row);
    EXPECT_EQ(panel_.Text1.Text(), c.shown) << c.what;
    // The chosen row is in view.
    const int chosen = panel_.List1.ListIndex();
    EXPECT_LE(panel_.List1.TopIndex(), chosen) << c.what;
    EXPECT_LT(chosen, panel_.List1.TopIndex() + panel_.List1.VisibleRows()) << c.what;
  }
}

// A second form on the same storage runs the full load. The panel's row for program files must
// show the same path that the load put in txtSpecialFolderLocation.
TEST_F(DeveloperPanelTest, ProgramFilesRowShowsWhatTheLoadShowed) {
  form_.FillSpecialFolderList();
  txtValueName loaded("", Storage(), loop_);
  loaded.Load();
  ASSERT_FALSE(loaded.txtSpecialFolderLocation.Text().empty());
  Choose("CSIDL_PROGRAM_FILES");
  EXPECT_EQ(panel_.Text1.Text(), loaded.txtSpecialFolderLocation.Text());
}

// The installer's load with and without an error that stops it.
class InstallerFormLoad : public DeveloperPanelTest {
 protected:
  // Replaces the base SetUp, so there is no INI file and the form is not shown. The registry names
  // views_ as the NetLinks folder, which is where the load writes the .ctl file.
  void SetUp() override {
    ASSERT_TRUE(files_.CreateFolder(program_files_));
    ASSERT_TRUE(files_.CreateFolder(views_));
    ASSERT_EQ(registry_.WriteString("HKCU\\Software\\Symantec\\ACT!", "NetLinks File Type", views_),
              0);
  }

  std::string views_ = dir_ + "/Views";
};

// A load without errors returns kDone and unloads the window without showing it. It also writes
// 0050Pellumar.ctl into views_; the file's first 46 characters are its opening comment line.
TEST_F(InstallerFormLoad, NormalLoadUnloadsTheFormUnseen) {
  EXPECT_EQ(form_.Load(), LoadResult::kDone);
  EXPECT_FALSE(form_.Window().IsLoaded());
  EXPECT_FALSE(form_.Window().Visible());
  EXPECT_TRUE(files_.FileExists(views_ + "/0050Pellumar.ctl"));
  EXPECT_EQ(files_.ReadWholeFile(views_ + "/0050Pellumar.ctl").value_or("").substr(0, 46),
            "##This is a Contact view marketing button file");
  EXPECT_EQ(form_.LoadError(), "");
}

TEST_F(InstallerFormLoad, ErrorLeavesTheFormOpenWithThePanelUntilClosed) {
  // Throws as soon as the load changes txtNetLinks, which stops the load at that point.
  form_.txtNetLinks.on_change = [] {
    throw platform::text::RuntimeError(platform::text::kInvalidCall);
  };
  EXPECT_EQ(form_.Load(), LoadResult::kLoadFailed);
  EXPECT_EQ(form_.LoadError(), platform::text::DescriptionOf(platform::text::kInvalidCall));
  EXPECT_TRUE(form_.Window().Visible());
  // The throw comes from on_change, after the box has already taken views_. The boxes after it
  // stay empty and no .ctl file is written, while the list keeps its 57 rows.
  EXPECT_EQ(form_.txtNetLinks.Text(), views_);  // what the boxes received so far
  EXPECT_EQ(form_.txtSpecialFolderLocation.Text(), "");
  EXPECT_EQ(panel_.List1.ListCount(), 57);
  EXPECT_FALSE(files_.FileExists(views_ + "/0050Pellumar.ctl"));

  // The user works with the panel, then closes the window.
  Click(panel_.cmdEnumKey);
  // Posted, so the unload runs inside RunUntilClosed's loop, which returns once the window is
  // unloaded.
  loop_.Post([&] { form_.Window().Unload(); });
  form_.RunUntilClosed();
  EXPECT_FALSE(form_.Window().IsLoaded());
  // With its initial texts, Enum Key listed HKCU\Software, whose only key is the one SetUp wrote.
  EXPECT_EQ(panel_.txtlResult.Text(), "0");
  EXPECT_EQ(panel_.txtQuenlor.Text(), "Symantec\r\n\r\n");
}

}  // namespace
}  // namespace pellumar::installer
