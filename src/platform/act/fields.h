#pragma once
// ACT!'s contact fields: the numbers the automation calls use, with each field's name and size.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::act {

using FieldNumber = std::int32_t;

// Field numbers of the contact record.
namespace field {
inline constexpr FieldNumber kCompany = 25;
inline constexpr FieldNumber kContact = 26;
inline constexpr FieldNumber kAddress1 = 27;
inline constexpr FieldNumber kAddress2 = 28;
inline constexpr FieldNumber kAddress3 = 29;
inline constexpr FieldNumber kCity = 30;
inline constexpr FieldNumber kState = 31;
inline constexpr FieldNumber kZip = 32;
inline constexpr FieldNumber kCountry = 33;
inline constexpr FieldNumber kIdStatus = 34;
inline constexpr FieldNumber kPhone = 35;
inline constexpr FieldNumber kPhoneExt = 36;
inline constexpr FieldNumber kHomePhone = 37;
inline constexpr FieldNumber kLastResults = 45;
inline constexpr FieldNumber kUnused1 = 48;
inline constexpr FieldNumber kUser1 = 50;  // User1 to User15 are 50 to 64
inline constexpr FieldNumber kUser10 = 59;
inline constexpr FieldNumber kUser11 = 60;
inline constexpr FieldNumber kUser15 = 64;
inline constexpr FieldNumber kHomeAddress1 = 65;
inline constexpr FieldNumber kHomeAddress2 = 66;
inline constexpr FieldNumber kHomeCity = 67;
inline constexpr FieldNumber kHomeState = 68;
inline constexpr FieldNumber kHomeZip = 69;
inline constexpr FieldNumber kHomeCountry = 70;
inline constexpr FieldNumber kFirstName = 78;
inline constexpr FieldNumber kLastName = 79;
inline constexpr FieldNumber kHomeName = 89;
}  // namespace field

struct FieldDefinition {
  FieldNumber number;
  std::string name;
  std::int32_t size;  // the most characters a value may hold
};

// Every field of a new contact database, by ascending number.
const std::vector<FieldDefinition>& StandardFields();

// The standard field named `key` (its name in any ASCII letter case, or its number in decimal);
// nullopt when there is none.
std::optional<FieldDefinition> FindStandardField(std::string_view key);

}  // namespace platform::act
