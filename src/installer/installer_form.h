#pragma once
// The installer's form: its load event reads ACT!'s folder of view-tab files from the registry and
// writes the Pellumar view-tab file there, or deletes it when the command line's first word is
// "-remove", then unloads the form unseen. When an error stops the load, the form stays and shows
// its boxes with the developer registry panel until the user closes it. The text boxes carry the
// data: the file operations read folder and file name back from them. Texts are ANSI. The form
// acts on the registry and the file system it is given, and lives on the event loop it is given.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "installer/developer_panel.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "registry/mod_registry.h"

namespace pellumar::installer {

// How the program ends.
enum class LoadResult : int {
  kDone = 0,            // the file was written, or deleted (or was already absent)
  kNoViewFolder = 1,    // ACT!'s registry value is missing or empty: nothing written or deleted
  kNoProgramFiles = 2,  // the program-files folder was not found: nothing written or deleted
  kFileNotWritten = 3,  // the view-tab file could not be written
  kFileNotDeleted = 4,  // the view-tab file could not be deleted
  kLoadFailed = 5,      // an error stopped the load; the form stayed open with the panel
  kFolderUnfit = 6,     // the program-files folder's name has no ANSI form or cannot stand in the
                        // file (a double quote, a line break): nothing written
};

// The installer's only form (caption "Form1", 10440 x 8850 twips).
class txtValueName {
 public:
  // `commandLine` is the text after the program's name.
  txtValueName(std::string commandLine, modRegistry::Storage storage,
               platform::ui::EventLoop& loop);
  txtValueName(const txtValueName&) = delete;
  txtValueName& operator=(const txtValueName&) = delete;

  // Loads the form, which raises Form_Load, and answers how the load ended. When it answers
  // kLoadFailed the form stays loaded and is shown with the developer panel.
  LoadResult Load();
  // Runs the event loop until the user closes (unloads) the form.
  void RunUntilClosed();

  // The load event: fills the text boxes, writes or deletes the view-tab file and unloads the
  // form. An error that reaches it ends it at once with the form left loaded: kLoadFailed, and
  // LoadError() describes the error. Deleting needs ACT!'s folder only; writing needs the
  // program-files folder too.
  LoadResult Form_Load();
  // What stopped the load (kLoadFailed) or the write (kFolderUnfit), in UTF-8; else empty.
  const std::string& LoadError() const { return load_error_; }

  // Splits the command line at blanks into at most three words, stored in strWords[1..3] (each
  // appended to what the slot holds), and answers a copy of strWords.
  std::array<std::string, 4> GetCommandLine();

  // The special folder's path, or the empty text when the folder is unknown, its name cannot be
  // written in the ANSI code page without loss or, unless the don't-verify flag is given, it does
  // not exist. The ticks of Check1 to Check3 add their flag bits to `csidl`. `flags` asks for the
  // current or the default path, which are the same here.
  std::string GetSpecialFolderPath(std::int32_t csidl, std::int32_t flags);

  // Writes `text` and CR LF as the whole file `fileName` in ACT!'s folder (the text of
  // txtNetLinks); false when that failed.
  bool WriteViewFile(std::string_view fileName, std::string_view text);

  // Deletes the file `fileName` from ACT!'s folder; true also when it was already absent.
  bool DeleteViewFile(std::string_view fileName);

  // --- The developer panel ---
  // Enumerate the subkeys (values) of txtTopKey\txtSubKey into txtQuenlor, one item per line,
  // and show the result code in txtlResult.
  void cmdEnumKey_Click();
  void cmdEnumValue_Click();
  // Writes txtValue as the value txtValueName of type txtValueType; shows the result code.
  void cmdWriteKey_Click();
  // Deletes the subkey txtValueName of txtTopKey\txtSubKey; shows the result code.
  void cmdDeleteKey_Click();
  // Shows the path of the chosen special folder in Text1.
  void List1_Click();
  // Adds the special folders to List1, each row's item data its CSIDL number.
  void FillSpecialFolderList();

  platform::ui::Form& Window() const { return *window_; }

  std::int32_t lResult = 0;
  std::string strValue;
  std::string strPath;
  std::int32_t lngCSIDL = 0;
  std::array<std::string, 4> strWords;

 private:
  // Declared before the controls: it owns them, and they are made on it.
  std::shared_ptr<platform::ui::Form> window_;

 public:
  // The form's controls; they stay unseen unless the load fails.
  platform::ui::TextBox& txtNetLinks;               // ACT!'s folder of view-tab files
  platform::ui::TextBox& txtSpecialFolderLocation;  // the program-files folder
  platform::ui::TextBox& txtCTLFileName;            // the view-tab file's name
  platform::ui::TextBox& txtCTLFile;                // the view-tab file's text
  DeveloperPanel panel;

 private:
  // The work of the load event.
  LoadResult Install();
  // The special folder as GetSpecialFolderPath finds it, as a native path, whatever its name.
  std::optional<std::string> SpecialFolderNative(std::int32_t csidl) const;
  // Runs an enumeration of the panel into strValue and shows it.
  void ShowEnumeration(std::int32_t (*enumerate)(const modRegistry::Storage&, std::string_view,
                                                 std::string_view, std::string&));
  // Shows lResult in txtlResult.
  void ShowResult();
  // The path of `fileName` in ACT!'s folder, as a native file name.
  std::string ViewFilePath(std::string_view fileName) const;

  std::string commandLine_;
  modRegistry::Storage storage_;
  std::string load_error_;
};

// The text up to its first NUL (the whole text when it holds none).
std::string TrimNull(std::string_view text);

}  // namespace pellumar::installer
