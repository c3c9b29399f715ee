/*
 * Loads the fixture XML into lookup tables and answers address, phone and name queries from them.
 * Load sorts each child of the Fixtures root into the defaults, the known entries or one of three
 * rule maps. It then checks that every rule the lookups fall back on exists, which lets Rule look
 * names up unchecked. Keys are built the same way when loading and when looking up: names and
 * streets by Normalise, ZIPs by ZipKey, and phones by their digits alone. Because of this,
 * differences in spelling, case and punctuation do not stop a match.
 */
#include "verification-server/fixtures.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/strings.h"
#include "platform/xml/document.h"

namespace verification_server {
namespace {

using platform::xml::Node;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Upper case, trimmed, each run of blanks made one blank: how keys are compared.
std::string Normalise(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      // A blank is added only after a non-blank, so leading blanks vanish; " john a  smith "
      // becomes "JOHN A SMITH" once the trailing blank is dropped.
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return platform::text::UCase(out);
}

// The phone key: "(217) 555-0100" gives "2175550100", and text without digits gives an empty key.
std::string Digits(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (IsDigit(c)) out += c;
  }
  return out;
}

// "62701", "62701-" and "62701-1234" are US ZIPs; the five digits are the key.
bool IsUsZip(std::string_view zip) {
  if (zip.size() < 5) return false;
  for (std::size_t i = 0; i < 5; ++i) {
    if (!IsDigit(zip[i])) return false;
  }
  const std::string_view rest = zip.substr(5);
  // After the five digits only nothing, a lone dash or a dash with four digits is allowed, so
  // "62701-12" fails the length check below.
  if (rest.empty() || rest == "-") return true;
  if (rest.size() != 5 || rest[0] != '-') return false;
  for (const char c : rest.substr(1)) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// "K1M 1M4" or "K1M1M4", already normalised.
bool IsCanadianPostalCode(std::string_view code) {
  std::string compact;
  for (const char c : code) {
    if (c != ' ') compact += c;
  }
  if (compact.size() != 6) return false;
  for (std::size_t i = 0; i < 6; ++i) {
    // Letters must sit at even places and digits at odd ones, so "K1M1M4" passes; lower case
    // passes too, as IsLetter takes both cases.
    if (i % 2 == 0 ? !IsLetter(compact[i]) : !IsDigit(compact[i])) return false;
  }
  return true;
}

// "62701-1304" gives "62701". Any other code just loses its blanks, so "k1m 1m4" gives "K1M1M4"
// and an empty zip gives an empty key.
std::string ZipKey(std::string_view zip) {
  const std::string normal = Normalise(zip);
  if (IsUsZip(normal)) return normal.substr(0, 5);
  std::string compact;
  for (const char c : normal) {
    if (c != ' ') compact += c;
  }
  return compact;
}

// Splits on '|' and normalises each spelling. Text without a bar, even empty text, yields exactly
// one entry.
std::vector<std::string> Alternatives(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t start = 0;;) {
    const auto bar = text.find('|', start);
    // When bar is npos the count passed is huge, and substr stops at the end of the text.
    out.push_back(Normalise(text.substr(start, bar - start)));
    if (bar == std::string_view::npos) return out;
    start = bar + 1;
  }
}

Elements ElementsOf(const Node& node) {
  Elements out;
  for (const Node& child : node.ChildElements()) out.emplace_back(child.NodeName(), child.Text());
  return out;
}

std::string RequiredAttribute(const Node& node, std::string_view name) {
  std::optional<std::string> value = node.GetAttribute(name);
  if (!value) {
    throw std::runtime_error("Fixture element " + node.NodeName() + " lacks its attribute " +
                             std::string(name) + ".");
  }
  return *value;
}

// Unchecked lookup. It relies on Load having required every rule name that the For methods pass.
const Elements& Rule(const std::map<std::string, Elements, std::less<>>& rules,
                     std::string_view name) {
  return rules.find(name)->second;
}

void RequireRules(const std::map<std::string, Elements, std::less<>>& rules,
                  std::string_view element, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    if (!rules.contains(name)) {
      throw std::runtime_error("The fixtures lack the " + std::string(element) + " \"" +
                               std::string(name) + "\".");
    }
  }
}

}  // namespace

FixtureTable FixtureTable::Load(const std::string& path) {
  std::string why;
  const std::optional<std::string> content = platform::files::ReadWholeFile(path, why);
  if (!content)
    throw std::runtime_error("Cannot read the fixtures file " + path + ": " + why + ".");
  platform::xml::Document document;
  document.SetValidateOnParse(false);
  document.SetResolveExternals(false);
  document.SetPreserveWhiteSpace(true);
  // The text is converted from UTF-8 to ANSI before parsing, matching the ANSI texts that Elements
  // holds. Validation and external references are switched off above.
  if (!document.LoadXml(platform::text::Utf8ToAnsi(*content))) {
    throw std::runtime_error("The fixtures file " + path +
                             " is not well-formed: " + document.LastParseError().reason);
  }
  const Node root = document.DocumentElement();
  if (root.NodeName() != "Fixtures") {
    throw std::runtime_error("The fixtures file " + path + " has no Fixtures root element.");
  }

  FixtureTable table;
  for (const Node& node : root.ChildElements()) {
    const std::string kind = node.NodeName();
    if (kind == "Defaults") {
      table.defaults_ = ElementsOf(node);
    } else if (kind == "KnownAddress") {
      // Addresses stay in file order, since ForAddress returns the first one that matches.
      table.addresses_.push_back({Alternatives(RequiredAttribute(node, "street")),
                                  Normalise(RequiredAttribute(node, "city")),
                                  Normalise(RequiredAttribute(node, "state")),
                                  ZipKey(RequiredAttribute(node, "zip")), ElementsOf(node)});
    } else if (kind == "KnownPhone") {
      // std::map::emplace keeps the first entry for a key, so a later duplicate number, or a
      // duplicate name spelling, is ignored.
      table.phones_.emplace(Digits(RequiredAttribute(node, "number")), ElementsOf(node));
    } else if (kind == "KnownName") {
      for (std::string& name : Alternatives(RequiredAttribute(node, "full"))) {
        table.names_.emplace(std::move(name), ElementsOf(node));
      }
    } else if (kind == "AddressRule") {
      table.address_rules_.emplace(RequiredAttribute(node, "name"), ElementsOf(node));
    } else if (kind == "PhoneRule") {
      table.phone_rules_.emplace(RequiredAttribute(node, "name"), ElementsOf(node));
    } else if (kind == "NameRule") {
      table.name_rules_.emplace(RequiredAttribute(node, "name"), ElementsOf(node));
    } else {
      throw std::runtime_error("Unknown fixture element " + kind + " in " + path + ".");
    }
  }
  // These checks run after all elements are read, so rules may appear anywhere in the file. The
  // first missing name in each list is the one reported.
  RequireRules(table.address_rules_, "AddressRule",
               {"empty", "unknown-street", "invalid-zip", "foreign"});
  RequireRules(table.phone_rules_, "PhoneRule", {"empty", "unknown"});
  RequireRules(table.name_rules_, "NameRule", {"empty", "unparsable", "unknown"});
  return table;
}

const Elements& FixtureTable::ForAddress(std::string_view street, std::string_view city,
                                         std::string_view state, std::string_view zip) const {
  const std::string street_key = Normalise(street);
  const std::string city_key = Normalise(city);
  const std::string state_key = Normalise(state);
  const std::string zip_key = ZipKey(zip);
  for (const AddressEntry& entry : addresses_) {
    bool street_matches = false;
    for (const std::string& spelling : entry.streets) street_matches |= spelling == street_key;
    if (!street_matches) continue;
    // An empty ZIP key never matches by ZIP. So "100 Main St", "Springfield", "il" with no ZIP
    // must match by city and state.
    if ((!zip_key.empty() && zip_key == entry.zip) ||
        (city_key == entry.city && state_key == entry.state)) {
      return entry.answer;
    }
  }
  // Fallbacks are tried in this order. A blank street is "empty" whatever its ZIP, and a code is
  // tested as Canadian before it is tested as a US ZIP.
  if (street_key.empty()) return Rule(address_rules_, "empty");
  const std::string normal_zip = Normalise(zip);
  if (IsCanadianPostalCode(normal_zip)) return Rule(address_rules_, "foreign");
  if (IsUsZip(normal_zip)) return Rule(address_rules_, "unknown-street");
  return Rule(address_rules_, "invalid-zip");
}

const Elements& FixtureTable::ForPhone(std::string_view phone) const {
  const std::string digits = Digits(phone);
  // Text without digits, such as "n/a", gets the rule "empty" before any lookup.
  if (digits.empty()) return Rule(phone_rules_, "empty");
  const auto known = phones_.find(digits);
  return known != phones_.end() ? known->second : Rule(phone_rules_, "unknown");
}

const Elements& FixtureTable::ForName(std::string_view full_name) const {
  const std::string key = Normalise(full_name);
  if (const auto known = names_.find(key); known != names_.end()) return known->second;
  // Known names are tried first. Otherwise ". ," has no letter and is "empty". "Cher" (one word)
  // and "R2D2 Unit" (a digit) are "unparsable". Two or more words without a digit are "unknown".
  if (std::none_of(key.begin(), key.end(), IsLetter)) return Rule(name_rules_, "empty");
  const bool has_digit = std::any_of(key.begin(), key.end(), IsDigit);
  const bool two_words = key.find(' ') != std::string::npos;
  return has_digit || !two_words ? Rule(name_rules_, "unparsable") : Rule(name_rules_, "unknown");
}

}  // namespace verification_server
