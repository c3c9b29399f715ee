#pragma once
// Seed files: the contents of a new contact database as UTF-8 text.
//
//   # a comment line
//   database = Demo Contacts          the database name
//   user = Chris Ferreira             the current user
//   [contact]                         starts the next contact
//   Company = Quenlor Ltd.            a field by its name (ignoring case) ...
//   26 = Ann-Marie O'Neil             ... or by its number
//   Phone = "  (555) 123 "            double quotes keep surrounding blanks
//
// Blanks around names and values are dropped. A seed file is data only: its values are stored
// as they stand.

#include <string>
#include <string_view>
#include <vector>

#include "platform/act/contact_database.h"

namespace platform::act {

struct Seed {
  DatabaseInfo info;
  std::vector<std::vector<FieldValue>> contacts;  // values as ANSI texts, in file order
};

// Reads a seed file's text, resolving field names against the standard fields. Raises
// RuntimeError (kActFailure) naming the line for a malformed line, an unknown key or field,
// or a field given twice for one contact.
Seed ParseSeed(std::string_view utf8_text);

// A new database holding the seed's contacts: in memory, or at `path` when one is given. The
// file is built beside `path` and moved there once complete; raises RuntimeError (kActFailure)
// when a file is at `path` already (it is never replaced) or the database cannot be made.
ContactDatabase CreateSeededDatabase(const Seed& seed, const std::string& path = {});

}  // namespace platform::act
