/*
 * Tests the view-tab parsing, the folder reading and the start-URL rules, on literal texts and on
 * files written to a temporary folder.
 */
#include "host/view_tab.h"

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "support/temp_dir.h"

namespace pellumar::host {
namespace {

// A full contact-tab file with CRLF line ends, "##" comments, a mixed-case Title key and a
// PRIORITY key that the parser ignores.
constexpr char kContactTab[] =
    "##This is a Contact view marketing button file\r\n\r\n[VIEW]\r\nTYPE = CONTACTTAB\r\n\r\n"
    "## The starting URL when the view is opened\r\n"
    "STARTURL = \"/opt/Quenlor/Pellumar/Pellumar.htm\"\r\n\r\n"
    "## The title that appears as the caption for the view\r\nTitle = \"Pellumar\"\r\n\r\n"
    "PRIORITY = 3\r\n\r\n";

TEST(ViewTabTest, ReadsContactTabsOnly) {
  const auto tab = ParseViewTab(kContactTab);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->start_url, "/opt/Quenlor/Pellumar/Pellumar.htm");
  EXPECT_EQ(tab->title, "Pellumar");
  // Rejected in turn: another tab type, a missing STARTURL, and keys under another section. The
  // last line shows that all-lowercase names are accepted.
  EXPECT_FALSE(ParseViewTab("[VIEW]\nTYPE = GROUPTAB\nSTARTURL = a.htm\n"));
  EXPECT_FALSE(ParseViewTab("[VIEW]\nTYPE = CONTACTTAB\n"));
  EXPECT_FALSE(ParseViewTab("[OTHER]\nTYPE = CONTACTTAB\nSTARTURL = a.htm\n"));
  EXPECT_TRUE(ParseViewTab("[view]\ntype=contacttab\nstarturl=a.htm"));
}

TEST(ViewTabTest, ReadsTheFolderInOrderOfNames) {
  testing_support::TempDir dir;
  const auto tab = [](const char* url) {
    return std::string("[VIEW]\nTYPE = CONTACTTAB\nSTARTURL = ") + url + "\n";
  };
  // Four files: two contact tabs, one file not named .ctl, and one group tab. Only the first two
  // count, and 0010 sorts before 0050 even with its upper-case extension.
  ASSERT_TRUE(platform::files::WriteWholeFile(dir / "0050Pellumar.ctl", tab("b.htm")));
  ASSERT_TRUE(platform::files::WriteWholeFile(dir / "0010Other.CTL", tab("a.htm")));
  ASSERT_TRUE(platform::files::WriteWholeFile(dir / "notes.txt", tab("c.htm")));
  ASSERT_TRUE(platform::files::WriteWholeFile(dir / "0020Group.ctl", "[VIEW]\nTYPE = GROUPTAB\n"));
  const auto tabs = ReadViewTabs(dir.path());
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[0].start_url, "a.htm");
  EXPECT_EQ(tabs[0].file, dir / "0010Other.CTL");
  EXPECT_EQ(tabs[1].start_url, "b.htm");
  EXPECT_TRUE(ReadViewTabs(dir / "missing").empty());
}

TEST(ViewTabTest, StartPagesAreLocalFiles) {
  testing_support::TempDir dir;
  ASSERT_TRUE(platform::files::WriteWholeFile(dir / "Pellumar.htm", "<html>"));
  EXPECT_EQ(StartPagePath(dir / "Pellumar.htm"), dir / "Pellumar.htm");
  EXPECT_EQ(StartPagePath("file://" + (dir / "Pellumar.htm")), dir / "Pellumar.htm");
  // This path does not exist here, so its backslashes come back as slashes.
  EXPECT_EQ(StartPagePath("C:\\Program Files\\Quenlor\\Pellumar\\Pellumar.htm"),
            "C:/Program Files/Quenlor/Pellumar/Pellumar.htm");
  EXPECT_EQ(StartPagePath("http://example.invalid/page.htm"), std::nullopt);
  EXPECT_EQ(StartPagePath("javascript:alert(1)"), std::nullopt);
  EXPECT_EQ(StartPagePath("file://"), std::nullopt);
}

}  // namespace
}  // namespace pellumar::host
