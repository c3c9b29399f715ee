/*
 * Makes a private temporary folder with mkdtemp and writes files into it, aborting the run when a
 * write fails; the destructor removes the whole folder with everything in it.
 */
#include "scratch_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files/files.h"

namespace pellumar::fuzz {
namespace {

// Reports what failed and aborts, since the target cannot go on without its file.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "scratch file: %s\n", what.c_str());
  std::abort();
}

}  // namespace

ScratchFile::ScratchFile(std::string_view name) {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset, so /tmp is used.
  std::string pattern = platform::files::JoinPath(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp",
                                                  "pellumar-fuzz-XXXXXX");
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
  if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a folder at " + pattern);
  folder_ = pattern + "/";
  path_ = folder_ + std::string(name);
}

ScratchFile::~ScratchFile() {
  std::error_code ignored;
  // A failed removal is ignored, so the destructor raises nothing.
  std::filesystem::remove_all(folder_, ignored);
}

void ScratchFile::Write(std::string_view content) const {
  if (!platform::files::WriteWholeFile(path_, content)) Fail("cannot write " + path_);
}

void ScratchFile::WriteBeside(std::string_view name, std::string_view content) const {
  const std::string path = folder_ + std::string(name);
  if (!platform::files::WriteWholeFile(path, content)) Fail("cannot write " + path);
}

}  // namespace pellumar::fuzz
