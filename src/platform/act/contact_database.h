#pragma once
// ACT!'s contact database, kept in SQLite: the database's name and current user, the field
// definitions, and the contacts in their order with their values by field number. Texts passed
// in and out are ANSI, but for the field values, which ACT!'s own window passes as UTF-8; the
// file holds UTF-8. Field sizes count characters. Every value is bound as a parameter, never
// spliced into SQL. Failures raise platform::text::RuntimeError (kActFailure) naming the file.
// Several connections, in one process or several, may share a file: each waits for the others'
// locks (platform::sqlite::kBusyTimeout), and every write is whole or not at all.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/act/fields.h"
#include "platform/text/coding.h"

struct sqlite3;

namespace platform::act {

struct PreparedStatements;

// Identifies a contact inside one database.
using ContactKey = std::int64_t;

struct DatabaseInfo {
  std::string name;  // the database name ACT! reports
  std::string user;  // the current user's name
};

// One field value of a contact.
using FieldValue = std::pair<FieldNumber, std::string>;

// A contact as read at one moment; its values in UTF-8, as the file holds them.
struct ContactRecord {
  std::string record_id;
  std::vector<FieldValue> values;  // the fields set, by ascending number

  // The value of the field, or the empty text when it was never set.
  std::string_view Value(FieldNumber number) const;
  // Makes `value` the value of the field, as writing it to the contact does.
  void SetValue(FieldNumber number, std::string_view value);
};

class ContactDatabase {
 public:
  // Opens an existing contact database, bringing an older schema up to date. Raises when the file
  // is missing, is not a regular file or not a contact database, or was made by a newer version.
  static ContactDatabase Open(const std::string& path);
  // Creates a new database with the standard fields; raises when the file already exists. Its
  // messages name the file `shown_as` when given (a database built under a temporary name).
  static ContactDatabase Create(const std::string& path, const DatabaseInfo& info,
                                const std::string& shown_as = {});
  // A new database that lives in memory only.
  static ContactDatabase CreateInMemory(const DatabaseInfo& info);

  ContactDatabase(ContactDatabase&&) noexcept;
  ContactDatabase& operator=(ContactDatabase&&) noexcept;
  ~ContactDatabase();

  const DatabaseInfo& Info() const { return info_; }

  // The field with that number; nullopt when there is none.
  std::optional<FieldDefinition> FindField(FieldNumber number) const;
  // The field with that number; raises when there is none.
  const FieldDefinition& Field(FieldNumber number) const;

  // Appends a contact after the last one; raises for an unknown field, a field given twice or a
  // value longer than its field, adding nothing then.
  ContactKey AddContact(std::span<const FieldValue> values);
  // Appends the contacts in order, in one transaction; raises as AddContact, adding none of them
  // then.
  std::vector<ContactKey> AddContacts(std::span<const std::vector<FieldValue>> contacts);

  // Every contact, in order.
  std::vector<ContactKey> Contacts() const;
  // The contacts, in order, whose value of the field starts with `prefix`, ignoring case (an
  // unset value is the empty text).
  std::vector<ContactKey> ContactsWhoseFieldStartsWith(
      FieldNumber number, std::string_view prefix, text::Coding coding = text::Coding::kAnsi) const;

  // The record identifier ACT! shows for the contact, and the contact of an identifier.
  std::string RecordId(ContactKey contact) const;
  std::optional<ContactKey> FindRecord(std::string_view record_id) const;

  // The value of the field in the coding, or the empty text when it was never set. Raises for an
  // unknown field.
  std::string ReadField(ContactKey contact, FieldNumber number,
                        text::Coding coding = text::Coding::kAnsi) const;
  // The contact's record identifier and values (in UTF-8), read together in one read
  // transaction. Raises when the contact no longer exists.
  ContactRecord ReadContact(ContactKey contact) const;
  // Stores the value at once; raises for an unknown field or a value longer than the field.
  void WriteField(ContactKey contact, FieldNumber number, std::string_view value,
                  text::Coding coding = text::Coding::kAnsi);

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  using Handle = std::unique_ptr<sqlite3, Closer>;

  ContactDatabase(Handle db, std::string label);
  // A connection to the file at `path` (the empty path: a new database in memory).
  static ContactDatabase Connect(const std::string& path, bool create, const std::string& shown_as);
  // Brings the schema up to date. Unless the database was just `created`, one without the schema
  // (an empty file included) is refused as no contact database.
  void Migrate(bool created);
  void Initialize(const DatabaseInfo& info);
  void LoadCatalog();
  // The field, checked to hold `value` of the coding.
  const FieldDefinition& CheckedField(FieldNumber number, std::string_view value,
                                      text::Coding coding = text::Coding::kAnsi) const;
  [[noreturn]] void Fail(std::string_view what) const;
  // AddContacts for contacts given as spans of their values.
  std::vector<ContactKey> Append(std::span<const std::span<const FieldValue>> contacts);

  Handle db_;
  // The statements of the calls made for every contact, prepared once while the connection is
  // open (a connection with statements left closes when they are finalized).
  mutable std::unique_ptr<PreparedStatements> prepared_;
  std::string label_;  // the file, for messages
  DatabaseInfo info_;
  std::vector<FieldDefinition> fields_;  // by ascending number
};

}  // namespace platform::act
