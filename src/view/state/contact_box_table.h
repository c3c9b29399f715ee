#pragma once
// The contact fields, each one row: its box, its label, the colours its label takes with the
// address type, its form-structure part, its ACT! fields, its value in ACT!'s My Record key and
// its element in the My Record file, and what it fills in the request. Every list of contact
// boxes (the resets, the slot cache, the look, the address marks, the request's boxes and tables,
// the contact reading, the write-back, My Record's key and file, the layout) is derived from this
// table; the box itself keys its text (ContactBoxes) and its slot table (SlotTables::contact).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/act/fields.h"
#include "view/state/look_group.h"
#include "view/state/result_tables.h"
#include "view/state/slot_table.h"
#include "view/state/structure_parts.h"
#include "view/state/table_rows.h"

namespace pellumar {

// The contact boxes, in the order the reset fills them; the phone box, a rich-text box, is last.
enum class ContactBox : std::uint8_t {
  kName,
  kCompany,
  kAddress1,
  kCity,
  kState,
  kZip,
  kCountry,
  kPhone,
};

inline constexpr std::size_t kContactBoxCount = static_cast<std::size_t>(ContactBox::kPhone) + 1;

// One value per contact box, reached by its box; written out whole, the values go in box order.
template <typename T>
struct ByContactBox {
  T& operator[](ContactBox box) { return values[static_cast<std::size_t>(box)]; }
  const T& operator[](ContactBox box) const { return values[static_cast<std::size_t>(box)]; }

  std::array<T, kContactBoxCount> values{};
};

// How the contact reading takes a box's value from ACT!'s field.
enum class ActReading : std::uint8_t {
  kCleaned,  // its punctuation cleaned
  kName,     // cleaned, and for a business every "-" a blank; both address types read the
             // business field, the personal one is only written
  kCountry,  // normalised
  kPhone,    // as stored, "--" read as none
};

// An element of the verification request and of its answer: its tag, the request table it
// carries (none: the element goes out empty) and the result table the answer's element of that
// tag fills (none: the answer's element is not read as a value of its own).
struct RequestElement {
  std::string_view tag;
  TextSlots ResultTables::*table = nullptr;
  TextSlots ResultTables::*answer = nullptr;
};

struct ContactBoxRow {
  ContactBox box;
  std::string_view name;   // the box (element `mintPanel` of its control array)
  std::string_view label;  // its label
  LookGroup look;          // its label's colours; the company's keeps its designed ones
  bool address;            // one of the five boxes of the address proper, which its marks colour
  StructurePart part;      // whose caption its label and whose tool-tip it takes
  // The ACT! fields it is written into for a business and a personal address (0: none).
  platform::act::FieldNumber business;
  platform::act::FieldNumber personal;
  ActReading reading;
  std::string_view field_name;       // what a message about its ACT! field calls it
  std::string_view my_record_value;  // its value in ACT!'s "My Record" key
  std::string_view my_record_tag;    // its element in the My Record file
  RequestElement request;            // what it fills in the request and takes from the answer
};

// clang-format off
inline constexpr std::array<ContactBoxRow, kContactBoxCount> kContactBoxes{{
    {.box = ContactBox::kName, .name = "txtCF_Name", .label = "lblCF_Name",
     .look = LookGroup::kAddress, .address = false, .part = kPartName,
     // slot table mstrSlotName
     .business = platform::act::field::kContact, .personal = platform::act::field::kHomeName,
     .reading = ActReading::kName, .field_name = "Name",
     .my_record_value = "Name", .my_record_tag = "Name",
     .request = {"FullName", &ResultTables::mstrFullName, &ResultTables::mstrFullName}},
    {.box = ContactBox::kCompany, .name = "txtCF_Company", .label = "lblCF_Company",
     .look = LookGroup::kNone, .address = false, .part = kPartOrganization,
     // slot table mstrSlotCompany
     .business = platform::act::field::kCompany, .personal = 0,
     .reading = ActReading::kCleaned, .field_name = "Company",
     .my_record_value = "Company", .my_record_tag = "Company",
     .request = {"Company", &ResultTables::mstrCompany, &ResultTables::mstrCompany}},
    {.box = ContactBox::kAddress1, .name = "txtCF_Address1", .label = "lblCF_Address1",
     .look = LookGroup::kAddress, .address = true, .part = kPartStreet,
     // slot table mstrSlotAddress
     .business = platform::act::field::kAddress1, .personal = platform::act::field::kHomeAddress1,
     .reading = ActReading::kCleaned, .field_name = "Address",
     .my_record_value = "Address 1", .my_record_tag = "Address",
     .request = {"Address", &ResultTables::mstrRequestAddress, &ResultTables::mstrAddress}},
    {.box = ContactBox::kCity, .name = "txtCF_City", .label = "lblCF_City",
     .look = LookGroup::kAddress, .address = true, .part = kPartCity,
     // slot table mstrSlotCity
     .business = platform::act::field::kCity, .personal = platform::act::field::kHomeCity,
     .reading = ActReading::kCleaned, .field_name = "City",
     .my_record_value = "City", .my_record_tag = "City",
     .request = {"City", &ResultTables::mstrCity, &ResultTables::mstrCity}},
    {.box = ContactBox::kState, .name = "txtCF_State", .label = "lblCF_State",
     .look = LookGroup::kAddress, .address = true, .part = kPartState,
     // slot table mstrSlotState
     .business = platform::act::field::kState, .personal = platform::act::field::kHomeState,
     .reading = ActReading::kCleaned, .field_name = "State",
     .my_record_value = "State", .my_record_tag = "State",
     .request = {"State", &ResultTables::mstrState, &ResultTables::mstrState}},
    {.box = ContactBox::kZip, .name = "txtCF_Zip", .label = "lblCF_Zip",
     .look = LookGroup::kAddress, .address = true, .part = kPartZip,
     // slot table mstrSlotZip
     .business = platform::act::field::kZip, .personal = platform::act::field::kHomeZip,
     .reading = ActReading::kCleaned, .field_name = "Zip",
     .my_record_value = "Zip", .my_record_tag = "Zip",
     .request = {"Zip", &ResultTables::mstrZip, &ResultTables::mstrZip}},
    {.box = ContactBox::kCountry, .name = "txtCF_Country", .label = "lblCF_Country",
     .look = LookGroup::kAddress, .address = true, .part = kPartCountry,
     // slot table mstrSlotCountry
     .business = platform::act::field::kCountry, .personal = platform::act::field::kHomeCountry,
     .reading = ActReading::kCountry, .field_name = "Country",
     .my_record_value = "Country", .my_record_tag = "Country",
     .request = {}},
    {.box = ContactBox::kPhone, .name = "rtbCF_Phone", .label = "lblCF_Phone",
     .look = LookGroup::kPhone, .address = false, .part = kPartPhone,
     // slot table mstrSlotPhone
     .business = platform::act::field::kPhone, .personal = platform::act::field::kHomePhone,
     .reading = ActReading::kPhone, .field_name = "Phone",
     .my_record_value = "Phone", .my_record_tag = "Telephone",
     .request = {"Phone", &ResultTables::mstrPhone}},
}};
// clang-format on

// The contact boxes that are text boxes: all but the phone box.
inline constexpr std::span<const ContactBoxRow> kContactTextBoxes =
    std::span(kContactBoxes).first(kContactBoxes.size() - 1);

constexpr const ContactBoxRow& RowOf(ContactBox box) {
  return kContactBoxes[static_cast<std::size_t>(box)];
}
constexpr std::string_view NameOf(ContactBox box) { return RowOf(box).name; }
constexpr std::string_view LabelOf(ContactBox box) { return RowOf(box).label; }

static_assert(RowsStandAtTheirBoxes(kContactBoxes) &&
                  kContactBoxes.back().box == ContactBox::kPhone,
              "every contact box's row stands at its position, the phone box last");

namespace contact_box_table {

// Whether no ACT! field takes two boxes, or one box for both address types.
constexpr bool ActFieldsDistinct() {
  for (const ContactBoxRow& a : kContactBoxes) {
    if (a.business == 0 || a.business == a.personal) return false;
    for (const ContactBoxRow& b : kContactBoxes) {
      if (&a != &b && (a.business == b.business || a.business == b.personal ||
                       (a.personal != 0 && a.personal == b.personal))) {
        return false;
      }
    }
  }
  return true;
}

// Whether a box that goes out in the request has both a tag and a request table, neither another
// box's, and only a box that goes out takes a value from the answer.
constexpr bool RequestElementsDistinct() {
  for (const ContactBoxRow& a : kContactBoxes) {
    if (a.request.tag.empty() != (a.request.table == nullptr)) return false;
    if (a.request.tag.empty() && a.request.answer != nullptr) return false;
    for (const ContactBoxRow& b : kContactBoxes) {
      if (&a != &b && !a.request.tag.empty() &&
          (a.request.tag == b.request.tag || a.request.table == b.request.table)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace contact_box_table

static_assert(EveryRowOwns(kContactBoxes, &ContactBoxRow::name) &&
                  EveryRowOwns(kContactBoxes, &ContactBoxRow::label),
              "every contact box has its own box and label");
static_assert(contact_box_table::ActFieldsDistinct(),
              "every contact box is kept in a business field of its own, and in a personal one "
              "of its own where it has one");
static_assert(EveryRowOwns(kContactBoxes, &ContactBoxRow::my_record_value) &&
                  EveryRowOwns(kContactBoxes, &ContactBoxRow::my_record_tag) &&
                  EveryRowOwns(kContactBoxes, &ContactBoxRow::field_name),
              "every contact box has its own My Record value, My Record element and field name");
static_assert(contact_box_table::RequestElementsDistinct(),
              "a contact box that goes out in the request has a tag and a request table of its "
              "own, and only such a box takes a value from the answer");

}  // namespace pellumar
