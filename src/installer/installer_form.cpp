/*
 * Builds the installer form's window and controls, runs its load event, and serves the developer
 * panel's buttons. Load sets a temporary on_load handler so the window's load event runs
 * Form_Load, which wraps Install. Install reads the view folder from the registry, resolves the
 * program-files folder through SpecialFolderNative and GetSpecialFolderPath, and splits the
 * command line into strWords. It then deletes or writes the view-tab file named by the text boxes.
 * A normal return unloads the window; an exception leaves it loaded, so Load fills List1 and shows
 * it, and RunUntilClosed then serves the panel until the user closes it.
 */
#include "installer/installer_form.h"

#include <exception>

#include "installer/form_controls.h"
#include "installer/special_folder_list.h"
#include "installer/view_tab_file.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/ui/controls/label.h"

namespace pellumar::installer {
namespace {

namespace ui = platform::ui;

constexpr std::string_view kActKey = "Software\\Symantec\\ACT!";
constexpr std::string_view kViewFolderValue = "NetLinks File Type";
constexpr std::string_view kRemoveWord = "-remove";
constexpr std::int32_t kCsidlProgramFiles = 38;
// GetCommandLine stops before a fourth word; strWords has four slots because slot 0 stays unused
// and the words land in 1 to 3.
constexpr std::size_t kMaxWords = 3;

// The shell's flag bits of a folder number, and the one of them that changes the answer here:
// the path is answered even when the folder does not exist.
constexpr std::int32_t kCsidlFlagMask = 0xFF00;
constexpr std::int32_t kCsidlFlagDontVerify = 0x4000;

// Made first in the constructor's initializer list, because every later member adds its controls
// to this window; the size is in twips like every control place.
std::shared_ptr<ui::Form> MakeWindow(ui::EventLoop& loop) {
  auto window = std::make_shared<ui::Form>("txtValueName", loop);
  window->SetCaption("Form1");
  window->Move(0, 0, 10440, 8850);
  return window;
}

// A label over the installer's boxes.
void AddLabel(ui::Form& form, std::string name, std::string_view caption, const Place& place) {
  AddCaptioned<ui::Label>(form, std::move(name), caption, place);
}

// Install fills the returned box with the registry's folder value, and ViewFilePath later reads
// the folder back from this box.
ui::TextBox& AddViewFolderBox(ui::Form& form) {
  AddLabel(form, "lblNetLinks", "NetLinks File Type", {120, 120, 2400, 255});
  AddLabel(form, "lblActKey", "HKEY_CURRENT_USER\\Software\\Symantec\\ACT!",
           {2640, 120, 5000, 255});
  return AddTextBox(form, "txtNetLinks", "", {120, 390, 10080, 315});
}

ui::TextBox& AddProgramFilesBox(ui::Form& form) {
  AddLabel(form, "lblSpecialFolderLocation", "CSIDL_PROGRAM_FILES", {120, 810, 4920, 255});
  return AddTextBox(form, "txtSpecialFolderLocation", "", {120, 1080, 4920, 315});
}

ui::TextBox& AddFileNameBox(ui::Form& form) {
  AddLabel(form, "lblCTLFileName", "CTLFileName", {5280, 810, 4920, 255});
  return AddTextBox(form, "txtCTLFileName", "", {5280, 1080, 4920, 315});
}

ui::TextBox& AddFileBox(ui::Form& form) {
  AddLabel(form, "lblCTLFile", "CTLFile", {120, 1500, 4920, 255});
  // The only multi-line box, so AddTextBox gives it both scroll bars; it holds the whole view-tab
  // text.
  return AddTextBox(form, "txtCTLFile", "", {120, 1770, 10080, 1560}, true);
}

// Each NUL of an enumerated list as a line end.
std::string ListAsLines(std::string_view list) {
  std::string lines;
  // Twice the input size is the most the output can reach: each NUL byte becomes the two bytes CR
  // LF.
  lines.reserve(list.size() * 2);
  for (const char c : list) {
    if (c == '\0') {
      // For example, "a\0b\0" becomes "a\r\nb\r\n", one item per line.
      lines += "\r\n";
    } else {
      lines += c;
    }
  }
  return lines;
}

}  // namespace

txtValueName::txtValueName(std::string commandLine, modRegistry::Storage storage,
                           ui::EventLoop& loop)
    : window_(MakeWindow(loop)),
      txtNetLinks(AddViewFolderBox(*window_)),
      txtSpecialFolderLocation(AddProgramFilesBox(*window_)),
      txtCTLFileName(AddFileNameBox(*window_)),
      txtCTLFile(AddFileBox(*window_)),
      panel(*window_),
      commandLine_(std::move(commandLine)),
      storage_(storage) {
  // The handlers capture this; copying is deleted and no move is declared, so these pointers
  // cannot end up on an object that was copied or moved away.
  panel.cmdEnumKey.on_click = [this] { cmdEnumKey_Click(); };
  panel.cmdEnumValue.on_click = [this] { cmdEnumValue_Click(); };
  panel.cmdWriteKey.on_click = [this] { cmdWriteKey_Click(); };
  panel.cmdDeleteKey.on_click = [this] { cmdDeleteKey_Click(); };
  panel.List1.on_click = [this] { List1_Click(); };
}

LoadResult txtValueName::Load() {
  // Stays kLoadFailed if the load event never runs the handler.
  LoadResult result = LoadResult::kLoadFailed;
  // The handler holds result by reference, so it is cleared right after the load, before result
  // leaves scope.
  window_->on_load = [this, &result] { result = Form_Load(); };
  window_->Load();
  window_->on_load = nullptr;
  // A normal Install unloads the window, so it is still loaded when Form_Load caught an error; in
  // that case the list is filled and the window shown.
  if (window_->IsLoaded()) {
    // Filling only an empty list keeps the rows from being added twice.
    if (panel.List1.ListCount() == 0) FillSpecialFolderList();
    window_->Show();
  }
  return result;
}

void txtValueName::RunUntilClosed() {
  // The predicate is checked while the loop runs; closing the window unloads it and ends the call.
  window_->Loop().RunUntil([this] { return !window_->IsLoaded(); });
}

LoadResult txtValueName::Form_Load() {
  try {
    const LoadResult result = Install();
    // Unloads after every normal return, error results such as kNoViewFolder included, so those
    // end the program without a window.
    window_->Unload();
    return result;
  } catch (const std::exception& error) {
    // The exception skips the Unload, leaving the form loaded for Load to show; the message is
    // taken as ANSI and kept as UTF-8 for LoadError.
    load_error_ = platform::text::AnsiToUtf8(error.what());
    return LoadResult::kLoadFailed;
  }
}

LoadResult txtValueName::Install() {
  modRegistry::RegistryValue folder = std::string();
  // lResult keeps this read's result code, which ShowResult displays if a panel button is used
  // later.
  lResult = modRegistry::ReadKeyValue(storage_, "HKCU", kActKey, kViewFolderValue, "S",
                                      std::string(), folder);
  strValue = modRegistry::ToText(folder);
  txtNetLinks.SetText(strValue);

  lngCSIDL = kCsidlProgramFiles;
  // Empty when the folder is missing or has no exact ANSI name; the two causes are told apart
  // further down.
  strPath = GetSpecialFolderPath(lngCSIDL, 0);
  txtSpecialFolderLocation.SetText(strPath);
  txtCTLFileName.SetText(kViewTabFileName);
  // Only strWords[1] is looked at; GetCommandLine appends, so it runs once per load.
  GetCommandLine();

  // Without ACT!'s folder the file would land in the root folder.
  if (txtNetLinks.Text().empty()) return LoadResult::kNoViewFolder;
  // Removal is decided before any program-files test, so the file can be removed even after the
  // program folder is gone.
  if (strWords[1] == kRemoveWord) {
    return DeleteViewFile(txtCTLFileName.Text()) ? LoadResult::kDone : LoadResult::kFileNotDeleted;
  }
  // Only the file's text needs the program folder: without it the start page would lie under
  // the root folder.
  if (txtSpecialFolderLocation.Text().empty()) {
    // Asking again without the ANSI step separates the causes: a folder that exists without an
    // ANSI name gives kFolderUnfit, a missing one kNoProgramFiles.
    if (const auto native = SpecialFolderNative(lngCSIDL)) {
      load_error_ = "The program-files folder \"" + *native +
                    "\" cannot be named in the ANSI code page (Windows-1252); the view-tab "
                    "file is not written.";
      return LoadResult::kFolderUnfit;
    }
    return LoadResult::kNoProgramFiles;
  }
  // Answers nullopt for a folder text it cannot put in the start page line; the error names the
  // folder in UTF-8.
  const std::optional<std::string> text = ViewTabText(txtSpecialFolderLocation.Text());
  if (!text) {
    load_error_ = "The program-files folder \"" +
                  platform::text::AnsiToUtf8(txtSpecialFolderLocation.Text()) +
                  "\" holds a double quote or a line break, which the view-tab file's start "
                  "page line cannot hold; the view-tab file is not written.";
    return LoadResult::kFolderUnfit;
  }
  txtCTLFile.SetText(*text);
  // Read back from the box, so the bytes written are exactly what the box shows.
  strPath = txtCTLFile.Text();
  return WriteViewFile(txtCTLFileName.Text(), strPath) ? LoadResult::kDone
                                                       : LoadResult::kFileNotWritten;
}

std::array<std::string, 4> txtValueName::GetCommandLine() {
  std::size_t word = 0;
  bool in_word = false;
  // Only the space character separates words: a tab stays inside a word.
  for (const char c : commandLine_) {
    if (c == ' ') {
      in_word = false;
      continue;
    }
    if (!in_word) {
      // A fourth word ends the scan: "a b c -remove" fills slots 1 to 3 with a, b and c, and drops
      // -remove.
      if (word == kMaxWords) break;
      ++word;
      in_word = true;
    }
    // The counter starts at 0 and is raised before the first character, so the first word goes to
    // slot 1; characters are appended to what the slot already holds.
    strWords[word] += c;
  }
  return strWords;
}

std::string txtValueName::GetSpecialFolderPath(std::int32_t csidl, std::int32_t /*flags*/) {
  const auto folder = SpecialFolderNative(csidl);
  if (!folder) return {};
  // Nullopt when any character has no exact form in the ANSI code page, which gives the empty text
  // instead of a substituted name.
  const auto ansi = platform::text::Utf8ToAnsiExactly(*folder);
  if (!ansi) return {};
  // The ANSI text is cut at its first NUL.
  return TrimNull(*ansi);
}

std::optional<std::string> txtValueName::SpecialFolderNative(std::int32_t csidl) const {
  std::int32_t requested = csidl;
  // Each ticked panel box adds a flag bit; with no box ticked, only csidl is asked for.
  if (panel.Check1.Value() == ui::vbChecked) requested |= 0x800;   // CSIDL_FLAG_PER_USER_INIT
  if (panel.Check2.Value() == ui::vbChecked) requested |= 0x1000;  // CSIDL_FLAG_NO_ALIAS
  if (panel.Check3.Value() == ui::vbChecked) requested |= kCsidlFlagDontVerify;
  // The flag bits are masked off before the lookup, so 38 with 0x4000 still asks for folder 38;
  // the bits only steer the existence check below.
  auto folder = storage_.files.GetFolderPath(requested & ~kCsidlFlagMask);
  // An unknown folder stays nullopt; a known one is dropped when it does not exist, unless the
  // don't-verify bit is set.
  if (folder && (requested & kCsidlFlagDontVerify) == 0 && !storage_.files.FolderExists(*folder)) {
    return std::nullopt;
  }
  return folder;
}

std::string txtValueName::ViewFilePath(std::string_view fileName) const {
  // The box texts are ANSI, so both parts become UTF-8 before joining to match the names on disk.
  return platform::files::JoinPath(platform::text::AnsiToUtf8(txtNetLinks.Text()),
                                   platform::text::AnsiToUtf8(fileName));
}

bool txtValueName::WriteViewFile(std::string_view fileName, std::string_view text) {
  std::string content(text);
  // The file always ends with CR LF after the text.
  content += "\r\n";
  return storage_.files.WriteWholeFile(ViewFilePath(fileName), content);
}

bool txtValueName::DeleteViewFile(std::string_view fileName) {
  return storage_.files.DeleteFile(ViewFilePath(fileName));
}

// --- The developer panel ---

void txtValueName::ShowResult() { panel.txtlResult.SetText(std::to_string(lResult)); }

void txtValueName::ShowEnumeration(std::int32_t (*enumerate)(const modRegistry::Storage&,
                                                             std::string_view, std::string_view,
                                                             std::string&)) {
  strValue.clear();
  // The result code is shown before the NUL-separated list is turned into lines for txtQuenlor.
  lResult = enumerate(storage_, panel.txtTopKey.Text(), panel.txtSubKey.Text(), strValue);
  ShowResult();
  strValue = ListAsLines(strValue);
  panel.txtQuenlor.SetText(strValue);
}

// Both enumeration buttons share ShowEnumeration and differ only in the function passed.
void txtValueName::cmdEnumKey_Click() { ShowEnumeration(&modRegistry::EnumKeys); }

void txtValueName::cmdEnumValue_Click() { ShowEnumeration(&modRegistry::EnumValues); }

void txtValueName::cmdWriteKey_Click() {
  lResult = modRegistry::WriteKeyValue(storage_, panel.txtTopKey.Text(), panel.txtSubKey.Text(),
                                       panel.txtValueName.Text(), panel.txtValueType.Text(),
                                       panel.txtValue.Text());
  ShowResult();
}

void txtValueName::cmdDeleteKey_Click() {
  lResult = modRegistry::DeleteKey(storage_, panel.txtTopKey.Text(), panel.txtSubKey.Text(),
                                   panel.txtValueName.Text());
  ShowResult();
}

void txtValueName::List1_Click() {
  const int row = panel.List1.ListIndex();
  // A negative index is taken as no selection, and nothing changes.
  if (row < 0) return;
  const std::int32_t csidl = panel.List1.ItemData(row);
  // A row whose item data is negative leaves Text1 unchanged.
  if (csidl >= 0) panel.Text1.SetText(GetSpecialFolderPath(csidl, 0));
}

void txtValueName::FillSpecialFolderList() {
  for (const SpecialFolderRow& row : SpecialFolderRows()) {
    panel.List1.AddItem(SpecialFolderRowText(row));
    // NewIndex is the row AddItem just added, so each row's text and CSIDL number stay paired.
    panel.List1.SetItemData(panel.List1.NewIndex(), row.csidl);
  }
}

// With no NUL, find answers npos and substr takes the whole text; "abc\0def" gives "abc".
std::string TrimNull(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

}  // namespace pellumar::installer
