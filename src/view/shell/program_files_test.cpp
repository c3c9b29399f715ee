// The version and default-configuration files of the program folder, and the log.

#include "view/shell/program_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/variant_convert.h"
#include "platform/files/memory_file_system.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/shell/message_box.h"
#include "support/runtime_errors.h"
#include "view/service/text_files.h"

namespace pellumar {
namespace {

using testing::IsEmpty;
using testing_support::RaisesError;

// The XML declaration that each written program file starts with, ending in CR LF like every line
// the tests expect.
constexpr char kProlog[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

// Each test starts with both folders present in the in-memory file system and the version "PL10",
// so a file that is written can be told apart from one that is read.
class ProgramFilesTest : public testing::Test {
 protected:
  ProgramFilesTest() {
    texts_.mstrCPROJECTPATH = "/pf/program/";
    texts_.mstrCPERSONALFOLDER = "/pf/data";
    files_.CreateFolder("/pf/program");
    files_.CreateFolder("/pf/data");
    texts_.mvarProductVersion = std::string("PL10");
  }

  // A file that does not exist reads as "<missing>", so comparing against it fails with a visible
  // value instead of an empty string.
  std::string Read(const std::string& relative) const {
    return files_.ReadWholeFile("/pf/" + relative).value_or("<missing>");
  }
  std::string VersionText() const { return platform::com::CStr(texts_.mvarProductVersion); }

  platform::files::MemoryFileSystem files_;
  ControlTexts texts_;
  platform::ui::RecordingMessageBoxSink boxes_;
};

// With no version file, the version stays as it was, and the file is written from it: one Record
// holding it, then a blank line.
TEST_F(ProgramFilesTest, AMissingVersionFileIsCreatedForTheStartingVersion) {
  ReadProductVersion(files_, texts_);
  EXPECT_EQ(VersionText(), "PL10");
  EXPECT_EQ(Read("program/PellumarVer.xml"),
            std::string(kProlog) +
                "<Record>\r\n<ProductVersion>PL10</ProductVersion>\r\n</Record>\r\n\r\n");
}

// The second case shows that the tag match ignores case. A file without the element, even an empty
// one, keeps "PL10". An element with nothing inside it gives an empty version.
TEST_F(ProgramFilesTest, AnExistingVersionFileGivesItsVersionWhenItHasOne) {
  const struct {
    const char* content;
    const char* version;
  } cases[] = {
      {"<Record>\r\n<ProductVersion>PL21</ProductVersion>\r\n</Record>", "PL21"},
      {"<productversion>pl3</PRODUCTVERSION>", "pl3"},
      {"<Record>\r\n</Record>", "PL10"},
      {"", "PL10"},
      {"<ProductVersion></ProductVersion>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    ASSERT_TRUE(files_.WriteWholeFile("/pf/program/PellumarVer.xml", c.content));
    // Reset for each case, so one case cannot see the version read by the case before it.
    texts_.mvarProductVersion = std::string("PL10");
    ReadProductVersion(files_, texts_);
    EXPECT_EQ(VersionText(), c.version);
    EXPECT_EQ(Read("program/PellumarVer.xml"), c.content) << "an existing file is only read";
  }
}

// The absent folder cannot be read or created in, so both calls raise file-access error 75 to the
// caller. The version is left unchanged and no message box is shown.
TEST_F(ProgramFilesTest, AProgramFolderThatCannotTakeTheFilesRaisesToTheCaller) {
  texts_.mstrCPROJECTPATH = "/pf/absent/";
  EXPECT_THAT([&] { ReadProductVersion(files_, texts_); },
              RaisesError(platform::text::kFileAccessError));
  EXPECT_THAT([&] { EnsureConfigDefFile(files_, texts_); },
              RaisesError(platform::text::kFileAccessError));
  EXPECT_EQ(VersionText(), "PL10");
  EXPECT_THAT(boxes_.Shown(), IsEmpty());
}

TEST_F(ProgramFilesTest, TheDefaultConfigurationFileIsCreatedWhenMissingAndOtherwiseKept) {
  EnsureConfigDefFile(files_, texts_);
  EXPECT_EQ(Read("program/PellumarConfigDef.xml"),
            std::string(kProlog) +
                "<root foo=\"www.example.com\">\r\n<Record>\r\n"
                "<DefaultCountry>US</DefaultCountry>\r\n</Record>\r\n</root>\r\n\r\n");
  // A configuration file that already exists is kept as it stands, even when its content is not
  // XML.
  ASSERT_TRUE(files_.WriteWholeFile("/pf/program/PellumarConfigDef.xml", "own"));
  EnsureConfigDefFile(files_, texts_);
  EXPECT_EQ(Read("program/PellumarConfigDef.xml"), "own");
}

TEST_F(ProgramFilesTest, AVersionThatIsNoTextLeavesTheRecordOpen) {
  // A null dispatch cannot be made text, so the text stops right after the opening Record line; an
  // Integer 7 becomes "7".
  texts_.mvarProductVersion = std::shared_ptr<platform::com::IDispatch>();
  EXPECT_EQ(ProductVersionXml(texts_), std::string(kProlog) + "<Record>\r\n");
  texts_.mvarProductVersion = std::int16_t{7};
  EXPECT_EQ(GetTagValue(ProductVersionXml(texts_), "<ProductVersion>", "</ProductVersion>"), "7");
}

TEST_F(ProgramFilesTest, TheLogStartsAfreshWithItsHeadLineAndTakesLinesInOrder) {
  // Written before WriteLogHead, this line is lost, because the head replaces the whole log. Lines
  // appended afterwards follow it in order, each ending in CR LF.
  AppendLogLine(files_, texts_, "from an earlier start");
  WriteLogHead(files_, texts_);
  AppendLogLine(files_, texts_, "Set objApp = CreateObject...");
  AppendLogLine(files_, texts_, "dbName =Demo");
  EXPECT_EQ(Read("data/Pellumar.log"),
            "Pellumar v 2.0, \xA9 Quenlor. All rights reserved.\r\n"
            "Set objApp = CreateObject...\r\ndbName =Demo\r\n");
}

}  // namespace
}  // namespace pellumar
