// The control's text files: the tag reader, program XML texts, the raw and the reporting
// writers, and reading back.

#include "view/service/text_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/memory_file_system.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/shell/message_box.h"
#include "support/runtime_errors.h"
#include "view/service/file_writers.h"

namespace pellumar {
namespace {

using testing::IsEmpty;
using testing_support::RaisesError;

// The exact prolog line that ProgramXmlText writes, with its CR LF.
constexpr char kProlog[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

// Tags match in any case, also for non-ASCII letters; a missing start tag gives the marker even
// for an empty source; a missing end tag, one right after the start tag, or a start tag at the
// very end give the empty text; the first of repeated tags wins; an earlier end tag is skipped
// because its search begins after the start tag; the value keeps entities and CR LF untouched.
TEST(GetTagValue, TakesTheTextBetweenTheFirstStartTagAndTheNextEndTag) {
  const struct {
    const char* source;
    const char* start_tag;
    const char* end_tag;
    const char* value;
  } cases[] = {
      {"<Name>Ann</Name>", "<Name>", "</Name>", "Ann"},
      {"<Name>Ann</Name>", "<NAME>", "</name>", "Ann"},
      {"<CAF\xC9>x</caf\xE9>", "<caf\xE9>", "</CAF\xC9>", "x"},
      {"<Name>Ann</Name>", "<Age>", "</Age>", "<ErrorFindTag>"},
      {"", "<Name>", "</Name>", "<ErrorFindTag>"},
      {"<Name>Ann", "<Name>", "</Name>", ""},
      {"<Name></Name>", "<Name>", "</Name>", ""},
      {"x<Name>", "<Name>", "</Name>", ""},
      {"<Name>Ann</Name><Name>Bob</Name>", "<Name>", "</Name>", "Ann"},
      {"</Name><Name>Ann</Name>", "<Name>", "</Name>", "Ann"},
      {"<A> x &amp; y\r\n</A>", "<A>", "</A>", " x &amp; y\r\n"},
      {"<City>Ulm</City>\r\n<Zip>89073</Zip>", "<Zip>", "</Zip>", "89073"},
  };
  // Each failing case names its source and start tag.
  for (const auto& c : cases) {
    EXPECT_EQ(GetTagValue(c.source, c.start_tag, c.end_tag), c.value)
        << c.source << " " << c.start_tag;
  }
}

TEST(ProgramXmlText, IsTheQuotedPrologAndOneElementPerLineEachEndedByCrLf) {
  // An empty list still gives the prolog line.
  EXPECT_EQ(ProgramXmlText({}), kProlog);
  EXPECT_EQ(ProgramXmlText({"<Record>", "<A>1</A>", "</Record>"}),
            std::string(kProlog) + "<Record>\r\n<A>1</A>\r\n</Record>\r\n");
}

// An in-memory file system holding one folder; Read answers "<missing>" for an absent file, and
// boxes_ records the message boxes shown.
class TextFilesTest : public testing::Test {
 protected:
  TextFilesTest() { files_.CreateFolder(folder_); }

  std::string Read(const std::string& name) const {
    return files_.ReadWholeFile(folder_ + "/" + name).value_or("<missing>");
  }

  platform::files::MemoryFileSystem files_;
  const std::string folder_ = "/home/ann/data";
  platform::ui::RecordingMessageBoxSink boxes_;
};

// The second write replaces the first whole, keeping its own CR LF; appending the empty text to a
// new file creates it holding just CR LF.
TEST_F(TextFilesTest, WritersReplaceOrAppendALineByAbsolutePathLeavingTheDirectoryAlone) {
  const auto directory = std::filesystem::current_path();
  WriteTextFile(files_, folder_, "a.txt", "first");
  WriteTextFile(files_, folder_, "a.txt", "second\r\nline");
  AppendToFile(files_, folder_, "a.txt", "third");
  AppendToFile(files_, folder_, "new.txt", "");
  EXPECT_EQ(Read("a.txt"), "second\r\nline\r\nthird\r\n");
  EXPECT_EQ(Read("new.txt"), "\r\n");
  EXPECT_EQ(std::filesystem::current_path(), directory);
  EXPECT_THAT(boxes_.Shown(), IsEmpty());
}

TEST_F(TextFilesTest, ReadTextFileAnswersTheWholeFileOrSaysWhichItCannotRead) {
  using namespace std::string_literals;
  // The s literal keeps the NUL byte inside the text; NUL and high bytes come back unchanged,
  // followed by the written CR LF.
  WriteTextFile(files_, folder_, "a.xml", "one\r\ntwo\0\xFF"s);
  EXPECT_EQ(ReadTextFile(files_, folder_, "a.xml"), "one\r\ntwo\0\xFF\r\n"s);
  // Reading a missing file must throw, with the access error number and a description naming its
  // full path.
  try {
    ReadTextFile(files_, folder_, "b.xml");
    ADD_FAILURE() << "read a missing file";
  } catch (const platform::text::RuntimeError& error) {
    EXPECT_EQ(error.Number(), platform::text::kFileAccessError);
    EXPECT_EQ(error.Description(), "Path/File access error: /home/ann/data/b.xml");
  }
}

TEST_F(TextFilesTest, FolderAndFileNamesAreAnsiTexts) {
  // The name is converted, so the file is found under its UTF-8 form, while the content bytes are
  // written as given.
  WriteTextFile(files_, folder_, "Caf\xE9.xml", "\xE9t\xE9");
  EXPECT_EQ(Read("Caf\xC3\xA9.xml"), "\xE9t\xE9\r\n");
}

TEST_F(TextFilesTest, AWriterThatFailsSaysWhichFileInAMessageBoxAndGoesOn) {
  const std::string missing = "/home/ann/absent";
  // Writing into a folder that does not exist fails; each reporting writer shows one OK-only box
  // and neither creates the folder.
  WriteTextFile(files_, missing, "a.txt", "x");
  AppendToFile(files_, missing, "b.txt", "y");
  ASSERT_EQ(boxes_.Shown().size(), 2u);
  EXPECT_EQ(boxes_.Shown()[0].prompt, "Path/File access error: " + missing + "/a.txt");
  EXPECT_EQ(boxes_.Shown()[0].buttons, platform::ui::vbOKOnly);
  EXPECT_EQ(boxes_.Shown()[1].prompt, "Path/File access error: " + missing + "/b.txt");
  EXPECT_FALSE(files_.FolderExists(missing));
  // The raw writers raise the failure instead and show nothing.
  boxes_.Clear();
  EXPECT_THAT([&] { ReplaceTextFile(files_, missing, "a.txt", "x"); },
              RaisesError(platform::text::kFileAccessError));
  EXPECT_THAT([&] { AppendTextLine(files_, missing, "b.txt", "y"); },
              RaisesError(platform::text::kFileAccessError));
  EXPECT_THAT(boxes_.Shown(), IsEmpty());
}

}  // namespace
}  // namespace pellumar
