/*
 * Tests the INI profile functions against an in-memory file system. The fixture writes one CRLF
 * file that holds a comment, padded and quoted entries, a line with no "=", a commented-out entry,
 * a blank line and a second section whose header has blanks inside its brackets. Each test reads
 * or writes through the functions and compares the answers, or the whole file text, with fixed
 * expectations. Write tests also check that untouched lines keep their exact bytes and that
 * refused writes leave the file unchanged.
 */
#include "platform/registry/ini_profile.h"

#include <gtest/gtest.h>

#include "platform/files/memory_file_system.h"

namespace platform::registry {
namespace {

// Every test starts from the same file; SetUp asserts each step, so a test stops before reading
// when the folder or the file could not be made.
class IniProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(files_.CreateFolder(dir_));
    // Each line probes one rule: "  Name = Quenlor  " trimming, the quoted value keeping its inner
    // blanks, "42abc" integer parsing, "Plain text line" having no "=", ";Hidden=1" being a
    // comment, and "[ Other ]" matching the section name "other".
    ASSERT_TRUE(files_.WriteWholeFile(path_,
                                      "; settings\r\n"
                                      "[Main]\r\n"
                                      "  Name = Quenlor  \r\n"
                                      "Quoted=\"  padded  \"\r\n"
                                      "Count=42abc\r\n"
                                      "Negative=-7\r\n"
                                      "Plain text line\r\n"
                                      ";Hidden=1\r\n"
                                      "\r\n"
                                      "[ Other ]\r\n"
                                      "name=second\r\n"));
  }
  // Answers "<missing>" when the file cannot be read, so a comparison shows that text instead of
  // throwing on an empty optional.
  std::string Content() { return files_.ReadWholeFile(path_).value_or("<missing>"); }

  files::MemoryFileSystem files_;
  std::string dir_ = "/profiles";
  std::string path_ = dir_ + "/test.ini";
};

TEST_F(IniProfile, GetString) {
  struct Case {
    const char* section;
    const char* key;
    const char* fallback;
    std::size_t buffer;
    const char* expected;
  };
  // The "d  " fallback shows that a default's trailing blanks are removed. A buffer of 4 answers 3
  // characters ("Que"), leaving room for the NUL, and a buffer of 0 answers nothing.
  const Case cases[] = {
      {"main", "NAME", "d", 255, "Quenlor"},
      {"Main", "Quoted", "d", 255, "  padded  "},
      {"other", "name", "d", 255, "second"},
      {"Main", "Hidden", "d  ", 255, "d"},
      {"Main", "Missing", "default", 255, "default"},
      {"Nope", "Name", "", 255, ""},
      {"Main", "Name", "d", 4, "Que"},
      {"Main", "Name", "d", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetPrivateProfileString(files_, c.section, c.key, c.fallback, c.buffer, path_),
              c.expected)
        << c.section << "/" << c.key << "/" << c.buffer;
  }
  // A file that does not exist answers the default, just as a missing section does.
  EXPECT_EQ(GetPrivateProfileString(files_, "Main", "Name", "none", 255, dir_ + "/absent.ini"),
            "none");
}

TEST_F(IniProfile, GetInt) {
  // "42abc" stops at the first non-digit and gives 42. "Quenlor" has no digits and gives 0, not
  // the default; only a missing entry gives 5.
  EXPECT_EQ(GetPrivateProfileInt(files_, "Main", "Count", 5, path_), 42);
  EXPECT_EQ(GetPrivateProfileInt(files_, "Main", "Negative", 5, path_), -7);
  EXPECT_EQ(GetPrivateProfileInt(files_, "Main", "Name", 5, path_), 0);
  EXPECT_EQ(GetPrivateProfileInt(files_, "Main", "Missing", 5, path_), 5);
}

TEST_F(IniProfile, GetSectionListsEntriesEachEndedByNul) {
  using namespace std::string_literals;
  // The s suffix keeps the embedded NULs. The line with no "=", the comment and the blank line are
  // absent, and the blanks around Name are trimmed.
  const std::string all = "Name=Quenlor\0Quoted=\"  padded  \"\0Count=42abc\0Negative=-7\0"s;
  EXPECT_EQ(GetPrivateProfileSection(files_, "MAIN", 8192, path_), all);
  // Buffer 10 leaves 10 - 2 = 8 characters, "Name=Que". The cut falls inside an entry, and no NUL
  // follows it.
  EXPECT_EQ(GetPrivateProfileSection(files_, "Main", 10, path_), all.substr(0, 8));
  EXPECT_EQ(GetPrivateProfileSection(files_, "Nope", 8192, path_), "");
  EXPECT_EQ(GetPrivateProfileSection(files_, "Main", 8192, dir_ + "/absent.ini"), "");
}

TEST_F(IniProfile, WriteReplacesOrAddsAndKeepsEveryOtherLine) {
  // Section and key match regardless of case. The old padded line is replaced by "name=New" as
  // spelled in the call, and the "[Main]" header stays unchanged.
  ASSERT_EQ(WritePrivateProfileString(files_, "MAIN", "name", "New", path_),
            ProfileWrite::kWritten);
  ASSERT_EQ(WritePrivateProfileString(files_, "Other", "Added", "1", path_),
            ProfileWrite::kWritten);
  // The new entry goes after the section's last other line (";Hidden=1") and before the blank line
  // that ends the section.
  ASSERT_EQ(WritePrivateProfileString(files_, "Main", "Extra", "2", path_), ProfileWrite::kWritten);
  // A missing section is appended at the end of the file, using the file's CRLF line ends.
  ASSERT_EQ(WritePrivateProfileString(files_, "Third", "k", "v", path_), ProfileWrite::kWritten);
  EXPECT_EQ(Content(),
            "; settings\r\n"
            "[Main]\r\n"
            "name=New\r\n"
            "Quoted=\"  padded  \"\r\n"
            "Count=42abc\r\n"
            "Negative=-7\r\n"
            "Plain text line\r\n"
            ";Hidden=1\r\n"
            "Extra=2\r\n"
            "\r\n"
            "[ Other ]\r\n"
            "name=second\r\n"
            "Added=1\r\n"
            "[Third]\r\n"
            "k=v\r\n");
}

TEST_F(IniProfile, WriteCreatesTheFileAndFollowsItsLineEnds) {
  const std::string fresh = dir_ + "/fresh.ini";
  ASSERT_EQ(WritePrivateProfileString(files_, "S", "k", "v", fresh), ProfileWrite::kWritten);
  // A new file gets CRLF line ends.
  EXPECT_EQ(files_.ReadWholeFile(fresh), "[S]\r\nk=v\r\n");
  const std::string unix_file = dir_ + "/unix.ini";
  ASSERT_TRUE(files_.WriteWholeFile(unix_file, "[S]\nk=v"));
  // The file's LF line ends are followed, and the missing final line end is added before the new
  // entry.
  ASSERT_EQ(WritePrivateProfileString(files_, "s", "j", "w", unix_file), ProfileWrite::kWritten);
  EXPECT_EQ(files_.ReadWholeFile(unix_file), "[S]\nk=v\nj=w\n");
  // A last line cut after its carriage return: the line end added after it leaves its value.
  const std::string cut_file = dir_ + "/cut.ini";
  ASSERT_TRUE(files_.WriteWholeFile(cut_file, "[S]\nk=v\r"));
  EXPECT_EQ(GetPrivateProfileString(files_, "S", "k", "", 255, cut_file), "v");
  ASSERT_EQ(WritePrivateProfileString(files_, "S", "j", "w", cut_file), ProfileWrite::kWritten);
  EXPECT_EQ(GetPrivateProfileString(files_, "S", "k", "", 255, cut_file), "v");
  // The folder is not created, so the write fails with kNotWritten.
  EXPECT_EQ(WritePrivateProfileString(files_, "S", "k", "v", dir_ + "/no-folder/x.ini"),
            ProfileWrite::kNotWritten);
}

// Texts that would not read back as the entry written are refused, and the file stays as it was.
TEST_F(IniProfile, WriteRefusesTextsThatWouldNotStayOneEntry) {
  // Each case breaks one refusal rule: a line break in the value, key or section, "=" in the key,
  // a key starting with ";" or "[" after blanks, or "]" in the section.
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"Main", "Name", "a\n[Evil]\nx=1"},
      {"Main", "Name", "a\r\nb"},
      {"Main", "Name", "a\rb"},
      {"Main", "Na\nme", "v"},
      {"Main", "Name=x", "v"},
      {"Main", ";Name", "v"},
      {"Main", " [Name]", "v"},
      {"Ma\r\nin", "Name", "v"},
      {"Main]x", "Name", "v"},
  };
  // Captured once, so the final comparison proves that no refused case changed a byte.
  const std::string before = Content();
  for (const auto& c : cases) {
    EXPECT_EQ(WritePrivateProfileString(files_, c.section, c.key, c.value, path_),
              ProfileWrite::kRefused)
        << c.section << "/" << c.key << "/" << c.value;
  }
  EXPECT_EQ(Content(), before);
  // What stays on the line is written: "=", "[" and ";" inside a value, "[" inside a key.
  EXPECT_EQ(WritePrivateProfileString(files_, "Other", "a[b", "=[x];", path_),
            ProfileWrite::kWritten);
  // Reading the entry back shows the brackets, "=" and ";" stayed part of the key and the value.
  EXPECT_EQ(GetPrivateProfileString(files_, "Other", "a[b", "", 255, path_), "=[x];");
}

}  // namespace
}  // namespace platform::registry
