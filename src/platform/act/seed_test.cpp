/*
 * Tests four things: seed parsing (settings, fields by name or number, quoting, ANSI conversion,
 * empty contacts); line-numbered messages for bad lines; building the demo seed in memory; and
 * building files that are made whole and never replaced.
 */
#include "platform/act/seed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "platform/act/errors.h"
#include "platform/files/files.h"
#include "platform/text/runtime_error.h"
#include "support/temp_dir.h"

namespace platform::act {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

TEST(SeedTest, ReadsSettingsAndContactsByFieldNameOrNumber) {
  // Covers a CRLF ending, extra blanks, a lowercase field name, a numeric key, a quoted value, two
  // [contact] lines in a row, and a line with no blanks around '='.
  const Seed seed = ParseSeed(
      "# demo\n"
      "database = Demo Contacts\r\n"
      "user =  Chris  \n"
      "\n"
      "[contact]\n"
      "company = Caf\xC3\xA9 & Co.\n"  // UTF-8 in the file, ANSI in the seed
      "26 = Ann-Marie O'Neil\n"
      "Phone = \"  (555) 123 \"\n"
      "[contact]\n"
      "[contact]\n"
      "Home City=Montr\xC3\xA9"
      "al\n");
  EXPECT_EQ(seed.info.name, "Demo Contacts");
  EXPECT_EQ(seed.info.user, "Chris");
  ASSERT_EQ(seed.contacts.size(), 3u);
  EXPECT_THAT(seed.contacts[0], ElementsAre(Pair(field::kCompany, "Caf\xE9 & Co."),
                                            Pair(field::kContact, "Ann-Marie O'Neil"),
                                            Pair(field::kPhone, "  (555) 123 ")));
  // Two [contact] lines in a row yield a contact with no values.
  EXPECT_TRUE(seed.contacts[1].empty());
  // The literal is split after the escape because a hex escape would also swallow the following
  // 'a'.
  EXPECT_THAT(seed.contacts[2], ElementsAre(Pair(field::kHomeCity,
                                                 "Montr\xE9"
                                                 "al")));
}

TEST(SeedTest, MalformedLinesAreReportedWithTheirNumber) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"database = x\nno equals sign\n", "Seed line 2: expected"},
      {"colour = red\n", "Seed line 1: unknown setting \"colour\""},
      {"[contact]\nFavourite Colour = red\n",
       "Seed line 2: ACT! has no field \"Favourite Colour\""},
      {"[contact]\n999 = x\n", "no field \"999\""},
      {"[contact]\nCity = A\n30 = B\n", "Seed line 3: the field \"City\" is given twice"},
  };
  // Each case must raise kActFailure. Each fragment pins the line number, counted from 1 over
  // every line.
  for (const auto& c : cases) {
    try {
      ParseSeed(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const platform::text::RuntimeError& error) {
      EXPECT_EQ(error.Number(), kActFailure);
      EXPECT_THAT(error.Description(), HasSubstr(c.message));
    }
  }
}

TEST(SeedTest, DemoSeedBuildsADatabase) {
  // Reads the demo seed file named by the macro and builds it in memory, since no path is passed.
  const auto text = platform::files::ReadWholeFile(PELLUMAR_DEMO_SEED);
  ASSERT_TRUE(text);
  const Seed seed = ParseSeed(*text);
  const ContactDatabase database = CreateSeededDatabase(seed);
  EXPECT_FALSE(database.Info().name.empty());
  EXPECT_FALSE(database.Info().user.empty());
  EXPECT_EQ(database.Contacts().size(), seed.contacts.size());
}

TEST(SeedTest, SeededFileIsMadeWholeAndNeverReplacesOne) {
  testing_support::TempDir dir;
  const std::string path = dir / "contacts.db";
  Seed seed = ParseSeed("database = Files\n[contact]\nCompany = First\n");
  EXPECT_EQ(CreateSeededDatabase(seed, path).Contacts().size(), 1u);

  seed.contacts.push_back({{field::kCompany, "Second"}});
  // The file now exists, so the second seeding raises before building anything.
  EXPECT_THROW(CreateSeededDatabase(seed, path), platform::text::RuntimeError);
  EXPECT_EQ(ContactDatabase::Open(path).Contacts().size(), 1u);  // the old one stays

  // A contact the database refuses stops the seeding and leaves nothing behind.
  seed.contacts.push_back({{field::kZip, std::string(200, '9')}});
  const std::string refused = dir / "refused.db";
  EXPECT_THROW(CreateSeededDatabase(seed, refused), platform::text::RuntimeError);
  // One entry means only contacts.db is left: neither refused.db nor its temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// A database that cannot be made is named as the user gave it, not as the file it is built in,
// with the system's words for the cause.
TEST(SeedTest, AFileThatCannotBeMadeIsNamedWithTheCause) {
  testing_support::TempDir dir;
  ASSERT_TRUE(files::WriteWholeFile(dir / "file", ""));
  // Creation must fail because the parent of the path is a plain file.
  const std::string path = dir / "file/contacts.db";  // a file stands where its folder would
  try {
    CreateSeededDatabase(ParseSeed("database = Files\n"), path);
    ADD_FAILURE() << "made";
  } catch (const platform::text::RuntimeError& error) {
    // The message carries the path as given, not the temporary path built beside it.
    EXPECT_EQ(error.Description(),
              "The contact database \"" + path + "\" cannot be opened: Not a directory.");
  }
}

}  // namespace
}  // namespace platform::act
