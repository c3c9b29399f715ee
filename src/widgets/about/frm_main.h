#pragma once
// frmMain, the About box: a skinned, borderless window that shows the library's title and
// version line, its legal texts and a fixed warning, and offers the maker's Tech Support and
// Online Help pages in a browser pane, the system-information tool, the help file and closing.
// The control shows a new box modally at each showing (Show(vbModal)); it closes (unloads)
// through the close image or OK. It finds its folder and the system-information tool on the file
// system and registry it is given, and the maker's site by the settings.

#include <memory>
#include <string>
#include <string_view>

#include "common/environment.h"
#include "common/settings.h"
#include "platform/files/file_system.h"
#include "platform/registry/registry.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "widgets/about/browser_pane.h"
#include "widgets/about/version_info.h"
#include "widgets/button/ch_button.h"

namespace pellumar {

// The message of every failure to start the system-information tool.
inline constexpr std::string_view kSysInfoUnavailable =
    "System Information Is Unavailable At This Time";

class frmMain final : public platform::ui::Form {
 public:
  // The box with its controls, not loaded; `version` gives its texts. The environment's file
  // system and registry must outlive the box; its settings are copied.
  frmMain(const VersionInfo& version, platform::ui::EventLoop& loop,
          const Environment& environment);
  ~frmMain() override;

  // The program folder, built at load: the program-files folder, then "/Quenlor/Pellumar/".
  std::string mstrCPROJECTPATH;

  // Starts the system-information tool without waiting: the program that HKLM
  // "SOFTWARE\Microsoft\Shared Tools\MSINFO" value "PATH" names, as it stands; else
  // MSINFO32.EXE in the folder that "SOFTWARE\Microsoft\Shared Tools Location" value "MSINFO"
  // names, when that file exists. Otherwise, and on any failure to start it, a message box shows
  // kSysInfoUnavailable.
  void StartSysInfo();

  // Reads the value `SubKeyRef` of the key `KeyName` under `KeyRoot` (opened with all access)
  // into `KeyVal`: a text value without one trailing NUL, a DWORD value as its decimal number;
  // a value of another type leaves `KeyVal` as it was. False, with `KeyVal` empty, when the key
  // cannot be opened or the value is missing or longer than 1024 bytes. Run-time error 9 for a
  // value of no bytes.
  bool GetKeyValue(platform::registry::HKey KeyRoot, std::string_view KeyName,
                   std::string_view SubKeyRef, std::string& KeyVal);

 private:
  void Form_Load();
  // Shows the browser frame with `caption` and requests the page at `path` of the maker's site.
  void ShowPage(std::string_view caption, std::string_view path);
  void imgTitleClose_Click();
  void imgTitleHelp_Click();

  VersionInfo version_;
  platform::files::FileSystem& files_;
  platform::registry::Registry& registry_;
  InstallationSettings settings_;
  BrowserPane pane_;
  std::unique_ptr<chButton> btnOK_;
  std::unique_ptr<chButton> btnSysInfo_;
  std::unique_ptr<chButton> btnTechSupport_;
  std::unique_ptr<chButton> btnOnlineHelp_;
  std::unique_ptr<chButton> chOKBrowser_;
};

}  // namespace pellumar
