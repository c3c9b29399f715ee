/*
 * Stores ACT!'s contacts in an SQLite file or in memory and serves the reads and writes the
 * session needs. Open, Create and CreateInMemory all go through Connect. They then bring the
 * schema up to user_version with Migrate and load the database_info pairs and field definitions
 * into info_ and fields_; Initialize first writes those rows for a new database. Field lookups
 * binary-search fields_ by number. Texts are kept in SQLite as UTF-8 and converted from and to
 * ANSI, or a given coding, at each bind and read.
 */
#include "platform/act/contact_database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/act/errors.h"
#include "platform/files/files.h"
#include "platform/sqlite/open_file.h"
#include "platform/text/ansi.h"
#include "platform/text/coding.h"

namespace platform::act {
namespace {

// Each step brings the schema from its index to the next version; user_version holds the version.
constexpr std::array<const char*, 1> kMigrations{
    R"sql(
      CREATE TABLE database_info(key TEXT PRIMARY KEY, value TEXT NOT NULL);
      CREATE TABLE fields(number INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,
                          size INTEGER NOT NULL CHECK (size > 0));
      CREATE TABLE contacts(id INTEGER PRIMARY KEY, record_id TEXT NOT NULL UNIQUE,
                            sort_order INTEGER NOT NULL UNIQUE);
      CREATE TABLE field_values(
        contact INTEGER NOT NULL REFERENCES contacts(id) ON DELETE CASCADE,
        field INTEGER NOT NULL REFERENCES fields(number),
        value TEXT NOT NULL,
        PRIMARY KEY (contact, field)) WITHOUT ROWID;
    )sql",
};
// The schema version a file must reach equals the number of migration steps. Appending a step to
// kMigrations raises it by one, and older files are brought up step by step when opened.
constexpr int kSchemaVersion = static_cast<int>(kMigrations.size());

// A database file as its messages name it: in quotes, as ANSI text.
std::string Label(const std::string& path) { return "\"" + text::FileNameToAnsi(path) + "\""; }

// A prepared statement; parameters are bound by position from 1.
class Statement {
 public:
  // Passing the length lets sql be a view that is not null-terminated. On a failed prepare, stmt_
  // is null and ok() reports it, so every caller checks ok() before binding or stepping.
  Statement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
      stmt_ = nullptr;
    }
  }
  // sqlite3_finalize on a null statement does nothing, so a failed prepare needs no special case.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // Bind results are not checked here; errors show up at Step. Returning *this lets the binds be
  // chained into the Step.
  Statement& Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  // Binds a text (ANSI unless said) as UTF-8.
  Statement& BindText(int index, std::string_view value,
                      text::Coding coding = text::Coding::kAnsi) {
    const std::string utf8 = text::ToUtf8(coding, value);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because utf8 is destroyed
    // when this method returns.
    sqlite3_bind_text(stmt_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return sqlite3_step(stmt_); }
  // Makes the statement ready to run again with new parameters.
  void Reset() {
    // Reset ends the statement's pending read and clear_bindings drops the bound values, so the
    // next use starts with unbound parameters, which SQLite treats as NULL.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  std::int64_t Integer(int column) const { return sqlite3_column_int64(stmt_, column); }
  bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  // The column's UTF-8 text in the coding (ANSI unless said).
  std::string Text(int column, text::Coding coding = text::Coding::kAnsi) const {
    // A NULL column gives a null pointer and so an empty text. The byte count is asked after the
    // text, so it measures the UTF-8 form.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return data ? text::FromUtf8(
                      coding, {data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))})
                : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

// The connection's prepared statements by their SQL text.
struct PreparedStatements {
  // The keys are views into the SQL texts. Every shown caller passes a string literal, whose
  // storage lasts for the whole run, so the keys stay valid.
  std::unordered_map<std::string_view, std::unique_ptr<Statement>> by_sql;
};

namespace {

// A use of a statement prepared at its first use on the connection: it is reset when the use
// ends, so that it neither keeps a read open nor holds its bindings.
class PreparedUse {
 public:
  PreparedUse(PreparedStatements& prepared, sqlite3* db, std::string_view sql)
      : statement_(Find(prepared, db, sql)) {}
  // Resetting on scope exit ends the read the statement holds and drops its bindings, even when a
  // raise leaves the method early.
  ~PreparedUse() { statement_.Reset(); }
  PreparedUse(const PreparedUse&) = delete;
  PreparedUse& operator=(const PreparedUse&) = delete;

  Statement& operator*() const { return statement_; }
  Statement* operator->() const { return &statement_; }

 private:
  static Statement& Find(PreparedStatements& prepared, sqlite3* db, std::string_view sql) {
    // operator[] inserts an empty pointer for SQL not seen before. A statement whose earlier
    // prepare failed is prepared again, so that failure is retried on the next use instead of
    // sticking.
    auto& statement = prepared.by_sql[sql];
    if (!statement || !statement->ok()) statement = std::make_unique<Statement>(db, sql);
    return *statement;
  }

  Statement& statement_;
};

// The field with that number among `fields` (by ascending number); nullptr when there is none.
const FieldDefinition* FieldIn(const std::vector<FieldDefinition>& fields, FieldNumber number) {
  // This is a binary search, so fields must be ascending by number, as LoadCatalog loads them.
  // Example: with numbers 1, 4 and 9, a search for 5 stops at 9, which differs, so the result is
  // nullptr.
  const auto it = std::ranges::lower_bound(fields, number, {}, &FieldDefinition::number);
  return it == fields.end() || it->number != number ? nullptr : &*it;
}

// Runs its statements as one transaction: committed by Commit(), rolled back otherwise.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) {
    // BEGIN IMMEDIATE takes the write lock at once. If the begin fails, began() is false and
    // callers write nothing.
    began_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~Transaction() {
    // A transaction that was never committed, or whose commit failed, is rolled back here.
    if (began_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool began() const { return began_; }
  bool Commit() {
    // On a failed COMMIT, began_ stays true, so the destructor still issues ROLLBACK; on success
    // it turns false and nothing is rolled back.
    began_ = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK;
    return !began_;
  }

 private:
  sqlite3* db_;
  bool began_;
};

}  // namespace

// values is kept ascending by field number, which the binary search needs. A missing field reads
// as empty, the same as an empty value. Example: with fields 2 and 7, Value(5) lands on 7 and
// returns empty.
std::string_view ContactRecord::Value(FieldNumber number) const {
  const auto it = std::ranges::lower_bound(values, number, {}, &FieldValue::first);
  return it == values.end() || it->first != number ? std::string_view() : it->second;
}

// Inserts at the sorted position or overwrites. With fields 2 and 7, SetValue(5, x) inserts
// between them, and SetValue(7, y) replaces the value of field 7.
void ContactRecord::SetValue(FieldNumber number, std::string_view value) {
  const auto it = std::ranges::lower_bound(values, number, {}, &FieldValue::first);
  if (it == values.end() || it->first != number) {
    values.emplace(it, number, value);
  } else {
    it->second = value;
  }
}

// sqlite3_close_v2 does nothing on a null handle. With statements still unfinalized, it defers the
// close until the last one is finalized.
void ContactDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

ContactDatabase::ContactDatabase(Handle db, std::string label)
    : db_(std::move(db)),
      prepared_(std::make_unique<PreparedStatements>()),
      label_(std::move(label)) {}
ContactDatabase::ContactDatabase(ContactDatabase&&) noexcept = default;
ContactDatabase& ContactDatabase::operator=(ContactDatabase&&) noexcept = default;
ContactDatabase::~ContactDatabase() = default;

void ContactDatabase::Fail(std::string_view what) const {
  sqlite3* db = db_.get();
  // The SQLite text comes from the connection's most recent extended error code, so Fail has to
  // run before another call on the connection replaces it.
  RaiseActFailure(
      "The contact database " + label_ + " " + std::string(what) + ": " +
      text::Utf8ToAnsi(platform::sqlite::FailureText(db, sqlite3_extended_errcode(db))));
}

ContactDatabase ContactDatabase::Connect(const std::string& path, bool create,
                                         const std::string& shown_as) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  std::string failure;
  // An empty path opens a private in-memory database, labelled "in memory" in messages. Otherwise
  // shown_as, when given, names the file in messages in place of path.
  const int rc = path.empty() ? sqlite3_open_v2(":memory:", &raw, flags, nullptr)
                              : platform::sqlite::OpenFile(path, flags, &raw, &failure);
  // The handle is wrapped before rc is checked because SQLite can hand back a connection even when
  // opening fails. Wrapping it first lets the destructor close it when the raise below leaves.
  ContactDatabase db(Handle(raw),
                     path.empty() ? "in memory" : Label(shown_as.empty() ? path : shown_as));
  if (rc != SQLITE_OK) {
    RaiseActFailure("The contact database " + db.label_ + " cannot be opened: " +
                    text::Utf8ToAnsi(failure.empty() ? sqlite3_errstr(rc) : failure) + ".");
  }
  // With extended result codes on, the codes that calls return carry their detail as well.
  sqlite3_extended_result_codes(raw, 1);
  // SQLite leaves foreign keys off on each new connection. Turning them on makes field_values
  // refuse unknown fields and makes deleting a contact delete its values.
  if (sqlite3_exec(raw, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr) != SQLITE_OK) {
    db.Fail("cannot be read");
  }
  return db;
}

ContactDatabase ContactDatabase::Open(const std::string& path) {
  struct stat status;
  // stat gives the exact reason before SQLite is asked. A missing file is reported as not
  // existing; any other failure quotes strerror of the errno that stat left.
  if (::stat(path.c_str(), &status) != 0) {
    RaiseActFailure("The contact database " + Label(path) +
                    (errno == ENOENT
                         ? " does not exist."
                         : " cannot be opened: " + std::string(std::strerror(errno)) + "."));
  }
  // Directories and other non-regular files are refused here.
  if (!S_ISREG(status.st_mode)) {
    RaiseActFailure("The contact database " + Label(path) + " is not a regular file.");
  }
  // Without the create flag, SQLite will not make a new file, and Migrate(false) refuses a file
  // whose schema version is 0.
  ContactDatabase db = Connect(path, false, {});
  db.Migrate(false);
  db.LoadCatalog();
  return db;
}

ContactDatabase ContactDatabase::Create(const std::string& path, const DatabaseInfo& info,
                                        const std::string& shown_as) {
  // An existing file, even an empty one, is refused, so Create never writes into a file that is
  // already there.
  if (platform::files::FileExists(path)) {
    RaiseActFailure("The contact database " + Label(path) + " already exists.");
  }
  ContactDatabase db = Connect(path, true, shown_as);
  db.Initialize(info);
  return db;
}

ContactDatabase ContactDatabase::CreateInMemory(const DatabaseInfo& info) {
  // An in-memory database belongs to its one connection, so its contents last only as long as this
  // object's connection.
  ContactDatabase db = Connect({}, true, {});
  db.Initialize(info);
  return db;
}

void ContactDatabase::Migrate(bool created) {
  // user_version reads 0 in any file where it was never set, a new one included.
  Statement version(db_.get(), "PRAGMA user_version");
  if (!version.ok() || version.Step() != SQLITE_ROW) Fail("cannot be read");
  const auto current = version.Integer(0);
  // A file made for a newer schema is refused unchanged, rather than used with a schema this code
  // does not know.
  if (current > kSchemaVersion) {
    RaiseActFailure("The contact database " + label_ + " was made by a newer version (schema " +
                    std::to_string(current) + ").");
  }
  if (current == 0 && !created) {
    // An existing file without the schema (an empty file too) is none of ours.
    RaiseActFailure("The file " + label_ + " is not a contact database.");
  }
  // Each step runs as its own transaction that also sets user_version, so a later failure keeps
  // the earlier steps. Example: a new file at version 0, with one migration, runs step 0 and ends
  // at version 1.
  for (auto step = current; step < kSchemaVersion; ++step) {
    const std::string sql = std::string("BEGIN IMMEDIATE;") + kMigrations[step] +
                            "PRAGMA user_version = " + std::to_string(step + 1) + ";COMMIT;";
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      // When a statement fails, sqlite3_exec stops there, so a step that failed after its BEGIN
      // would still have its transaction open; it is rolled back here.
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      Fail("cannot be brought up to date");
    }
  }
}

void ContactDatabase::Initialize(const DatabaseInfo& info) {
  // Migrate(true) builds the schema on the new, empty file. The info rows and field rows then go
  // in as one transaction.
  Migrate(true);
  Transaction transaction(db_.get());
  Statement add_info(db_.get(), "INSERT INTO database_info(key, value) VALUES (?1, ?2)");
  Statement add_field(db_.get(), "INSERT INTO fields(number, name, size) VALUES (?1, ?2, ?3)");
  // Once ok is false, the && skips every later Step, yet Reset still runs. Nothing more is
  // written, and the failure is reported once, at the end.
  bool ok = transaction.began() && add_info.ok() && add_field.ok();
  // The keys "name" and "user" are the two that LoadCatalog reads back.
  for (const auto& [key, value] : {std::pair{"name", &info.name}, std::pair{"user", &info.user}}) {
    ok = ok && add_info.BindText(1, key).BindText(2, *value).Step() == SQLITE_DONE;
    add_info.Reset();
  }
  for (const auto& field : StandardFields()) {
    ok = ok && add_field.Bind(1, field.number).BindText(2, field.name).Bind(3, field.size).Step() ==
                   SQLITE_DONE;
    add_field.Reset();
  }
  // A failed insert or commit leaves the transaction to be rolled back by its destructor, so a
  // half-written database is not kept.
  if (!ok || !transaction.Commit()) Fail("cannot be written");
  // The catalog is read back from the rows just written, not copied from info, so it holds exactly
  // what SQLite stored.
  LoadCatalog();
}

void ContactDatabase::LoadCatalog() {
  Statement info(db_.get(), "SELECT key, value FROM database_info");
  if (!info.ok()) Fail("cannot be read");
  int rc;
  while ((rc = info.Step()) == SQLITE_ROW) {
    // Keys other than name and user are ignored, and a missing key leaves that part of info_ as it
    // was.
    const std::string key = info.Text(0);
    if (key == "name") info_.name = info.Text(1);
    if (key == "user") info_.user = info.Text(1);
  }
  if (rc != SQLITE_DONE) Fail("cannot be read");
  Statement fields(db_.get(), "SELECT number, name, size FROM fields ORDER BY number");
  if (!fields.ok()) Fail("cannot be read");
  // fields_ is refilled in ascending number order, which FieldIn's binary search relies on.
  fields_.clear();
  while ((rc = fields.Step()) == SQLITE_ROW) {
    fields_.push_back({static_cast<FieldNumber>(fields.Integer(0)), fields.Text(1),
                       static_cast<std::int32_t>(fields.Integer(2))});
  }
  if (rc != SQLITE_DONE) Fail("cannot be read");
}

std::optional<FieldDefinition> ContactDatabase::FindField(FieldNumber number) const {
  const FieldDefinition* field = FieldIn(fields_, number);
  if (!field) return std::nullopt;
  return *field;
}

// Like FindField, but raises for a number the database has no field for.
const FieldDefinition& ContactDatabase::Field(FieldNumber number) const {
  const FieldDefinition* field = FieldIn(fields_, number);
  if (!field) RaiseActFailure("ACT! has no field number " + std::to_string(number) + ".");
  return *field;
}

const FieldDefinition& ContactDatabase::CheckedField(FieldNumber number, std::string_view value,
                                                     text::Coding coding) const {
  const FieldDefinition& field = Field(number);
  // The length is counted in characters of the given coding, not in bytes. Example: for a field of
  // size 5, a 6-character value raises and a 5-character one passes.
  if (const std::size_t length = text::CharacterCount(coding, value);
      length > static_cast<std::size_t>(field.size)) {
    RaiseActFailure("The value for the field \"" + field.name + "\" has " + std::to_string(length) +
                    " characters; the field holds at most " + std::to_string(field.size) + ".");
  }
  return field;
}

ContactKey ContactDatabase::AddContact(std::span<const FieldValue> values) {
  // Wrapping the one contact in a one-element array lets it share Append's checks and transaction.
  const std::span<const FieldValue> one[] = {values};
  return Append(one).front();
}

std::vector<ContactKey> ContactDatabase::AddContacts(
    std::span<const std::vector<FieldValue>> contacts) {
  const std::vector<std::span<const FieldValue>> all(contacts.begin(), contacts.end());
  return Append(all);
}

std::vector<ContactKey> ContactDatabase::Append(
    std::span<const std::span<const FieldValue>> contacts) {
  // Every contact is checked before anything is written. An unknown field, an over-long value or a
  // field given twice for one contact makes the whole call write nothing.
  for (const auto values : contacts) {
    for (auto it = values.begin(); it != values.end(); ++it) {
      const FieldDefinition& field = CheckedField(it->first, it->second);
      // Only earlier entries are searched, so of two entries for the same field, the second one is
      // the one reported.
      if (std::any_of(values.begin(), it, [&](const auto& v) { return v.first == it->first; })) {
        RaiseActFailure("The field \"" + field.name + "\" is given twice for one contact.");
      }
    }
  }
  Transaction transaction(db_.get());
  // Each new contact gets the record id "C" plus the next id padded to six digits, and the next
  // sort order, so it sorts last. Example: on an empty table, the first row gets C000001 and sort
  // order 1.
  Statement add(db_.get(),
                "INSERT INTO contacts(record_id, sort_order) "
                "SELECT printf('C%06d', coalesce(max(id), 0) + 1), "
                "coalesce(max(sort_order), 0) + 1 FROM contacts");
  Statement set(db_.get(), "INSERT INTO field_values(contact, field, value) VALUES (?1, ?2, ?3)");
  if (!transaction.began() || !add.ok() || !set.ok()) Fail("cannot be written");
  std::vector<ContactKey> keys;
  keys.reserve(contacts.size());
  bool ok = true;
  for (const auto values : contacts) {
    ok = ok && add.Step() == SQLITE_DONE;
    add.Reset();
    // The key is the row id that the insert just made, and the values below refer to it.
    const ContactKey contact = sqlite3_last_insert_rowid(db_.get());
    for (const auto& [number, value] : values) {
      // Values are bound with the default ANSI coding, so Append takes them as ANSI text.
      ok = ok && set.Bind(1, contact).Bind(2, number).BindText(3, value).Step() == SQLITE_DONE;
      set.Reset();
    }
    keys.push_back(contact);
  }
  // Any failed step, or a failed commit, rolls back every contact of the call.
  if (!ok || !transaction.Commit()) Fail("cannot be written");
  return keys;
}

std::vector<ContactKey> ContactDatabase::Contacts() const {
  Statement all(db_.get(), "SELECT id FROM contacts ORDER BY sort_order");
  if (!all.ok()) Fail("cannot be read");
  std::vector<ContactKey> contacts;
  int rc;
  while ((rc = all.Step()) == SQLITE_ROW) contacts.push_back(all.Integer(0));
  if (rc != SQLITE_DONE) Fail("cannot be read");
  return contacts;
}

std::vector<ContactKey> ContactDatabase::ContactsWhoseFieldStartsWith(FieldNumber number,
                                                                      std::string_view prefix,
                                                                      text::Coding coding) const {
  // Called only so that an unknown field number raises.
  Field(number);
  // The comparison is made here, not in SQL: the text is matched literally, "_" and "%" included.
  Statement values(db_.get(),
                   "SELECT c.id, coalesce(v.value, '') FROM contacts c "
                   "LEFT JOIN field_values v ON v.contact = c.id AND v.field = ?1 "
                   "ORDER BY c.sort_order");
  if (!values.ok()) Fail("cannot be read");
  values.Bind(1, number);
  std::vector<ContactKey> found;
  int rc;
  while ((rc = values.Step()) == SQLITE_ROW) {
    // The LEFT JOIN and coalesce give contacts without a value the empty text, so an empty prefix
    // matches every contact. The test ignores case in the given coding, and matches come out in
    // sort order.
    if (text::StartsWithIgnoringCase(coding, values.Text(1, coding), prefix)) {
      found.push_back(values.Integer(0));
    }
  }
  if (rc != SQLITE_DONE) Fail("cannot be read");
  return found;
}

std::string ContactDatabase::RecordId(ContactKey contact) const {
  PreparedUse query(*prepared_, db_.get(), "SELECT record_id FROM contacts WHERE id = ?1");
  if (!query->ok()) Fail("cannot be read");
  const int rc = query->Bind(1, contact).Step();
  // No row means the key names no contact, which is reported apart from a read error.
  if (rc == SQLITE_DONE) RaiseActFailure("The contact no longer exists.");
  if (rc != SQLITE_ROW) Fail("cannot be read");
  return query->Text(0);
}

// The record id is bound as ANSI text, and an unknown id gives nullopt rather than raising.
std::optional<ContactKey> ContactDatabase::FindRecord(std::string_view record_id) const {
  PreparedUse query(*prepared_, db_.get(), "SELECT id FROM contacts WHERE record_id = ?1");
  if (!query->ok()) Fail("cannot be read");
  const int rc = query->BindText(1, record_id).Step();
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) Fail("cannot be read");
  return query->Integer(0);
}

std::string ContactDatabase::ReadField(ContactKey contact, FieldNumber number,
                                       text::Coding coding) const {
  Field(number);
  PreparedUse query(*prepared_, db_.get(),
                    "SELECT value FROM field_values WHERE contact = ?1 AND field = ?2");
  if (!query->ok()) Fail("cannot be read");
  const int rc = query->Bind(1, contact).Bind(2, number).Step();
  // A field with no stored value reads as empty, the same as one set to empty.
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) Fail("cannot be read");
  return query->Text(0, coding);
}

ContactRecord ContactDatabase::ReadContact(ContactKey contact) const {
  // One statement: its rows are read in one read transaction, so they show one moment.
  PreparedUse query(
      *prepared_, db_.get(),
      "SELECT c.record_id, v.field, v.value FROM contacts c "
      "LEFT JOIN field_values v ON v.contact = c.id WHERE c.id = ?1 ORDER BY v.field");
  if (!query->ok()) Fail("cannot be read");
  int rc = query->Bind(1, contact).Step();
  // A missing contact yields no row at all. A contact without values still yields one row whose
  // field columns are NULL, and that row is skipped below.
  if (rc == SQLITE_DONE) RaiseActFailure("The contact no longer exists.");
  ContactRecord record;
  // record_id comes from the first row; every row repeats it.
  if (rc == SQLITE_ROW) record.record_id = query->Text(0);
  for (; rc == SQLITE_ROW; rc = query->Step()) {
    if (!query->IsNull(1)) {
      // Values stay UTF-8 in the record while record_id is ANSI. ORDER BY v.field keeps the values
      // sorted, as Value and SetValue need.
      record.values.emplace_back(static_cast<FieldNumber>(query->Integer(1)),
                                 query->Text(2, text::Coding::kUtf8));
    }
  }
  if (rc != SQLITE_DONE) Fail("cannot be read");
  return record;
}

void ContactDatabase::WriteField(ContactKey contact, FieldNumber number, std::string_view value,
                                 text::Coding coding) {
  // The check runs before the transaction, so an unknown field or an over-long value writes
  // nothing.
  CheckedField(number, value, coding);
  // Taking the write lock first makes the statement wait for other writers, never fail at once.
  Transaction transaction(db_.get());
  PreparedUse write(*prepared_, db_.get(),
                    "INSERT INTO field_values(contact, field, value) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT(contact, field) DO UPDATE SET value = excluded.value");
  // The upsert inserts this one value or replaces it. Any failure along the chain raises, and the
  // transaction's destructor then rolls it back.
  if (!transaction.began() || !write->ok() ||
      write->Bind(1, contact).Bind(2, number).BindText(3, value, coding).Step() != SQLITE_DONE ||
      !transaction.Commit()) {
    Fail("cannot be written");
  }
}

}  // namespace platform::act
