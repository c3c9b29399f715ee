#pragma once
// The installer's form: its load event reads ACT!'s folder of view-tab files from the registry and
// writes the Pellumar view-tab file there, or deletes it when the command line's first word is
// "-remove". The text boxes carry the data: the file operations read folder and file name back
// from them. Texts are ANSI.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pellumar::installer {

// A text box of the form.
struct TextBox {
  std::string Text;
};

// How the program ends.
enum class LoadResult : int {
  kDone = 0,            // the file was written, or deleted (or was already absent)
  kNoViewFolder = 1,    // ACT!'s registry value is missing or empty: nothing written or deleted
  kNoProgramFiles = 2,  // the program-files folder was not found: nothing written or deleted
  kFileNotWritten = 3,  // the view-tab file could not be written
  kFileNotDeleted = 4,  // the view-tab file could not be deleted
};

// The installer's only form (caption "Form1").
class txtValueName {
 public:
  // `commandLine` is the text after the program's name.
  explicit txtValueName(std::string commandLine) : commandLine_(std::move(commandLine)) {}

  // The start-up: fills the text boxes, then writes or deletes the view-tab file.
  LoadResult Form_Load();

  // Splits the command line at blanks into at most three words, stored in strWords[1..3] (each
  // appended to what the slot holds), and answers a copy of strWords.
  std::array<std::string, 4> GetCommandLine();

  // The special folder's path, or the empty text when the folder is unknown or does not exist.
  // `flags` asks for the current or the default path, which are the same here.
  std::string GetSpecialFolderPath(std::int32_t csidl, std::int32_t flags);

  // Writes `text` and CR LF as the whole file `fileName` in ACT!'s folder (the text of
  // txtNetLinks); false when that failed.
  bool WriteViewFile(std::string_view fileName, std::string_view text);

  // Deletes the file `fileName` from ACT!'s folder; true also when it was already absent.
  bool DeleteViewFile(std::string_view fileName);

  std::string Caption = "Form1";
  std::int32_t lResult = 0;
  std::string strValue;
  std::string strPath;
  std::int32_t lngCSIDL = 0;
  std::array<std::string, 4> strWords;

  TextBox txtNetLinks;               // ACT!'s folder of view-tab files
  TextBox txtSpecialFolderLocation;  // the program-files folder
  TextBox txtCTLFileName;            // the view-tab file's name
  TextBox txtCTLFile;                // the view-tab file's text

 private:
  // The path of `fileName` in ACT!'s folder, as a native file name.
  std::string ViewFilePath(std::string_view fileName) const;

  std::string commandLine_;
};

// The text up to its first NUL (the whole text when it holds none).
std::string TrimNull(std::string_view text);

}  // namespace pellumar::installer
