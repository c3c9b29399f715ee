/*
 * Tests the contact database on files in a temporary directory and on databases the contact
 * fixture builds. They check that info, contact order and values survive reopening, and that Open
 * and Create refuse what they should. They check that SQLite's special names are treated as
 * ordinary files and that concurrent connections lose no writes. They also cover literal,
 * case-blind prefix search, verbatim values checked against field sizes, all-or-nothing batch
 * adds, and conversion between ANSI and UTF-8. RawSql tampers with files directly, and FailureOf
 * turns an expected RuntimeError into its description for substring checks.
 */
#include "platform/act/contact_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include "platform/act/errors.h"
#include "platform/act/fixtures/contact_fixture.h"
#include "platform/files/files.h"
#include "support/temp_dir.h"

namespace platform::act {
namespace {

using platform::text::RuntimeError;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs SQL on a database file behind the contact database's back.
void RawSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a missing file, which is how the foreign database below comes to exist;
  // ASSERT_EQ returns from this void helper when opening fails.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // Closed whatever exec returned, so the next ContactDatabase::Open finds no connection of this
  // helper left on the file.
  sqlite3_close(db);
}

// Returns the description of the RuntimeError the call raises, after checking its number is
// kActFailure. When nothing is raised it records a test failure and returns the empty text, so a
// following HasSubstr check fails too. Exceptions of other types pass through uncaught.
std::string FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.Number(), kActFailure);
    return error.Description();
  }
  ADD_FAILURE() << "no error raised";
  return {};
}

TEST(ContactDatabaseTest, FileKeepsInfoContactsOrderAndValuesAcrossReopening) {
  testing_support::TempDir dir;
  const std::string path = dir / "contacts.db";
  {
    // The inner block destroys this connection before Open below, so the checks read only what
    // reached the file. The names are ANSI bytes, stored as UTF-8 and converted back on reading.
    auto db = ContactDatabase::Create(path, {"Caf\xE9 Clients", "Ren\xE9"});
    db.AddContact(std::vector<FieldValue>{{field::kCompany, "Zeta"}});
    const ContactKey second = db.AddContact(std::vector<FieldValue>{{field::kCompany, "Alpha"}});
    // The literal is split because a hex escape is greedy: "\xE9al" would read "a" as part of the
    // escape.
    db.WriteField(second, field::kCity,
                  "Montr\xE9"
                  "al");
  }
  auto db = ContactDatabase::Open(path);
  EXPECT_EQ(db.Info().name, "Caf\xE9 Clients");
  EXPECT_EQ(db.Info().user, "Ren\xE9");
  const auto contacts = db.Contacts();
  ASSERT_EQ(contacts.size(), 2u);
  EXPECT_EQ(db.ReadField(contacts[0], field::kCompany), "Zeta");  // kept in order of adding
  EXPECT_EQ(db.ReadField(contacts[1], field::kCity),
            "Montr\xE9"
            "al");
  // A field never set reads as the empty text, not as a failure.
  EXPECT_EQ(db.ReadField(contacts[1], field::kPhone), "");
  EXPECT_EQ(db.FindRecord(db.RecordId(contacts[1])), contacts[1]);
  EXPECT_EQ(db.FindRecord("no such record"), std::nullopt);
}

TEST(ContactDatabaseTest, OpenRefusesWhatIsNotACurrentContactDatabase) {
  testing_support::TempDir dir;
  const std::string newer = dir / "newer.db";
  ContactDatabase::Create(newer, {});
  // Raising user_version above what the code knows makes Open report a newer version.
  RawSql(newer, "PRAGMA user_version = 99");
  const std::string foreign = dir / "foreign.db";
  // A database holding a table but not the contact schema.
  RawSql(foreign, "CREATE TABLE t(x)");
  const std::string empty = dir / "empty.db";
  ASSERT_TRUE(platform::files::WriteWholeFile(empty, ""));
  const std::string text = dir / "notes.txt";
  ASSERT_TRUE(platform::files::WriteWholeFile(text, "not a database at all, just some text"));

  EXPECT_THAT(FailureOf([&] { ContactDatabase::Open(newer); }), HasSubstr("newer version"));
  EXPECT_THAT(FailureOf([&] { ContactDatabase::Open(foreign); }),
              HasSubstr("not a contact database"));
  EXPECT_THAT(FailureOf([&] { ContactDatabase::Open(empty); }),
              HasSubstr("not a contact database"));
  // Refusing an empty file must not write a schema into it.
  EXPECT_EQ(platform::files::ReadWholeFile(empty), "");  // left as it was
  // A text file fails inside SQLite; the message still names the path.
  EXPECT_THAT(FailureOf([&] { ContactDatabase::Open(text); }), HasSubstr(text));
  EXPECT_THAT(FailureOf([&] { ContactDatabase::Open(dir / "missing.db"); }),
              HasSubstr("does not exist"));
  // The file made by Create above, so Create refuses it.
  EXPECT_THAT(FailureOf([&] { ContactDatabase::Create(newer, {}); }), HasSubstr("already exists"));
}

TEST(ContactDatabaseTest, RelativeNamesSQLiteTreatsSpeciallyAreOrdinaryFiles) {
  testing_support::TempDir dir;
  const auto previous = std::filesystem::current_path();
  // Relative names now resolve inside the temporary directory; both names would otherwise mean an
  // in-memory database to SQLite.
  std::filesystem::current_path(dir.path());
  for (const std::string name : {":memory:", "file:contacts.db?mode=memory"}) {
    ContactDatabase::Create(name, {"On disk", ""});
    // A file on disk under exactly that name proves the name was not taken as in-memory or as a
    // URI.
    EXPECT_TRUE(platform::files::FileExists(dir / name)) << name;
    EXPECT_EQ(ContactDatabase::Open(name).Info().name, "On disk");
  }
  // Restores the working directory so later tests resolve relative paths as before.
  std::filesystem::current_path(previous);
}

TEST(ContactDatabaseTest, ConnectionsWritingAtOnceWaitForEachOtherAndLoseNothing) {
  testing_support::TempDir dir;
  const std::string path = dir / "contacts.db";
  constexpr int kContacts = 20;
  fixtures::ContactFixture().Contacts(kContacts, "Company").BuildFile(path);
  // Each writer is a host of its own writing back into every contact; one more adds contacts.
  constexpr FieldNumber kWritten[] = {field::kUser1, field::kUser10, field::kUser11,
                                      field::kUser15};
  constexpr int kAdded = 20;
  // One count per field writer plus one for the adder; each thread opens and lists contacts before
  // arriving, so all writing starts together.
  std::latch start(std::size(kWritten) + 1);
  // One slot per thread; each thread writes only its own, so no locking is needed.
  std::vector<std::string> failures(std::size(kWritten) + 1);
  std::vector<std::thread> writers;
  for (std::size_t w = 0; w < std::size(kWritten); ++w) {
    writers.emplace_back([&, w] {
      try {
        auto db = ContactDatabase::Open(path);
        const auto contacts = db.Contacts();
        start.arrive_and_wait();
        for (const ContactKey contact : contacts) {
          // The value names the contact and the writer, so each field's final value shows that
          // this writer's write landed on the right contact.
          db.WriteField(contact, kWritten[w], db.RecordId(contact) + " by " + std::to_string(w));
        }
      } catch (const RuntimeError& error) {
        failures[w] = error.Description();
      }
    });
  }
  writers.emplace_back([&] {
    try {
      auto db = ContactDatabase::Open(path);
      start.arrive_and_wait();
      for (int i = 0; i < kAdded; ++i) {
        db.AddContact(std::vector<FieldValue>{{field::kCompany, "Added"}, {field::kCity, "Here"}});
      }
    } catch (const RuntimeError& error) {
      failures.back() = error.Description();
    }
  });
  for (auto& writer : writers) writer.join();
  // Every slot empty means no thread raised, so the busy waits all ended in success.
  EXPECT_THAT(failures, ::testing::Each(""));

  auto db = ContactDatabase::Open(path);
  const auto contacts = db.Contacts();
  // 20 built plus 20 added gives 40 contacts, the added ones after the built ones.
  ASSERT_EQ(contacts.size(), std::size_t{kContacts + kAdded});
  for (int i = 0; i < kContacts; ++i) {
    // Four writers wrote different fields of the same contacts at once; each field must still hold
    // its own writer's value.
    for (std::size_t w = 0; w < std::size(kWritten); ++w) {
      EXPECT_EQ(db.ReadField(contacts[i], kWritten[w]),
                db.RecordId(contacts[i]) + " by " + std::to_string(w));
    }
  }
  for (int i = kContacts; i < kContacts + kAdded; ++i) {
    EXPECT_EQ(db.ReadField(contacts[i], field::kCompany), "Added");
    EXPECT_EQ(db.ReadField(contacts[i], field::kCity), "Here");
  }
}

TEST(ContactDatabaseTest, PrefixSearchIsLiteralAndIgnoresCase) {
  auto db = fixtures::ContactFixture()
                .Contact({{field::kUser10, "AC|AC|NC|_|"}})
                .Contact({{field::kUser10, "A_|x"}})
                .Contact({{field::kUser10, "A%|x"}})
                .Contact({{field::kUser10, "ac|lower"}})
                .Contact({{field::kCompany, "no status"}})
                .Contact({{field::kUser10, "\xC9t\xE9"}})  // Ete with accents
                .Build();
  const auto all = db.Contacts();
  const struct {
    std::string text;
    std::vector<ContactKey> expected;
  } cases[] = {
      {"AC|", {all[0], all[3]}},
      {"A_|", {all[1]}},  // "_" is no wildcard
      {"A%|", {all[2]}},  // neither is "%"
      {"A#|", {}},
      {"\xE9T\xC9", {all[5]}},  // accented letters fold too
      {"", all},                // every value starts with the empty text, unset ones too
      {"AC|AC|NC|_|and more", {}},
  };
  for (const auto& c : cases) {
    // The default coding is ANSI, so the accented case bytes compare as ANSI text. "AC|" also
    // matches the lower-case "ac|lower" row, and the longer prefix matches nothing.
    EXPECT_EQ(db.ContactsWhoseFieldStartsWith(field::kUser10, c.text), c.expected) << c.text;
  }
}

TEST(ContactDatabaseTest, ValuesAreStoredVerbatimAndCheckedAgainstTheirField) {
  auto db = fixtures::ContactFixture().Contact({}).Build();
  const ContactKey contact = db.Contacts().front();
  // Stored through a bound parameter, the text comes back unchanged and the contacts table
  // survives, as the count below shows.
  const std::string hostile = "x'); DROP TABLE contacts; --";
  db.WriteField(contact, field::kCompany, hostile);
  EXPECT_EQ(db.ReadField(contact, field::kCompany), hostile);
  EXPECT_EQ(db.Contacts().size(), 1u);

  const auto zip = db.FindField(field::kZip);
  ASSERT_TRUE(zip);
  EXPECT_EQ(zip->name, "Zip");
  // A value of exactly the field's size is accepted.
  db.WriteField(contact, field::kZip, std::string(zip->size, '9'));
  const std::string too_long(zip->size + 1, '9');
  // The refusal names the field in quotes.
  EXPECT_THAT(FailureOf([&] { db.WriteField(contact, field::kZip, too_long); }),
              HasSubstr("\"Zip\""));
  // The refused write left the earlier value in place.
  EXPECT_EQ(db.ReadField(contact, field::kZip), std::string(zip->size, '9'));
  EXPECT_THAT(FailureOf([&] { db.ReadField(contact, 999); }), HasSubstr("no field number 999"));
  EXPECT_THAT(FailureOf([&] {
                db.AddContact(std::vector<FieldValue>{{field::kCity, "A"}, {field::kCity, "B"}});
              }),
              HasSubstr("twice"));
  EXPECT_EQ(db.Contacts().size(), 1u);  // the refused contact was not added
}

// Contacts added together follow the last one in order, each with the next record id; a refused
// one among them leaves all of them out.
TEST(ContactDatabaseTest, AddsContactsTogetherInOrderOrNoneOfThem) {
  // The fixture's one contact comes first, so the added ones take the next two record identifiers.
  auto db = fixtures::ContactFixture().Contact({}).Build();
  const std::vector<std::vector<FieldValue>> added = {
      {{field::kCompany, "Beta"}}, {{field::kCompany, "Gamma"}, {field::kCity, "Here"}}};
  const std::vector<ContactKey> keys = db.AddContacts(added);
  ASSERT_EQ(keys.size(), 2u);
  const auto contacts = db.Contacts();
  ASSERT_EQ(contacts.size(), 3u);
  EXPECT_EQ(contacts[1], keys[0]);
  EXPECT_EQ(contacts[2], keys[1]);
  EXPECT_EQ(db.RecordId(keys[0]), "C000002");
  EXPECT_EQ(db.RecordId(keys[1]), "C000003");
  EXPECT_EQ(db.ReadField(keys[0], field::kCompany), "Beta");
  EXPECT_EQ(db.ReadField(keys[1], field::kCompany), "Gamma");
  EXPECT_EQ(db.ReadField(keys[1], field::kCity), "Here");

  const std::vector<std::vector<FieldValue>> refused = {{{field::kCompany, "Delta"}},
                                                        {{field::kCity, "A"}, {field::kCity, "B"}}};
  // The second contact names a field twice, so Delta is not added either.
  EXPECT_THAT(FailureOf([&] { db.AddContacts(refused); }), HasSubstr("twice"));
  EXPECT_EQ(db.Contacts().size(), 3u);
}

TEST(ContactDatabaseTest, ActsOwnWindowReadsAndWritesFieldsInUtf8) {
  auto db = fixtures::ContactFixture().Contact({}).Contact({}).Build();
  const ContactKey tokyo = db.Contacts().front();
  // "日本 東京 é", and as ANSI with "?" for what the code page lacks.
  const std::string utf8 = "\xE6\x97\xA5\xE6\x9C\xAC \xE6\x9D\xB1\xE4\xBA\xAC \xC3\xA9";
  db.WriteField(tokyo, field::kAddress2, utf8, text::Coding::kUtf8);
  EXPECT_EQ(db.ReadField(tokyo, field::kAddress2, text::Coding::kUtf8), utf8);
  // Read in ANSI, each character outside the code page becomes one "?", while é maps to its single
  // ANSI byte.
  EXPECT_EQ(db.ReadField(tokyo, field::kAddress2), "?? ?? \xE9");
  // Written in ANSI, "Caf\xE9" is stored as UTF-8, so it reads back with é as its two-byte form.
  db.WriteField(db.Contacts().back(), field::kAddress2, "Caf\xE9");
  EXPECT_EQ(db.ReadField(db.Contacts().back(), field::kAddress2, text::Coding::kUtf8),
            "Caf\xC3\xA9");

  // The field's size counts characters, not bytes.
  const auto zip = db.FindField(field::kZip);
  std::string full;
  // Each three-byte sequence is one character, so full has zip->size characters but three times as
  // many bytes, and it still fits.
  for (int i = 0; i < zip->size; ++i) full += "\xE6\x9D\xB1";
  db.WriteField(tokyo, field::kZip, full, text::Coding::kUtf8);
  EXPECT_THAT(
      FailureOf([&] { db.WriteField(tokyo, field::kZip, full + "1", text::Coding::kUtf8); }),
      HasSubstr("has " + std::to_string(zip->size + 1) + " characters"));

  // A lookup in UTF-8 matches characters outside the code page exactly, letters ignoring case.
  const auto lookup = [&](std::string_view prefix) {
    return db.ContactsWhoseFieldStartsWith(field::kAddress2, prefix, text::Coding::kUtf8);
  };
  EXPECT_THAT(lookup("\xE6\x97\xA5\xE6\x9C\xAC"), ElementsAre(tokyo));
  EXPECT_THAT(lookup("\xE5\x8C\x97"), ElementsAre()) << "another character outside the page";
  // É in the prefix folds to é in the stored value.
  EXPECT_THAT(lookup("CAF\xC3\x89"), ElementsAre(db.Contacts().back()));
  // An ANSI lookup compares against the converted value, which holds question marks.
  EXPECT_THAT(db.ContactsWhoseFieldStartsWith(field::kAddress2, "??"), ElementsAre(tokyo))
      << "ANSI sees the question marks";
}

TEST(ContactDatabaseTest, HoldsTheStandardFields) {
  auto db = fixtures::ContactFixture().Build();
  // Every standard field must exist in a new database under its number, and FindStandardField must
  // find it both by name and by its number written as text.
  for (const auto& field : StandardFields()) {
    EXPECT_EQ(db.FindField(field.number)->name, field.name);
    EXPECT_EQ(FindStandardField(field.name)->number, field.number);
    EXPECT_EQ(FindStandardField(std::to_string(field.number))->name, field.name);
  }
  // Lookup by name ignores case.
  EXPECT_EQ(FindStandardField("home city")->number, field::kHomeCity);
  EXPECT_EQ(FindStandardField("24"), std::nullopt);
  // Surrounding spaces are not trimmed, so "City " finds nothing.
  EXPECT_EQ(FindStandardField("City "), std::nullopt);
  EXPECT_EQ(db.FindField(24), std::nullopt);
}

}  // namespace
}  // namespace platform::act
