/*
 * Holds the fixed table of standard contact fields and finds one by name or by number. The table
 * is built once, on first use, and each lookup scans it in ascending number order.
 */
#include "platform/act/fields.h"

#include <algorithm>
#include <charconv>

#include "platform/text/strings.h"

namespace platform::act {
namespace {

// Fields that may receive a status record are wide enough for one.
constexpr std::int32_t kStatusSize = 512;

}  // namespace

const std::vector<FieldDefinition>& StandardFields() {
  // A function-local static, built on the first call and shared by every later one. Numbers 51 to
  // 58 and 61 to 63 have no named constant and are written out; the ascending order holds across
  // them.
  static const std::vector<FieldDefinition> fields{
      FieldDefinition{field::kCompany, "Company", 128},
      FieldDefinition{field::kContact, "Contact", 128},
      FieldDefinition{field::kAddress1, "Address 1", 128},
      FieldDefinition{field::kAddress2, "Address2", kStatusSize},
      FieldDefinition{field::kAddress3, "Address3", kStatusSize},
      FieldDefinition{field::kCity, "City", 64},
      FieldDefinition{field::kState, "State", 64},
      FieldDefinition{field::kZip, "Zip", 32},
      FieldDefinition{field::kCountry, "Country", 64},
      FieldDefinition{field::kIdStatus, "IDStatus", kStatusSize},
      FieldDefinition{field::kPhone, "Phone", 64},
      FieldDefinition{field::kPhoneExt, "Phone Ext", 16},
      FieldDefinition{field::kHomePhone, "Home Phone", 64},
      FieldDefinition{field::kLastResults, "LastResults", kStatusSize},
      FieldDefinition{field::kUnused1, "Unused1", kStatusSize},
      FieldDefinition{field::kUser1, "User1", kStatusSize},
      FieldDefinition{51, "User2", kStatusSize},
      FieldDefinition{52, "User3", kStatusSize},
      FieldDefinition{53, "User4", kStatusSize},
      FieldDefinition{54, "User5", kStatusSize},
      FieldDefinition{55, "User6", kStatusSize},
      FieldDefinition{56, "User7", kStatusSize},
      FieldDefinition{57, "User8", kStatusSize},
      FieldDefinition{58, "User9", kStatusSize},
      FieldDefinition{field::kUser10, "User10", kStatusSize},
      FieldDefinition{field::kUser11, "User11", kStatusSize},
      FieldDefinition{61, "User12", kStatusSize},
      FieldDefinition{62, "User13", kStatusSize},
      FieldDefinition{63, "User14", kStatusSize},
      FieldDefinition{field::kUser15, "User15", kStatusSize},
      FieldDefinition{field::kHomeAddress1, "Home Address 1", 128},
      FieldDefinition{field::kHomeAddress2, "Home Address 2", 128},
      FieldDefinition{field::kHomeCity, "Home City", 64},
      FieldDefinition{field::kHomeState, "Home State", 64},
      FieldDefinition{field::kHomeZip, "Home Zip", 32},
      FieldDefinition{field::kHomeCountry, "Home Country", 64},
      FieldDefinition{field::kFirstName, "First Name", 64},
      FieldDefinition{field::kLastName, "Last Name", 64},
      FieldDefinition{field::kHomeName, "Home Name", 128},
  };
  return fields;
}

std::optional<FieldDefinition> FindStandardField(std::string_view key) {
  FieldNumber number = 0;
  // from_chars reads only an optional minus sign and decimal digits. A leading plus, a blank or a
  // value beyond 32 bits sets ec, and the key is then matched as a name.
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
  // The key counts as numeric only when every character was consumed: "26" matches Contact by
  // number, while "26a" is compared as a name and matches nothing.
  const bool numeric = ec == std::errc() && end == key.data() + key.size();
  const auto& fields = StandardFields();
  const auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldDefinition& field) {
    // Names compare in any ASCII letter case, so "home city" finds Home City.
    return numeric ? field.number == number : text::EqualsIgnoringCase(field.name, key);
  });
  if (it == fields.end()) return std::nullopt;
  // Returns a copy of the table entry.
  return *it;
}

}  // namespace platform::act
