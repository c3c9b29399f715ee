#pragma once
// The fixture data the verification service stand-in answers from: known addresses, phones and
// names with their standardised forms and codes, and the rules for unknown ones. Loaded from an
// XML file (fixtures.xml beside this header documents the format).

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace verification_server {

// Elements of an answer, by name, with their texts (ANSI), in the order the file lists them.
using Elements = std::vector<std::pair<std::string, std::string>>;

class FixtureTable {
 public:
  // Reads the table from `path`. Throws std::runtime_error saying what is wrong when the file
  // cannot be read, is no well-formed fixture document or lacks one of the rules.
  static FixtureTable Load(const std::string& path);

  // Values every answer carries unless its entry says otherwise (database dates and the like).
  const Elements& Defaults() const { return defaults_; }

  // The known address whose street matches and whose ZIP, or else city and state, match; else the
  // rule for an unknown address: "empty" for an address without a street, "foreign" for a
  // Canadian postal code, "unknown-street" for a US ZIP, "invalid-zip" for anything else.
  const Elements& ForAddress(std::string_view street, std::string_view city, std::string_view state,
                             std::string_view zip) const;

  // The known phone with the same digits; else the rule "empty" for a phone without digits and
  // "unknown" for any other.
  const Elements& ForPhone(std::string_view phone) const;

  // The known name (compared without regard to case and runs of blanks); else the rule "empty"
  // for a name without letters, "unparsable" for one of fewer than two words or with a digit, and
  // "unknown" for any other.
  const Elements& ForName(std::string_view full_name) const;

 private:
  struct AddressEntry {
    std::vector<std::string> streets;  // spellings that match, normalised
    std::string city;
    std::string state;
    std::string zip;
    Elements answer;
  };
  using Rules = std::map<std::string, Elements, std::less<>>;

  Elements defaults_;
  std::vector<AddressEntry> addresses_;
  std::map<std::string, Elements, std::less<>> phones_;  // by digits
  std::map<std::string, Elements, std::less<>> names_;   // by normalised name
  Rules address_rules_;
  Rules phone_rules_;
  Rules name_rules_;
};

}  // namespace verification_server
