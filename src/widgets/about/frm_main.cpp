/*
 * Builds and runs the About box: product texts from the version information, a column of skinned
 * buttons, and a hidden browser pane that shows the support or online help page. Construction lays
 * out every control through AddControls, so MakeButton can then fetch the button areas by name
 * before the click handlers are bound. Form_Load fills the captions, records the program folder
 * used by the help image, skins the form and opens a blank page. Sys Info looks up the
 * system-information program through GetKeyValue and starts it, showing a message whenever that
 * fails.
 */
#include "widgets/about/frm_main.h"

#include <array>
#include <cstdint>
#include <exception>

#include "common/file_helpers.h"
#include "platform/files/files.h"
#include "platform/files/launch.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/controls/command_area.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/property_bag.h"
#include "platform/ui/draw/font.h"
#include "platform/ui/shell/message_box.h"
#include "platform/ui/shell/shell_open.h"
#include "widgets/skin/skin.h"
#include "widgets/skin/skin_elements.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;
namespace registry = platform::registry;

// The window's size: 642 x 510 pixels.
constexpr int kWidthTwips = 9630;
constexpr int kHeightTwips = 7650;

// The texts, one under another at the left (pixels).
struct LabelDesign {
  const char* name;
  int top;
  int height;
  bool bold;
};
constexpr int kTextLeft = 32;
constexpr int kTextWidth = 470;
// Only lblDisclaimer gets its caption in AddControls. The other four are filled from the version
// information in Form_Load.
constexpr std::array<LabelDesign, 5> kLabels{{
    {"lblPRODUCT_TITLE_NAME_VERSION", 48, 17, true},
    {"lblPRODUCT_TITLE_COPYRIGHT", 76, 17, false},
    {"lblPRODUCT_TITLE_TM", 100, 17, false},
    {"lblDISCLAIMER1", 124, 34, false},
    {"lblDisclaimer", 366, 104, false},
}};

constexpr std::string_view kWarning =
    "Warning: this program is protected by copyright law and international treaties. Copying "
    "or distributing it, or any part of it, without permission may be prosecuted.";

// The buttons, in one column at the lower right, and the "X" at the browser frame's top right.
struct ButtonDesign {
  const char* name;
  const char* caption;
  ButtonType type;
  const char* face;  // 8.25 points
  bool bold;
  draw::Rect bounds;  // pixels, in the form or, for chOKBrowser, in the frame
};
constexpr std::array<ButtonDesign, 4> kColumn{{
    {"btnOK", "&OK", kButtonGradient, "MS Sans Serif", false,
     draw::Rect::FromXywh(526, 366, 81, 20)},
    {"btnSysInfo", "&Sys Info", kButtonGradient, "MS Sans Serif", false,
     draw::Rect::FromXywh(526, 394, 81, 20)},
    {"btnTechSupport", "&Tech Support", kButtonGradient, "Arial", false,
     draw::Rect::FromXywh(526, 422, 81, 20)},
    {"btnOnlineHelp", "Online &Help", kButtonGradient, "Arial", false,
     draw::Rect::FromXywh(526, 450, 81, 20)},
}};
// Its bounds are relative to the browser frame, so it is shown and hidden with the pane.
constexpr ButtonDesign kCloseBrowser{"chOKBrowser",   "X",  kButtonFlat,
                                     "MS Sans Serif", true, draw::Rect::FromXywh(604, 2, 17, 17)};

// The browser frame (left 120, top 600, 9375 x 6975 twips) and where its browser starts, below
// the "X".
constexpr draw::Rect kBrowserFrame = draw::Rect::FromXywh(8, 40, 625, 465);
constexpr int kBrowserTop = 22;

constexpr std::string_view kSysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr std::string_view kSysInfoLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
// The buffer GetKeyValue hands to the registry for one value, in bytes.
constexpr std::size_t kValueBufferSize = 1024;

// A button's place; MakeButton sizes it once the button is on it.
void AddButtonArea(ui::Form& form, const char* name, ui::Control* container = nullptr) {
  auto& area = form.Add<ui::CommandArea>(name);
  if (container != nullptr) area.SetContainer(container);
}

// The box's controls bottom to top: the skin, the texts, the button column, then the browser
// frame over them with its "X".
BrowserPane AddControls(ui::Form& form) {
  // The design rectangles below are in pixels, so the scale mode is set before any control is
  // placed.
  form.SetScaleMode(ui::vbPixels);
  form.Move(0, 0, kWidthTwips, kHeightTwips);
  AddSkinElements(form);
  for (const LabelDesign& design : kLabels) {
    auto& label = form.Add<ui::Label>(design.name);
    label.Move(kTextLeft, design.top, kTextWidth, design.height);
    label.SetBackColor(kSkinBackColor);
    draw::Font font = label.Font();
    font.bold = design.bold;
    label.SetFont(font);
  }
  form.Get<ui::Label>("lblDisclaimer").SetCaption(kWarning);
  for (const ButtonDesign& design : kColumn) AddButtonArea(form, design.name);
  BrowserPane pane = AddBrowserPane(form, kBrowserFrame, kBrowserTop);
  // The pane starts hidden. The "X" area is put inside its frame, so that button hides the frame
  // it sits on.
  pane.FrBrowser.SetVisible(false);
  AddButtonArea(form, kCloseBrowser.name, &pane.FrBrowser);
  return pane;
}

// The button on its area, with the properties its container stores for it, then placed.
std::unique_ptr<chButton> MakeButton(ui::Form& form, const ButtonDesign& design) {
  // This finds the area AddControls added under the same name, so MakeButton must run after
  // AddControls.
  auto& area = form.Get<ui::CommandArea>(design.name);
  auto button = std::make_unique<chButton>(area);
  draw::Font font;
  font.name = design.face;
  font.bold = design.bold;
  ui::PropertyBag bag;
  bag.WriteProperty("BTYPE", std::int32_t{design.type});
  bag.WriteProperty("TX", std::string(design.caption));
  bag.WriteProperty("ENAB", true);
  bag.WriteProperty("FONT", font);
  bag.WriteProperty("COLTYPE", std::int32_t{kSystemColors});
  bag.WriteProperty("FOCUSR", true);
  bag.WriteProperty("BCOL", std::int32_t{0xC8D0D4});
  bag.WriteProperty("FCOL", std::int32_t{0});
  // The button takes its type, caption, font and colours from the bag as stored properties. Its
  // area is moved only after the button is attached to it.
  button->UserControl_ReadProperties(bag);
  area.Move(design.bounds.left, design.bounds.top, design.bounds.Width(), design.bounds.Height());
  return button;
}

}  // namespace

// pane_ is built in the initializer list, so every control and button area exists before the body
// makes the buttons.
frmMain::frmMain(const VersionInfo& version, ui::EventLoop& loop, const Environment& environment)
    : Form("frmMain", loop),
      version_(version),
      files_(environment.files),
      registry_(environment.registry),
      settings_(environment.settings),
      pane_(AddControls(*this)) {
  btnOK_ = MakeButton(*this, kColumn[0]);
  btnSysInfo_ = MakeButton(*this, kColumn[1]);
  btnTechSupport_ = MakeButton(*this, kColumn[2]);
  btnOnlineHelp_ = MakeButton(*this, kColumn[3]);
  chOKBrowser_ = MakeButton(*this, kCloseBrowser);

  on_load = [this] { Form_Load(); };
  // OK and the title bar's close image both unload the form.
  btnOK_->on_click = [this] { imgTitleClose_Click(); };
  btnSysInfo_->on_click = [this] { StartSysInfo(); };
  btnTechSupport_->on_click = [this] { ShowPage("Tech Support", "Brevatto_support/Pellumar/"); };
  btnOnlineHelp_->on_click = [this] { ShowPage("Online Help", "Brevatto_online_help/Pellumar/"); };
  chOKBrowser_->on_click = [this] { pane_.FrBrowser.SetVisible(false); };
  Get<ui::Image>("imgTitleClose").on_click = [this] { imgTitleClose_Click(); };
  Get<ui::Image>("imgTitleHelp").on_click = [this] { imgTitleHelp_Click(); };
}

frmMain::~frmMain() = default;

void frmMain::Form_Load() {
  // The help image builds its file path from this folder, so it depends on Form_Load having run.
  mstrCPROJECTPATH = GetSpecialFolder(files_, 38, 0) + "/Quenlor/Pellumar/";
  const std::string title = "About " + version_.Title;
  SetCaption(title);
  Get<ui::Label>("lblTitle").SetCaption(title);
  Get<ui::Label>("lblPRODUCT_TITLE_NAME_VERSION").SetCaption(TitleAndVersion(version_));
  Get<ui::Label>("lblPRODUCT_TITLE_COPYRIGHT").SetCaption(version_.LegalCopyright);
  Get<ui::Label>("lblPRODUCT_TITLE_TM").SetCaption(version_.LegalTrademarks);
  Get<ui::Label>("lblDISCLAIMER1").SetCaption(version_.Comments);
  SkinForm(*this, true);
  // Opening a blank page raises the navigation events, so the hourglass shows until that page
  // completes.
  pane_.WebBrowser1.Navigate("about:blank");
}

void frmMain::ShowPage(std::string_view caption, std::string_view path) {
  ShowingErrors([&] {
    pane_.FrBrowser.SetVisible(true);
    // This caption lasts only until the browser's next status text replaces it.
    pane_.FrBrowser.SetCaption(caption);
    // The host is read from the settings on each click, so a changed setting applies to the next
    // page.
    NavigateToSitePage(pane_.WebBrowser1, settings_.WebSiteHost(), path);
  });
}

void frmMain::imgTitleClose_Click() { Unload(); }

void frmMain::imgTitleHelp_Click() {
  // The shell's answer is not examined: a missing help file is the opener's to report.
  ui::ShellOpenDocument(platform::text::AnsiToUtf8(mstrCPROJECTPATH + "Pellumar.chm"));
}

void frmMain::StartSysInfo() {
  namespace files = platform::files;
  // Any exception from the lookup or the start leads to the same message as a failed start,
  // including the one GetKeyValue throws on an empty value.
  bool started = false;
  try {
    std::string found;
    // The PATH value names the program itself. Failing that, the location key gives a folder,
    // MSINFO32.EXE is joined to it, and that file must exist before it is started.
    if (GetKeyValue(registry::kLocalMachine, kSysInfoKey, "PATH", found)) {
      started = files::StartProgram(platform::text::AnsiToUtf8(found));
    } else if (GetKeyValue(registry::kLocalMachine, kSysInfoLocationKey, "MSINFO", found)) {
      const std::string program =
          files::JoinPath(platform::text::AnsiToUtf8(found), "MSINFO32.EXE");
      started = files_.FileExists(program) && files::StartProgram(program);
    }
  } catch (const std::exception&) {
    started = false;
  }
  if (!started) ui::MsgBox(kSysInfoUnavailable, ui::vbOKOnly);
}

bool frmMain::GetKeyValue(registry::HKey KeyRoot, std::string_view KeyName,
                          std::string_view SubKeyRef, std::string& KeyVal) {
  registry::HKey key{};
  // A failed open holds no key, so KeyVal is cleared and nothing needs closing.
  if (registry_.OpenKey(KeyRoot, KeyName, registry::kAllAccess, &key) != registry::kSuccess) {
    KeyVal.clear();
    return false;
  }
  // The closer closes the key on every way out from here, the throw below included.
  struct Closer {
    registry::Registry& registry;
    registry::HKey key;
    ~Closer() { registry.CloseKey(key); }
  } closer{registry_, key};

  std::array<std::uint8_t, kValueBufferSize> buffer{};
  std::uint32_t size = 0;
  registry::ValueType type{};
  if (registry_.QueryValue(key, SubKeyRef, &type, buffer, &size) != registry::kSuccess) {
    KeyVal.clear();
    return false;
  }
  // One trailing NUL is cut; a value of no bytes has none to test.
  if (size == 0) throw platform::text::RuntimeError(platform::text::kSubscriptOutOfRange);
  // A string of four bytes ending in NUL keeps three, while one without a trailing NUL keeps all
  // its bytes.
  const std::size_t length = buffer[size - 1] == 0 ? size - 1 : size;
  if (type == registry::ValueType::kSz) {
    KeyVal.assign(reinterpret_cast<const char*>(buffer.data()), length);
  } else if (type == registry::ValueType::kDword) {
    std::uint32_t number = 0;
    // A DWORD is read low byte first, at most four bytes: hex bytes 10 27 00 00 give 10000.
    for (std::uint32_t i = 0; i < size && i < 4; ++i) number |= std::uint32_t{buffer[i]} << (8 * i);
    KeyVal = std::to_string(number);
  }
  return true;
}

}  // namespace pellumar
