#pragma once
// A file in a private temporary folder, for targets whose reader takes a path: the target writes
// each input into it and hands the reader its path. The folder is made once per fuzzing process
// and removed with the object (a run that stops on a crash leaves it behind, with the input).

#include <string>
#include <string_view>

namespace pellumar::fuzz {

class ScratchFile {
 public:
  // A folder of its own under $TMPDIR (else /tmp) holding the file `name` (not yet written).
  explicit ScratchFile(std::string_view name);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // The folder with a trailing "/", and the file's full path.
  const std::string& folder() const { return folder_; }
  const std::string& path() const { return path_; }

  // Replaces the file's content; aborts the run when that fails, as no input could be read.
  void Write(std::string_view content) const;
  // Writes another file beside it (a DTD the document names, say).
  void WriteBeside(std::string_view name, std::string_view content) const;

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace pellumar::fuzz
