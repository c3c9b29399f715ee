// The windowed pellumar-host as a user meets it on an X display of the test's own: ACT!'s contact
// view with the Pellumar control in its tab, driven with the display's mouse and keyboard, and
// its pixels compared with the headless host's picture of the same state.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/contact_view.h"
#include "platform/act/contact_database.h"
#include "platform/act/contact_tab_control.h"
#include "platform/act/fixtures/contact_fixture.h"
#include "platform/act/session.h"
#include "platform/com/creation.h"
#include "platform/com/guid.h"
#include "platform/files/files.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/draw/png.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "support/installed_system.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace pellumar {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::RunningProgram;
using testing_support::RunProgram;
namespace act = platform::act;
namespace draw = platform::ui::draw;
namespace files = platform::files;
using namespace std::chrono_literals;

constexpr char kControlClsid[] = "{8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53}";

// Polls until `done` answers true; false when 30 s pass first.
bool WaitFor(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + 30s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// The pixels of `area` of a picture, as the display client reads a window's.
std::vector<std::uint8_t> Part(const draw::Surface& picture, const draw::Rect& area) {
  std::vector<std::uint8_t> part;
  for (int y = area.top; y < area.bottom; ++y) {
    const auto row = picture.Rgba().begin() + 4 * (y * picture.Width() + area.left);
    part.insert(part.end(), row, row + 4 * area.Width());
  }
  return part;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (xvfb_.Name().empty()) GTEST_SKIP() << "no X server: " << xvfb_.Problem();
    act::fixtures::ContactFixture()
        .Named("Window")
        .Contact(act::fixtures::BusinessContact("Acme", "John A Smith", "100 Main St",
                                                "Springfield", "IL", "62701", "USA", "2175550100"))
        .Contacts(1, "Company")
        .BuildFile(dir_ / "contacts.db");
    system_.emplace(testing_support::ThisBuild(), dir_ / "contacts.db");
    database_ = system_->Database();
    client_.emplace(xvfb_.Name());
  }

  void TearDown() override {
    if (host_) {
      host_->Terminate();
      host_->Wait();
    }
  }

  // The headless host playing `script` on a copy of the contacts.
  testing_support::ProgramResult Headless(const std::string& script) {
    const std::string copy = dir_ / "headless.db";
    std::filesystem::copy_file(database_, copy, std::filesystem::copy_options::overwrite_existing);
    const std::string script_file = dir_ / "script.txt";
    EXPECT_TRUE(files::WriteWholeFile(script_file, script));
    return RunProgram(HOST_PROGRAM, {"--db", copy, "--script", script_file});
  }

  // What `look` answers of the panel of a new control of this process, as ACT! creates it before
  // placing it.
  template <typename Look>
  static auto WithNewPanel(const Look& look) {
    platform::time::VirtualClock clock;
    platform::ui::EventLoop loop(clock);
    const auto control = platform::com::QueryInterface<act::IContactTabControl>(
        platform::com::CreateInstance(platform::com::MakeGuid(kControlClsid)));
    return look(std::as_const(control->Form()));
  }

  // Where a control of the panel lies (pixels of the panel's window).
  static draw::Rect PanelControl(const char* name, int index = -1) {
    return WithNewPanel([&](const platform::ui::Form& panel) {
      return panel.Get<platform::ui::Control>(name, index).PixelBounds();
    });
  }

  // Starts the windowed host and waits for the Pellumar panel in its tab, at rest: start-up's
  // exchange for My Record locks the tool panel until its answer, and a click on it meanwhile is
  // lost, so input waits until Verify looks as on a panel that nothing locks.
  void StartWindow() {
    host_.emplace(HOST_PROGRAM, std::vector<std::string>{"--db", database_, "--window"});
    ASSERT_TRUE(WaitFor([&] { return (panel_ = client_->FindWindow("Pellumar")) != 0; }));
    view_ = client_->FindWindow("ACT! - Window");
    ASSERT_NE(view_, 0u);
    const auto verify = WithNewPanel([](const platform::ui::Form& panel) {
      const draw::Rect place = panel.Get<platform::ui::Control>("cmdVerify").PixelBounds();
      return std::pair(place, Part(panel.Snapshot(), place));
    });
    ASSERT_TRUE(WaitFor([&] { return client_->Rgba(panel_, verify.first) == verify.second; }))
        << "Verify is still locked";
  }

  // The help file as the install puts it into the program folder.
  void InstallHelpFile() {
    std::filesystem::copy_file(HELP_FILE, system_->ProgramFolder() + "/Pellumar.chm");
  }

  // Ends the windowed host through its close box; its exit status.
  testing_support::ProgramResult CloseWindow() {
    client_->Close(view_);
    auto result = host_->Wait();
    host_.reset();
    return result;
  }

  // Ends the windowed host and expects it to end without a failure.
  void ExpectClosedCleanly() {
    const auto closed = CloseWindow();
    EXPECT_EQ(closed.exit_code, 0) << closed.err;
  }

  // Where a control of ACT!'s contact view lies (pixels of its window).
  draw::Rect ViewControl(const char* name, int index = -1) {
    platform::time::VirtualClock clock;
    platform::ui::EventLoop loop(clock);
    host::ContactView view(act::Session::Start(act::ContactDatabase::Open(dir_ / "probe.db")), loop,
                           {"Pellumar"}, 706, 369);
    return view.Window().Get<platform::ui::Control>(name, index).PixelBounds();
  }

  void ClickAt(unsigned long window, const draw::Rect& place) {
    client_->XDoTool({"mousemove", "--window", std::to_string(window),
                      std::to_string(place.left + place.Width() / 2),
                      std::to_string(place.top + place.Height() / 2), "click", "1"});
  }

  std::string Field(int contact, act::FieldNumber field,
                    platform::text::Coding coding = platform::text::Coding::kAnsi) const {
    const auto database = act::ContactDatabase::Open(database_);
    return database.ReadField(database.Contacts().at(contact), field, coding);
  }

  // A field of the first contact as ACT!'s own window reads it.
  std::string Utf8Field(act::FieldNumber field) const {
    return Field(0, field, platform::text::Coding::kUtf8);
  }

  // Clicks a box of the card, with the left button unless said.
  void ClickField(act::FieldNumber field, const char* button = "1") {
    const draw::Rect box = ViewControl("txtField", field);
    client_->XDoTool({"mousemove", "--window", std::to_string(view_), std::to_string(box.left + 4),
                      std::to_string(box.top + box.Height() / 2), "click", button});
  }

  testing_support::Xvfb xvfb_;
  testing_support::TempDir dir_;
  testing_support::ScopedEnv display_{"DISPLAY", xvfb_.Name()};
  std::optional<testing_support::InstalledSystem> system_;
  std::string database_;
  std::optional<testing_support::XClient> client_;
  std::optional<RunningProgram> host_;
  unsigned long view_ = 0;
  unsigned long panel_ = 0;
};

TEST_F(WindowTest, VerifyClickedOnTheDisplayShowsWhatTheHeadlessHostShows) {
  const std::string snapshot = dir_ / "verified.png";
  const auto headless = Headless("click cmdVerify\nsettle 20000\nsnapshot " + snapshot + "\n");
  ASSERT_EQ(headless.exit_code, 0) << headless.err;
  const draw::Surface expected = draw::LoadPng(snapshot);

  StartWindow();
  EXPECT_EQ(client_->ScreenBounds(panel_).Width(), expected.Width());
  EXPECT_EQ(client_->ScreenBounds(panel_).Height(), expected.Height());
  ClickAt(panel_, PanelControl("cmdVerify"));
  // The address and phone results and the server lights; the clock's texts differ.
  const draw::Rect regions[] = {{0, 20, 265, 222}, {270, 20, 475, 245}, {485, 160, 705, 245}};
  for (const draw::Rect& region : regions) {
    EXPECT_TRUE(WaitFor([&] { return client_->Rgba(panel_, region) == Part(expected, region); }))
        << region.left << "," << region.top;
  }
  EXPECT_EQ(system_->Server(0).Http().Exchanges().size(), 2u)
      << "the headless host's and the window's";
  const auto closed = CloseWindow();
  EXPECT_EQ(closed.exit_code, 0) << closed.err;
}

TEST_F(WindowTest, TheAboutBoxOpensOverTheViewAndClosesWithItsAccessKey) {
  StartWindow();
  ClickAt(panel_, PanelControl("cmdAboutUs"));
  unsigned long about = 0;
  ASSERT_TRUE(WaitFor([&] { return (about = client_->FindWindow("About Pellumar")) != 0; }));
  EXPECT_EQ(client_->ScreenBounds(about).Width(), 642);
  EXPECT_FALSE(client_->Shape(about).empty());
  client_->XDoTool({"mousemove", "--window", std::to_string(about), "300", "200", "key", "alt+o"});
  EXPECT_TRUE(WaitFor([&] { return client_->FindWindow("About Pellumar") == 0; }));
  ExpectClosedCleanly();
}

TEST_F(WindowTest, TheAboutBoxShowsOneButtonAsItsDefaultWhereverTheFocusGoes) {
  // The About box's button column (pixels of its window), and the glow of the button shown as
  // the default: its light blue inner frame.
  const char* const names[] = {"OK", "Sys Info", "Tech Support", "Online Help"};
  const int tops[] = {366, 394, 422, 450};
  const std::vector<std::uint8_t> glow = {0x8C, 0xAE, 0xE7, 0xFF};
  StartWindow();
  ClickAt(panel_, PanelControl("cmdAboutUs"));
  unsigned long about = 0;
  ASSERT_TRUE(WaitFor([&] { return (about = client_->FindWindow("About Pellumar")) != 0; }));
  // The buttons that glow, once the display shows `expected` glowing.
  const auto glowing_settles_on = [&](const std::string& expected) {
    std::string glowing;
    const bool settled = WaitFor([&] {
      glowing.clear();
      for (int i = 0; i < 4; ++i) {
        if (client_->Rgba(about, draw::Rect::FromXywh(527, tops[i] + 5, 1, 1)) == glow) {
          glowing += std::string(glowing.empty() ? "" : ", ") + names[i];
        }
      }
      return glowing == expected;
    });
    return settled ? testing::AssertionSuccess() : testing::AssertionFailure() << glowing;
  };
  // Clicks a point of the box and waits until the display shows a change at `changing`.
  const auto click = [&](int x, int y, const draw::Rect& changing) {
    const auto before = client_->Rgba(about, changing);
    client_->XDoTool({"mousemove", "--window", std::to_string(about), std::to_string(x),
                      std::to_string(y), "click", "1"});
    return WaitFor([&] { return client_->Rgba(about, changing) != before; });
  };
  const draw::Rect online_help = draw::Rect::FromXywh(526, tops[3], 81, 20);
  // Sys Info's message box, closed with Enter.
  const auto sys_info = [&] {
    client_->XDoTool({"mousemove", "--window", std::to_string(about), "566",
                      std::to_string(tops[1] + 10), "click", "1"});
    const bool shown = WaitFor([&] {
      const unsigned long focused = client_->FocusedWindow();
      return focused > 1 && focused != about && focused != view_;
    });
    client_->XDoTool({"key", "Return"});
    return shown;
  };
  EXPECT_TRUE(glowing_settles_on("OK")) << "the first in the tab order has the focus";
  ASSERT_TRUE(sys_info()) << "the message box takes the keyboard";
  EXPECT_TRUE(glowing_settles_on("Sys Info")) << "the focus came back to it";
  ASSERT_TRUE(click(566, tops[3] + 10, online_help)) << "the browser frame covers the buttons";
  ASSERT_TRUE(click(620, 50, online_help)) << "its X hides it";
  EXPECT_TRUE(glowing_settles_on("OK")) << "the focus went on from the X, round the tab order";
  ASSERT_TRUE(sys_info());
  EXPECT_TRUE(glowing_settles_on("Sys Info"));
  client_->XDoTool({"key", "Tab"});
  EXPECT_TRUE(glowing_settles_on("Tech Support"));
  client_->XDoTool({"key", "alt+o"});
  EXPECT_TRUE(WaitFor([&] { return client_->FindWindow("About Pellumar") == 0; }));
  ExpectClosedCleanly();
}

TEST_F(WindowTest, TypingAndTabInTheCardWriteTheContactAsTheUserLeavesEachField) {
  std::filesystem::copy_file(database_, dir_ / "probe.db");
  StartWindow();
  ClickAt(view_, ViewControl("txtField", act::field::kAddress2));
  client_->XDoTool({"type", "--delay", "0", "Suite 9"});
  client_->XDoTool({"key", "Tab"});  // to Address3, writing Address2
  client_->XDoTool({"type", "--delay", "0", "Rear"});
  EXPECT_TRUE(WaitFor([&] { return Field(0, act::field::kAddress2) == "Suite 9"; }));
  const auto closed = CloseWindow();  // closing writes the field being edited
  EXPECT_EQ(closed.exit_code, 0) << closed.err;
  EXPECT_EQ(Field(0, act::field::kAddress2), "Suite 9");
  EXPECT_EQ(Field(0, act::field::kAddress3), "Rear");
  EXPECT_EQ(Field(1, act::field::kAddress2), "") << "the other contact is untouched";
}

TEST_F(WindowTest, AccessKeysOfActsWindowWorkWhileTheFocusIsInThePanel) {
  std::filesystem::copy_file(database_, dir_ / "probe.db");
  StartWindow();
  const draw::Rect counter = ViewControl("lblPosition");
  const auto shows_all = [&, all = client_->Rgba(view_, counter)] {
    return client_->Rgba(view_, counter) == all;  // "1 of 2"
  };
  ClickAt(panel_, PanelControl("txtRecordsNumber"));
  client_->XDoTool({"key", "alt+k", "Tab"});  // to the lookup's field chooser, then its text
  client_->XDoTool({"type", "--delay", "0", "Acme"});
  client_->XDoTool({"key", "Return"});
  EXPECT_TRUE(WaitFor([&] { return !shows_all(); })) << "the lookup narrowed the view";
  ClickAt(panel_, PanelControl("txtRecordsNumber"));
  client_->XDoTool({"key", "alt+a"});  // All Contacts
  EXPECT_TRUE(WaitFor(shows_all));
  ExpectClosedCleanly();
}

TEST_F(WindowTest, TabGoesFromTheCardIntoThePanelsTabOrderAndBackOut) {
  std::filesystem::copy_file(database_, dir_ / "probe.db");
  StartWindow();
  const draw::Rect panel_tabs = PanelControl("SSTab3");
  const draw::Rect name = PanelControl("txtCF_Name", 0);
  const draw::Rect view_tabs = ViewControl("tabViews");
  const draw::Rect id_status = ViewControl("txtField", act::field::kIdStatus);
  // Presses a key and waits until the control it moves the focus to shows it, so the next key
  // goes to the form that has the focus then.
  const auto press = [&](const std::string& key, unsigned long window, const draw::Rect& place) {
    const auto before = client_->Rgba(window, place);
    client_->XDoTool({"key", key});
    return WaitFor([&] { return client_->Rgba(window, place) != before; });
  };
  ClickField(act::field::kIdStatus);  // the card's last box
  ASSERT_TRUE(press("Tab", view_, view_tabs)) << "the tab of the views";
  ASSERT_TRUE(press("Tab", panel_, panel_tabs)) << "the panel's first stop: its tabs";
  ASSERT_TRUE(press("Tab", panel_, name)) << "the panel's name box";
  client_->XDoTool({"key", "Home", "shift+End", "ctrl+c"});
  EXPECT_TRUE(WaitFor([&] { return client_->ReadSelection("clipboard") == "John A Smith"; }))
      << client_->ReadSelection("clipboard").value_or("(none)");
  ASSERT_TRUE(press("shift+Tab", panel_, panel_tabs)) << "back to the panel's tabs";
  ASSERT_TRUE(press("shift+Tab", view_, view_tabs)) << "out to the tab of the views";
  ASSERT_TRUE(press("shift+Tab", view_, id_status)) << "back to the card's last box";
  client_->XDoTool({"key", "End", "Z"});
  const auto closed = CloseWindow();
  EXPECT_EQ(closed.exit_code, 0) << closed.err;
  EXPECT_EQ(Field(0, act::field::kIdStatus), "Z");
}

TEST_F(WindowTest, TheKeyboardTurnsThePagesOfThePanelsTabsAndOfActsTabs) {
  // The panel's pages 1 and 2 as the headless host shows them, below the row of tabs.
  const std::string pages[] = {dir_ / "page1.png", dir_ / "page2.png"};
  const auto headless = Headless("tab SSTab3 1\nsnapshot " + pages[0] +
                                 "\ntab SSTab3 2\nsnapshot " + pages[1] + "\n");
  ASSERT_EQ(headless.exit_code, 0) << headless.err;
  const auto [first_tab, page_body] = WithNewPanel([](const platform::ui::Form& panel) {
    const auto& tabs = panel.Get<platform::ui::TabControl>("SSTab3");
    const draw::Rect place = tabs.PixelBounds();
    const draw::Rect tab = tabs.TabBounds(0);
    return std::pair(
        draw::Rect::FromXywh(place.left + tab.left, place.top + tab.top, tab.Width(), tab.Height()),
        draw::Rect{place.left + 2, place.top + tabs.TabHeight() + 4, place.right - 2,
                   place.bottom - 2});
  });
  const draw::Rect body = page_body;  // a lambda cannot take a structured binding in clang 14
  StartWindow();
  const auto page0 = client_->Rgba(panel_, body);
  const auto page1 = Part(draw::LoadPng(pages[0]), body);
  const auto page2 = Part(draw::LoadPng(pages[1]), body);
  const auto shows = [&](const std::vector<std::uint8_t>& page) {
    return WaitFor([&] { return client_->Rgba(panel_, body) == page; });
  };
  ClickAt(panel_, first_tab);
  const struct {
    const char* key;
    const std::vector<std::uint8_t>& page;
  } steps[] = {
      {"Right", page1},          {"ctrl+Tab", page2},   {"ctrl+Next", page0},
      {"ctrl+shift+Tab", page2}, {"ctrl+Prior", page1}, {"Left", page0},
  };
  for (const auto& step : steps) {
    client_->XDoTool({"key", step.key});
    EXPECT_TRUE(shows(step.page)) << step.key;
  }
  // From a box beside the panel's tabs, ACT!'s tabs turn: Pellumar's page is their last.
  const auto panel_shown = [&](bool shown) {
    return WaitFor([&] { return (client_->FindWindow("Pellumar") != 0) == shown; });
  };
  ClickAt(panel_, PanelControl("txtRecordsNumber"));
  client_->XDoTool({"key", "ctrl+Next"});
  EXPECT_TRUE(panel_shown(false)) << "round to ACT!'s first tab";
  client_->XDoTool({"key", "ctrl+Prior"});
  EXPECT_TRUE(panel_shown(true)) << "the focus is on ACT!'s tabs: back to Pellumar's";
  client_->XDoTool({"key", "Left"});
  EXPECT_TRUE(panel_shown(false));
  client_->XDoTool({"key", "Right"});
  EXPECT_TRUE(panel_shown(true));
  ExpectClosedCleanly();
}

TEST_F(WindowTest, TheFocusIsBackOnAboutWhenItsBoxCloses) {
  StartWindow();
  const auto about_shown = [&](bool shown) {
    return WaitFor([&] { return (client_->FindWindow("About Pellumar") != 0) == shown; });
  };
  ClickAt(panel_, PanelControl("cmdAboutUs"));
  ASSERT_TRUE(about_shown(true));
  client_->XDoTool({"key", "alt+o"});
  ASSERT_TRUE(about_shown(false));
  client_->XDoTool({"key", "space"});
  EXPECT_TRUE(about_shown(true)) << "Space pressed About again";
  client_->XDoTool({"key", "alt+o"});
  EXPECT_TRUE(about_shown(false));
  ExpectClosedCleanly();
}

TEST_F(WindowTest, ActsButtonShowsAsTheDefaultOnlyWhileTheFocusIsOnItsOwnControls) {
  std::filesystem::copy_file(database_, dir_ / "probe.db");
  StartWindow();
  const draw::Rect first = ViewControl("cmdFirst");
  const draw::Rect all = ViewControl("cmdAllContacts");
  // Whether the button wears the default button's dark outline, once the display shows it so.
  const auto outlined = [&](const draw::Rect& button, bool expected) {
    return WaitFor([&] {
      const auto corner = client_->Rgba(view_, draw::Rect::FromXywh(button.left, button.top, 1, 1));
      return (corner == std::vector<std::uint8_t>{0, 0, 0, 255}) == expected;
    });
  };
  EXPECT_TRUE(outlined(first, true)) << "ACT!'s window opens with the focus on it";
  ClickAt(panel_, PanelControl("txtRecordsNumber"));
  EXPECT_TRUE(outlined(first, false)) << "the focus is in the panel";
  client_->XDoTool({"key", "alt+a"});  // All Contacts, in ACT!'s window
  EXPECT_TRUE(outlined(all, true)) << "the focus is on All Contacts";
  EXPECT_TRUE(outlined(first, false));
  ExpectClosedCleanly();
}

TEST_F(WindowTest, DropDownListsAndRichTextBoxesShowTheFocusWhenTheKeysBringIt) {
  std::filesystem::copy_file(database_, dir_ / "probe.db");
  StartWindow();
  const std::vector<std::uint8_t> highlight = {0x00, 0x00, 0x80, 0xFF};  // the system's navy
  // Whether most of a drop-down list's text field shows the highlight.
  const auto selected = [&](unsigned long window, const draw::Rect& box) {
    const draw::Rect field{box.left + 3, box.top + 3, box.right - 18, box.bottom - 3};
    return WaitFor([&] {
      const auto pixels = client_->Rgba(window, field);
      int lit = 0;
      for (std::size_t i = 0; i < pixels.size(); i += 4) {
        lit += std::equal(highlight.begin(), highlight.end(), pixels.begin() + i) ? 1 : 0;
      }
      return lit > field.Width() * field.Height() / 2;
    });
  };
  // Whether a caret, a thin upright line, shows in a box once keys moved the focus into it.
  const auto caret_shows = [&](unsigned long window, const draw::Rect& box,
                               const std::vector<std::string>& keys) {
    const auto before = client_->Rgba(window, box);
    client_->XDoTool(keys);
    std::vector<std::uint8_t> after;
    if (!WaitFor([&] { return (after = client_->Rgba(window, box)) != before; })) return false;
    int left = box.Width();
    int right = -1;
    int changed_rows = 0;
    for (int y = 0; y < box.Height(); ++y) {
      bool row_changed = false;
      for (int x = 0; x < box.Width(); ++x) {
        const std::size_t at = 4 * static_cast<std::size_t>(y * box.Width() + x);
        if (std::equal(before.begin() + at, before.begin() + at + 4, after.begin() + at)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        row_changed = true;
      }
      changed_rows += row_changed ? 1 : 0;
    }
    return right - left < 2 && changed_rows >= 8;
  };

  client_->XDoTool({"key", "alt+k"});
  EXPECT_TRUE(selected(view_, ViewControl("cboLookupField"))) << "ACT!'s lookup field chooser";

  ClickAt(panel_, PanelControl("txtCustomerTime", 0));
  EXPECT_TRUE(caret_shows(panel_, PanelControl("rtbCF_Phone", 0), {"key", "Tab"}))
      << "the phone box";
  ClickAt(panel_, PanelControl("txtAddressDistance"));
  EXPECT_TRUE(caret_shows(panel_, PanelControl("rtbStatus", 0), {"key", "Tab"}))
      << "the servers' status pane";
  EXPECT_TRUE(caret_shows(panel_, PanelControl("rtbStatus", 2), {"key", "Tab"}))
      << "the verification status pane";
  ClickAt(panel_, PanelControl("txtLookupType", 0));
  client_->XDoTool({"key", "shift+Tab"});
  EXPECT_TRUE(selected(panel_, PanelControl("ComboLookupType", 0))) << "the lookup type chooser";
  ExpectClosedCleanly();
}

TEST_F(WindowTest, HelpWithoutAProgramForTheHelpFileSaysSoAndEnterClosesTheMessage) {
  InstallHelpFile();
  // A desktop that knows no program for any type.
  std::filesystem::create_directory(dir_ / "no-programs");
  testing_support::ScopedEnv data_dirs("XDG_DATA_DIRS", dir_ / "no-programs");
  testing_support::ScopedEnv config_dirs("XDG_CONFIG_DIRS", dir_ / "no-programs");
  StartWindow();
  const draw::Rect help = PanelControl("cmdHelp");
  ClickAt(panel_, help);  // the pointer stays on the button, outside the message
  unsigned long message = 0;
  ASSERT_TRUE(WaitFor([&] {
    return (message = client_->FindWindow("Open File")) != 0 && client_->FocusedWindow() == message;
  })) << "the shell's message takes the keyboard";
  const draw::Rect pointer = client_->ScreenBounds(panel_);
  EXPECT_FALSE(client_->ScreenBounds(message).Contains(pointer.left + help.left + help.Width() / 2,
                                                       pointer.top + help.top + help.Height() / 2));
  client_->XDoTool({"key", "Return"});
  EXPECT_TRUE(WaitFor([&] { return client_->FindWindow("Open File") == 0; }));
  EXPECT_TRUE(WaitFor([&] { return client_->FocusedWindow() == view_; }))
      << "ACT!'s window has the keyboard again";
  ExpectClosedCleanly();
}

TEST_F(WindowTest, HelpShowsTheHelpFileInTheDesktopsViewer) {
  // The desktop as scripts/setup.sh leaves it: xdg-utils and the viewer for the help file's type.
  InstallHelpFile();
  StartWindow();
  ClickAt(panel_, PanelControl("cmdHelp"));
  EXPECT_TRUE(WaitFor([&] { return client_->FindWindowNaming("Pellumar Help") != 0; }))
      << "no viewer shows the help file: run scripts/setup.sh";
  EXPECT_EQ(client_->FindWindow("Open File"), 0u);
  const auto closed = CloseWindow();
  EXPECT_EQ(closed.exit_code, 0) << closed.err;
  EXPECT_THAT(closed.err, Not(HasSubstr("Gtk"))) << "the viewer writes into the host's output";
}

// "日本 東京 é ñ ü" and "Zoë 東京".
constexpr char kTyped[] = "\u65E5\u672C \u6771\u4EAC \u00E9 \u00F1 \u00FC";
constexpr char kPasted[] = "Zo\u00EB \u6771\u4EAC";

TEST_F(WindowTest, TextTypedInAnyScriptIsWrittenToTheContactAsTyped) {
  std::filesystem::copy_file(database_, dir_ / "probe.db");
  client_->BindKeys(U"\u65E5\u672C\u6771\u4EAC\u00E9\u00F1\u00FC");
  StartWindow();
  ClickField(act::field::kAddress2);
  client_->XDoTool({"type", "--delay", "0", kTyped});
  client_->XDoTool({"key", "Tab"});
  EXPECT_TRUE(WaitFor([&] { return Utf8Field(act::field::kAddress2) == kTyped; }))
      << Utf8Field(act::field::kAddress2);
  EXPECT_EQ(Field(0, act::field::kAddress2), "?? ?? \xE9 \xF1 \xFC")
      << "the control reads ANSI, the code page's \"?\" for what it lacks";
  ExpectClosedCleanly();
}

TEST_F(WindowTest, TheCardPastesAndCopiesThroughTheClipboardAndThePrimarySelection) {
  std::filesystem::copy_file(database_, dir_ / "probe.db");
  StartWindow();
  client_->OwnSelection("clipboard", kPasted);
  ClickField(act::field::kAddress2);
  client_->XDoTool({"key", "ctrl+v", "Tab"});
  EXPECT_TRUE(WaitFor([&] { return Utf8Field(act::field::kAddress2) == kPasted; }))
      << Utf8Field(act::field::kAddress2);

  client_->OwnSelection("primary", "Rear ");
  ClickField(act::field::kAddress3, "2");
  client_->XDoTool({"key", "Tab"});
  EXPECT_TRUE(WaitFor([&] { return Utf8Field(act::field::kAddress3) == "Rear "; }))
      << "the middle button pastes the primary selection";

  ClickField(act::field::kCity);
  client_->XDoTool({"key", "End", "shift+Home", "ctrl+c"});
  EXPECT_TRUE(WaitFor([&] { return client_->ReadSelection("clipboard") == "Springfield"; }));
  EXPECT_EQ(client_->ReadSelection("primary"), "Springfield") << "the selection made";
  client_->XDoTool({"key", "shift+Delete", "Tab"});
  EXPECT_TRUE(WaitFor([&] { return Utf8Field(act::field::kCity).empty(); })) << "cut";
  ExpectClosedCleanly();
}

TEST_F(WindowTest, ADoubleClickSelectsTheWordOnTheCardAndInThePanel) {
  std::filesystem::copy_file(database_, dir_ / "probe.db");
  StartWindow();
  // Double-clicks the first word of a box and copies what that selected.
  const auto word_copied = [&](unsigned long window, const draw::Rect& box) {
    client_->OwnSelection("clipboard", "(nothing)");
    client_->XDoTool({"mousemove", "--window", std::to_string(window), std::to_string(box.left + 4),
                      std::to_string(box.top + box.Height() / 2), "click", "--repeat", "2",
                      "--delay", "80", "1"});
    client_->XDoTool({"key", "ctrl+c"});
    std::optional<std::string> copied;
    WaitFor([&] { return (copied = client_->ReadSelection("clipboard")) != "(nothing)"; });
    return copied.value_or("(none)");
  };
  EXPECT_EQ(word_copied(view_, ViewControl("txtField", act::field::kAddress1)), "100 ");
  EXPECT_EQ(word_copied(panel_, PanelControl("txtCF_Name", 0)), "John ");
  ExpectClosedCleanly();
}

TEST_F(WindowTest, APellumarBoxTakesWhatTheAnsiCodePageCarries) {
  StartWindow();
  client_->OwnSelection("clipboard", kPasted);
  ClickAt(panel_, PanelControl("txtRecordsNumber"));
  client_->XDoTool({"key", "End", "ctrl+v", "Home", "shift+End", "ctrl+c"});
  EXPECT_TRUE(WaitFor([&] { return client_->ReadSelection("clipboard") == "10Zo\u00EB ??"; }))
      << client_->ReadSelection("clipboard").value_or("(none)");
  ExpectClosedCleanly();
}

}  // namespace
}  // namespace pellumar
