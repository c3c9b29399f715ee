/*
 * Turns seed text into a Seed line by line, then builds a database from it. Parser keeps a line
 * count for its messages and the Seed being filled. Settings are taken until the first [contact]
 * line, and field values after it. CreateSeededDatabase builds in memory, or in a temporary file
 * that it moves onto the path.
 */
#include "platform/act/seed.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/act/errors.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/strings.h"

namespace platform::act {
namespace {

using platform::text::TakeLine;
using platform::text::TrimWhitespace;
using platform::text::Unquoted;
using platform::text::Utf8ToAnsi;

class Parser {
 public:
  Seed Run(std::string_view text) {
    while (!text.empty()) {
      // Counted before parsing, for blank and comment lines too, so messages name the line as it
      // stands in the file.
      ++line_number_;
      ParseLine(TrimWhitespace(TakeLine(text)));
    }
    return std::move(seed_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    RaiseActFailure("Seed line " + std::to_string(line_number_) + ": " + what);
  }

  void ParseLine(std::string_view line) {
    if (line.empty() || line.starts_with('#')) return;
    if (line == "[contact]") {
      seed_.contacts.emplace_back();
      return;
    }
    // Split at the first '=', so a value may itself contain '='.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) Fail("expected \"name = value\" or \"[contact]\".");
    const std::string_view key = TrimWhitespace(line.substr(0, equals));
    // Trimmed before unquoting, so blanks inside quotes survive; the value is stored as ANSI.
    std::string ansi = Utf8ToAnsi(Unquoted(TrimWhitespace(line.substr(equals + 1))));
    // Before the first [contact], only the two settings are accepted, matched with exact case.
    if (seed_.contacts.empty()) {
      if (key == "database") {
        seed_.info.name = std::move(ansi);
      } else if (key == "user") {
        seed_.info.user = std::move(ansi);
      } else {
        Fail("unknown setting \"" + std::string(key) + "\" (expected database or user).");
      }
      return;
    }
    const auto field = FindStandardField(key);
    if (!field) Fail("ACT! has no field \"" + std::string(key) + "\".");
    auto& contact = seed_.contacts.back();
    // Duplicates are found by field number, so "City" and "30" collide.
    if (std::any_of(contact.begin(), contact.end(),
                    [&](const FieldValue& v) { return v.first == field->number; })) {
      Fail("the field \"" + field->name + "\" is given twice for this contact.");
    }
    contact.emplace_back(field->number, std::move(ansi));
  }

  Seed seed_;
  int line_number_ = 0;
};

}  // namespace

Seed ParseSeed(std::string_view utf8_text) { return Parser().Run(utf8_text); }

ContactDatabase CreateSeededDatabase(const Seed& seed, const std::string& path) {
  if (path.empty()) {
    ContactDatabase database = ContactDatabase::CreateInMemory(seed.info);
    database.AddContacts(seed.contacts);
    return database;
  }
  if (files::FileExists(path)) {
    RaiseActFailure("The contact database \"" + text::FileNameToAnsi(path) + "\" already exists.");
  }
  // Built beside its place and moved there whole: a failed seeding leaves no file behind, and
  // a database that appeared meanwhile is never replaced.
  const std::string building = files::TemporaryPathBeside(path);
  try {
    // The database object ends with this block, before the file is moved; the result is opened
    // anew from path.
    ContactDatabase database = ContactDatabase::Create(building, seed.info, path);
    database.AddContacts(seed.contacts);
  } catch (...) {
    files::DeleteFile(building);
    throw;
  }
  if (!files::MoveWithoutReplacing(building, path)) {
    // errno is saved before DeleteFile can change it.
    const int error = errno;
    files::DeleteFile(building);
    RaiseActFailure("The contact database \"" + text::FileNameToAnsi(path) +
                    "\" cannot be made: " + std::strerror(error) + ".");
  }
  return ContactDatabase::Open(path);
}

}  // namespace platform::act
