// The help file that the install puts into the program folder: a compiled HTML help file whose
// pages are those of data/help, byte for byte, named so that the viewer shows them as HTML, and
// whose links and contents all lead to pages of the file.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace files = platform::files;
using testing_support::RunProgram;
using testing_support::TempDir;

const char* const kPages[] = {"index.html",     "panel.html",     "status.html",
                              "verifying.html", "writeback.html", "myrecord.html",
                              "lookup.html",    "servers.html",   "settings.html"};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The help file installed into a temporary root and its entries extracted into a folder.
class HelpFile : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    const std::string prefix = *dir_ / "prefix";
    const auto installed = RunProgram(
        CMAKE_PROGRAM, {"--install", BUILD_DIR, "--component", "help", "--prefix", prefix});
    ASSERT_EQ(installed.exit_code, 0) << installed.out << installed.err;
    chm_ = prefix + "/" PROGRAM_DIR "/Pellumar.chm";
    entries_ = *dir_ / "entries";
    const auto extracted = RunProgram(EXTRACT_CHMLIB, {chm_, entries_});
    ASSERT_EQ(extracted.exit_code, 0) << extracted.out << extracted.err;
  }
  static void TearDownTestSuite() { dir_.reset(); }

  static std::string Entry(const std::string& name) {
    return files::ReadWholeFile(files::JoinPath(entries_, name)).value_or("");
  }

  static std::unique_ptr<TempDir> dir_;
  static std::string chm_;
  static std::string entries_;
};

std::unique_ptr<TempDir> HelpFile::dir_;
std::string HelpFile::chm_;
std::string HelpFile::entries_;

TEST_F(HelpFile, IsInstalledIntoTheProgramFolderAndHoldsEveryPage) {
  const auto content = files::ReadWholeFile(chm_);
  ASSERT_TRUE(content) << chm_;
  EXPECT_EQ(content->substr(0, 4), "ITSF") << "the signature of a compiled HTML help file";

  std::vector<std::string> names(std::begin(kPages), std::end(kPages));
  names.insert(names.end(), {"help.css", "Pellumar.hhc"});
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const auto source = files::ReadWholeFile(std::string(HELP_SOURCE_DIR) + "/" + name);
    ASSERT_TRUE(source);
    EXPECT_EQ(files::ReadWholeFile(files::JoinPath(entries_, name)), *source);
  }
}

// The viewer takes a page's type from its name's ending, and reads ".htm" as XHTML where the
// desktop's type list offers both: such a page shows as source text.
TEST_F(HelpFile, EveryPageAndTheDefaultTopicAreNamedHtml) {
  for (const auto& entry : std::filesystem::directory_iterator(entries_)) {
    const std::string name = entry.path().filename().string();
    const std::string text = Entry(name);
    if (name != "Pellumar.hhc" && text.find("<html") != std::string::npos) {
      EXPECT_TRUE(EndsWith(name, ".html")) << name;
    }
  }
  // #SYSTEM: a 4-byte version, then records of a 2-byte code, a 2-byte length and the data;
  // code 2 holds the default topic, NUL-terminated.
  const std::string system = Entry("#SYSTEM");
  std::string topic;
  for (std::size_t at = 4; at + 4 <= system.size();) {
    const auto byte = [&](std::size_t i) { return std::uint8_t(system[at + i]); };
    const std::size_t code = byte(0) | byte(1) << 8, length = byte(2) | byte(3) << 8;
    if (code == 2) topic = system.substr(at + 4, length).c_str();
    at += 4 + length;
  }
  EXPECT_EQ(topic, "index.html");
}

TEST_F(HelpFile, EveryLinkAndContentsEntryLeadsToAPageOfTheFile) {
  const std::regex link(R"re((?:href|value)="([^"#:]+\.html?)(?:#[^"]*)?")re");
  int links = 0;
  for (const auto& entry : std::filesystem::directory_iterator(entries_)) {
    const std::string name = entry.path().filename().string();
    const std::string text = Entry(name);
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
      ++links;
      const std::string target = (*it)[1];
      EXPECT_TRUE(files::FileExists(files::JoinPath(entries_, target)))
          << name << " leads to " << target;
    }
  }
  EXPECT_GE(links, 9 + 8) << "the contents' entries and at least one link back from each page";
}

}  // namespace
