// Start-up of the control: the starting state, the program and data folders, the form structure's
// captions and tool-tips, the log, the connection to ACT!, the server list, My Record's presence
// and the first showing of the current contact.

#include "view/shell/pellumar.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_helpers.h"
#include "common/settings.h"
#include "platform/act/automation.h"
#include "platform/com/creation.h"
#include "platform/com/variant_convert.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/shell/message_box.h"
#include "uiml/icuiml.h"
#include "view/display/html_to_rtf.h"
#include "view/display/pane_markup.h"
#include "view/display/result_reset.h"
#include "view/service/file_writers.h"
#include "view/service/server_list.h"
#include "view/shell/act_calls.h"
#include "view/shell/my_record_data.h"
#include "view/shell/program_files.h"
#include "view/state/structure_parts.h"

namespace pellumar {
namespace {

namespace com = platform::com;
namespace ui = platform::ui;
using platform::text::RuntimeError;
using platform::ui::draw::Color;

// A special folder start-up uses: what its messages call it and the setting that names another.
struct SpecialFolderUse {
  platform::files::SpecialFolder csidl;
  std::string_view called;
  std::string_view setting;
};
constexpr SpecialFolderUse kProgramFilesFolder{platform::files::SpecialFolder::kProgramFiles,
                                               "program-files folder", "PELLUMAR_PROGRAM_FILES"};
constexpr SpecialFolderUse kPersonalFolder{platform::files::SpecialFolder::kPersonal,
                                           "documents folder", "XDG_DOCUMENTS_DIR"};
constexpr std::string_view kProgramSubfolder = "Quenlor/Pellumar";
constexpr std::string_view kDataSubfolder = "Pellumar";

constexpr char kStructureFileName[] = "PellumarxStructure.xml";
constexpr char kUimlError[] = "UIML ERROR!";

// The look of one address type: Business, Personal, My Record.
struct AddressTypeLook {
  Color address_back;
  Color phone_back;
  std::string_view address_frame;
  std::string_view phone_frame;
  std::string_view address_related_frame;
  std::string_view phone_related_frame;
};
constexpr std::array<AddressTypeLook, 3> kAddressTypeLooks{{
    {0xB3D0C7, 0xCFEBD9, "Business Address", "Business Phone", "Business Address Related Codes",
     "Business Phone Related Codes"},
    {0xCFE9E8, 0xDBF0EE, "Personal Address", "Personal Phone", "Personal Address Related Codes",
     "Personal Phone Related Codes"},
    {0xD7E4D3, 0xD5E3DD, "My Address", "My Phone", "My Address Related Codes",
     "My Phone Related Codes"},
}};
// The boxes' back colour of every address type, which is also the status panes' colour.
constexpr Color kBoxBackColor = kResetBackColor;

constexpr std::string_view kMyRecordNote =
    "Note: To calculate the distance between your location and the location of your "
    "contact(s), please, verify and cmdUpdate your information into Pellumar My Record form: "
    "1.Check My Record radio button on the Tool Panel. 2.Fill in or change your information. "
    "3.Click Verify and then Update button on the Tool Panel.";

// Why the user's special folder cannot serve: it is not known, or the code page cannot hold its
// name.
std::string WhyUnusable(const platform::files::FileSystem& files, const SpecialFolderUse& use) {
  const auto folder = files.GetFolderPath(static_cast<int>(use.csidl));
  if (!folder) return "The " + std::string(use.called) + " is not known";
  return "The " + std::string(use.called) + " \"" + platform::text::FileNameToAnsi(*folder) +
         "\" has a name that the ANSI code page (Windows-1252) cannot hold";
}

// What the user does about an unusable special folder.
std::string SetAnother(const SpecialFolderUse& use) {
  return "set " + std::string(use.setting) + " to a folder whose name it can hold.";
}

// Run-time error 76 (path not found), saying why the special folder cannot serve and what to do.
[[noreturn]] void RaiseUnusable(const platform::files::FileSystem& files,
                                const SpecialFolderUse& use) {
  throw RuntimeError(platform::text::kPathNotFound,
                     WhyUnusable(files, use) + ": " + SetAnother(use));
}

// The user's special folder, or RaiseUnusable.
std::string SpecialFolder(const platform::files::FileSystem& files, const SpecialFolderUse& use) {
  std::string folder = GetSpecialFolder(files, static_cast<std::int32_t>(use.csidl), 0);
  if (folder.empty()) RaiseUnusable(files, use);
  return folder;
}

// The documents folder. When the code page cannot hold its name, the folder the desktop's rules
// come to next, if it is there and can be named, which a message box then says; else
// RaiseUnusable.
std::string DocumentsFolder(const platform::files::FileSystem& files) {
  const int csidl = static_cast<int>(kPersonalFolder.csidl);
  std::string folder = GetSpecialFolder(files, csidl, 0);
  if (!folder.empty()) return folder;
  const auto fallback =
      files.GetFolderPath(csidl) ? files.GetFallbackFolderPath(csidl) : std::nullopt;
  const auto named =
      fallback && files.FolderExists(*fallback) ? FolderText(*fallback) : std::nullopt;
  if (!named) RaiseUnusable(files, kPersonalFolder);
  ui::MsgBox(WhyUnusable(files, kPersonalFolder) + ": Pellumar keeps its files in \"" +
             platform::files::JoinPath(*named, kDataSubfolder) +
             "\" instead. To keep them elsewhere, " + SetAnother(kPersonalFolder));
  return *named;
}

void SetUpSlider(ui::Slider& slider, int min, int max) {
  slider.SetMin(min);
  slider.SetMax(max);
  slider.SetSmallChange(1);
  slider.SetLargeChange(5);
  slider.SetTickFrequency(1);
}

void FillLookTables(Look& look) {
  for (std::size_t type = 0; type < kAddressTypeLooks.size(); ++type) {
    const AddressTypeLook& source = kAddressTypeLooks[type];
    const int slot = static_cast<int>(type);
    look.mlngBoxBackColor[slot] = kBoxBackColor;
    look.mlngAddressBackColor[slot] = source.address_back;
    look.mlngAddressForeColor[slot] = 0;
    look.mlngPhoneBackColor[slot] = source.phone_back;
    look.mlngPhoneForeColor[slot] = 0;
    look.mstrAddressFrameCaption[slot] = source.address_frame;
    look.mstrPhoneFrameCaption[slot] = source.phone_frame;
    look.mstrAddressRelatedFrameCaption[slot] = source.address_related_frame;
    look.mstrPhoneRelatedFrameCaption[slot] = source.phone_related_frame;
  }
}

// Element 0 of the caption and tool-tip tables of each structure part the reader found, by exact
// name; a name met twice keeps the later texts.
void ReadPartTexts(ICUIML& reader, std::int32_t part_count, Look& look) {
  for (std::int32_t j = 0; j < part_count; ++j) {
    std::string tool_tip = com::CStr(reader.ToolTipTextValueID(j));
    std::string caption = com::CStr(reader.LabelsValueID(j));
    const std::string name = com::CStr(reader.StructurePartsValueID(j));
    if (name.empty()) continue;
    for (std::size_t part = 0; part < kStructurePartNames.size(); ++part) {
      if (kStructurePartNames[part] != name) continue;
      look.mstrPartToolTip[part][0] = std::move(tool_tip);
      look.mstrPartCaption[part][0] = std::move(caption);
      break;
    }
  }
}

// The data folder, made when missing; only its last level is made. A failure says why.
void EnsureDataFolder(platform::files::FileSystem& files, const std::string& personal_folder,
                      const std::string& data_folder) {
  const std::string native = platform::text::AnsiToUtf8(data_folder);
  if (files.FolderExists(native)) return;
  std::string why;
  if (!files.FolderExists(platform::text::AnsiToUtf8(personal_folder))) {
    why = "the documents folder \"" + personal_folder + "\" does not exist";
  } else if (files.FileExists(native)) {
    why = "a file has its name";
  } else {
    why = platform::text::Utf8ToAnsi(files.MakeFolder(native));
  }
  if (why.empty()) return;
  throw RuntimeError(platform::text::kPathNotFound,
                     "The data folder \"" + data_folder + "\" cannot be made: " + why + ".");
}

// `reason` ended by a full stop.
std::string Sentence(std::string reason) {
  if (!reason.ends_with('.')) reason += '.';
  return reason;
}

// A start-up that failed says why in a message box and in the message pane.
void ShowStartUpFailure(ControlDisplay& display, const std::string& reason) {
  ui::MsgBox("Pellumar could not start: " + Sentence(reason) +
             " Put this right, then start ACT! again.");
  std::string markup;
  AppendFont(markup, kErrorColor, EscapeMarkup("Pellumar cannot verify: " + Sentence(reason)));
  display.SetStatusPane(ControlDisplay::kMessagePane, markup);
}

// The status markup that says My Record is not created, with the note on how to create it.
std::string MyRecordMissingMarkup() {
  std::string markup = "<br>";
  AppendFont(markup, kErrorColor, "My Record Status: Not created.<br>", true);
  AppendFont(markup, kPlainColor, kMyRecordNote);
  return markup;
}

// The sliders' ranges and captions, and the client's time-out from the time-out slider.
void SetUpSliders(Panel& panel, ServiceClient& client) {
  auto& time_out = panel.SliderTimerTimeOut;
  SetUpSlider(time_out, 1, 30);
  const std::string time_out_text = std::to_string(time_out.Value());
  panel.lblSliderTimerTimeOut.SetCaption(" " + time_out_text);
  client.SetTimeOutSecs(static_cast<std::int16_t>(time_out.Value()));
  panel.lblTimeOut.SetCaption("Time Out: " + time_out_text + " secs");
  auto& attempts = panel.SliderRequestsAttempts;
  SetUpSlider(attempts, 1, 10);
  panel.lblSliderRequestsAttempts.SetCaption(" " + std::to_string(attempts.Value()));
}

void SetStartingState(ControlState& state, ServiceClient& client) {
  state.run.Advance(RunEvent::kEnded);
  state.mintPanel = 0;
  state.run.mblnProgressShown = false;
  client.ClearServerRequests();
  state.mintSlot = 0;
  state.mintTheme = 0;
  state.texts.mstrTimeOffset = "_";
  state.texts.mvarProductVersion = std::string("PL10");
}

// Reads the form structure of `program_folder` into the display's look tables and applies the
// Business look. False when the document cannot be read (the reader is kept) or holds no
// recognised part (the look tables are filled and the reader released). `reader` is the
// control's.
bool LoadFormStructure(const Environment& environment, const std::string& program_folder,
                       ControlDisplay& display, std::shared_ptr<ICUIML>& reader) {
  reader = com::QueryInterface<ICUIML>(com::CreateInstance(environment.registry, kClsidCUIML));
  if (!reader) throw RuntimeError(com::kCantCreateObject);
  reader->InitMe(program_folder, kStructureFileName, "Business", "Personal");
  if (!reader->GetUIML()) return false;
  FillLookTables(display.look);
  const std::int32_t part_count = reader->get_longStructurePartsCount();
  if (reader->get_longBoxesCount() == 0) {
    reader.reset();
    return false;
  }
  ReadPartTexts(*reader, part_count, display.look);
  display.ApplyLabelCaptions(0);
  display.ApplyFieldToolTips(0);
  reader.reset();
  display.ApplyAddressTypeTheme(0);
  return true;
}

// My Record exists when ACT!'s settings hold its key (any answer but "not found" counts) and is
// then loaded; when it does not, the summary pane says so and how to create it.
void CheckMyRecord(const Environment& environment, ControlState& state, ControlDisplay& display,
                   MyRecord& my_record) {
  if (MyRecordKeyExists(environment, state.texts)) {
    state.run.Advance(RunEvent::kMyRecordChosen);
    my_record.LoadMyRecord();
    return;
  }
  display.SetStatusPane(ControlDisplay::kSummaryPane, MyRecordMissingMarkup());
}

}  // namespace

void Pellumar::Initialize() {
  try {
    SetUpSliders(display.panel, client);
    SetStartingState(state, client);

    // Folders and version.
    const std::string program_files = SpecialFolder(environment.files, kProgramFilesFolder);
    state.texts.mstrCPROJECTPATH =
        platform::files::JoinPath(program_files, kProgramSubfolder) + "/";
    const std::string personal_folder = DocumentsFolder(environment.files);
    state.texts.mstrCPERSONALFOLDER = platform::files::JoinPath(personal_folder, kDataSubfolder);
    ReadProductVersion(environment.files, state.texts);

    if (!LoadFormStructure(environment, state.texts.mstrCPROJECTPATH, display, mobjUIML)) {
      ui::MsgBox(kUimlError);
      return;
    }

    // Results.
    state.mintSlot = 0;
    ClearSlotStatus(state.results, state.mintSlot, "");
    ClearSlotResults(state.results, state.mintSlot, "");
    display.SetResultBoxesText("_");
    display.RefreshResultBoxes();

    state.texts.mstrCustomerID = environment.settings.CustomerId();
    state.texts.mstrQuote = "\"";
    state.texts.mstrHtmlHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
    state.texts.mstrHtmlTail = "</BODY></HTML>";

    // Data folder and log.
    EnsureDataFolder(environment.files, personal_folder, state.texts.mstrCPERSONALFOLDER);
    WriteLogHead(environment.files, state.texts);
    display.SetStatusPanesBackColor(kBoxBackColor);
    display.ClearStatusPanes();
    choosers.InitBusinessStatusFieldCombo();
    choosers.InitPersonalStatusFieldCombo();

    // ACT!.
    state.run.Advance(RunEvent::kEnded);
    act.mblnUpdating = false;
    if (const std::optional<std::string> failure = act_connection.ConnectToAct()) {
      ui::MsgBox(*failure);
      return;
    }

    client.StartServers(ServerUrl(environment.settings.Server1Host()),
                        ServerUrl(environment.settings.Server2Host()));
    client.ShowServerStatus();
    client.StartServerList(ShowFileFailure);
    choosers.InitLookupTypeCombo();
    CheckMyRecord(environment, state, display, my_record);
    state.texts.mstrUserID =
        com::CStr(ActCall(act.objApp.get(), platform::act::Application::kCurrentUser));
    state.mintTheme = 0;
    shown_contact.cmdContact_Click();
    EnsureConfigDefFile(environment.files, state.texts);
    shown_contact.ShowAddressDistance(state.mintSlot, kMyRecordSlot);

    display.ClearSummaryPane();
  } catch (const std::exception& error) {
    // Any other failure ends start-up where it happened; the control cannot verify.
    ShowStartUpFailure(display, error.what());
    display.panel.cmdVerify.SetEnabled(false);
  }
}

}  // namespace pellumar
