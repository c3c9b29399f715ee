#pragma once
// My Record outside the control: ACT!'s "My Record" key and the My Record files of the data
// folder (both the environment's), the My Record file's text with the Base64 form of the user
// name it keeps, and what My Record's status record says.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/environment.h"
#include "registry/mod_registry.h"
#include "view/state/contact_box_table.h"
#include "view/state/control_texts.h"
#include "view/state/slot_tables.h"

namespace pellumar {

inline constexpr std::string_view kMyRecordRoot = "HKCU";
inline constexpr std::string_view kMyRecordKey = "Software\\Symantec\\ACT!\\My Record";

// The values of ACT!'s My Record key for the street's further lines, which no contact box shows:
// written empty after "Address 1", read and not used.
inline constexpr std::array<std::string_view, 2> kMyRecordFurtherLines{"Address 2", "Address 3"};
// The value of ACT!'s My Record key for the phone's extension: read, not used, not written.
inline constexpr std::string_view kMyRecordPhoneExtension = "Phone Ext";

// The values of ACT!'s My Record key that My Record is built from, in the order they are read:
// every contact box's, the further lines and the phone's extension, by name.
inline constexpr auto kMyRecordValuesRead = [] {
  std::array<std::string_view, kContactBoxes.size() + kMyRecordFurtherLines.size() + 1> names{};
  auto next = std::transform(kContactBoxes.begin(), kContactBoxes.end(), names.begin(),
                             [](const ContactBoxRow& row) { return row.my_record_value; });
  next = std::copy(kMyRecordFurtherLines.begin(), kMyRecordFurtherLines.end(), next);
  *next = kMyRecordPhoneExtension;
  std::sort(names.begin(), names.end());
  return names;
}();
static_assert(std::adjacent_find(kMyRecordValuesRead.begin(), kMyRecordValuesRead.end()) ==
                  kMyRecordValuesRead.end(),
              "every value of ACT!'s My Record key is read once");

// An element of the record in the My Record file, and the slot table whose element 2 it keeps:
// its contact box's, or a name part's.
struct MyRecordElement {
  std::string_view tag;
  std::optional<ContactBox> box;
  TextSlots SlotTables::*name_part = nullptr;
};

// The slot table `element` keeps, in `slots` (const or not).
template <typename Slots>
auto& TableOf(Slots& slots, const MyRecordElement& element) {
  return element.box ? slots.contact[*element.box] : slots.*element.name_part;
}

// The record's elements in the order the file holds them: every contact box's, the name's parts
// after the name.
inline constexpr auto kMyRecordElements = [] {
  std::array<MyRecordElement, kContactBoxes.size() + 2> elements{};
  std::size_t next = 0;
  for (const ContactBoxRow& row : kContactBoxes) {
    elements[next++] = {row.my_record_tag, row.box};
    if (row.box == ContactBox::kName) {
      elements[next++] = {"FirstName", std::nullopt, &SlotTables::mstrSlotFirstName};
      elements[next++] = {"LastName", std::nullopt, &SlotTables::mstrSlotLastName};
    }
  }
  return elements;
}();

static_assert(std::all_of(kMyRecordElements.begin(), kMyRecordElements.end(),
                          [](const MyRecordElement& element) {
                            return element.box.has_value() != (element.name_part != nullptr);
                          }),
              "every element of the My Record file keeps one slot table");

// The record's elements in the order a loading reads them: the file's, but the phone before the
// country.
inline constexpr auto kMyRecordElementsLoaded = [] {
  std::array<MyRecordElement, kMyRecordElements.size()> elements = kMyRecordElements;
  const auto tagged = [&](ContactBox box) {
    return std::find_if(elements.begin(), elements.end(), [&](const MyRecordElement& element) {
      return element.tag == RowOf(box).my_record_tag;
    });
  };
  const auto phone = tagged(ContactBox::kPhone);
  std::rotate(tagged(ContactBox::kCountry), phone, phone + 1);
  return elements;
}();

inline constexpr std::string_view kMyRecordFileName = "PellumarMyRecord.xml";
inline constexpr std::string_view kMyRecordStatusFileName = "PellumarMyBusinessStatus.xml";
inline constexpr std::string_view kMyRecordAnswerFileName = "PellumarMyDataElements.xml";

// Where ACT!'s keys are read and written: the environment's registry (and its file system for a
// root that is an INI file's path).
modRegistry::Storage ActStorage(const Environment& environment);

// Whether ACT!'s "My Record" key exists; any answer of EnumKeys but "not found" counts. The
// answer and the key list are kept in `mlngRegResult` and `mstrRegValue`.
bool MyRecordKeyExists(const Environment& environment, ControlTexts& texts);

// The Base64 form of the text's ANSI bytes; the text unchanged when it cannot be encoded (the
// empty text).
std::string Base64EncodeText(std::string_view Text);
// The ANSI text a Base64 text encodes; the text unchanged when it is not Base64.
std::string Base64DecodeText(std::string_view Text);

// The longest value My Record takes from ACT!'s key or from its file, far above any real one:
// names and phones are split at blanks, whose positions are 16-bit, and the name goes into every
// status record, which is split whole.
inline constexpr std::size_t kLongestMyRecordValue = 255;

// A value left out of My Record for being longer than kLongestMyRecordValue.
struct LongValue {
  std::string_view name;
  std::size_t length;
};

// One message naming the values left out of `source` (ACT!'s key, a file), for example: The value
// "Name" of <source> has 300 characters, more than the 255 Pellumar can use: My Record is
// <done> without it. Empty when `values` is.
std::string LongValuesNote(const std::vector<LongValue>& values, std::string_view source,
                           std::string_view done);

// The choices the My Record file keeps beside the record.
struct MyRecordChoices {
  std::string_view user_id;                // the user name's Base64 form
  std::string_view business_status_field;  // ACT! field numbers as text
  std::string_view personal_status_field;
  bool automatic_update = false;  // written "Y" or "N"
};

// The My Record file's text: the prolog and one element per line, the record from element 2 of
// the slot tables; "&", "<" and ">" in values are written as entities and the no-value mark is
// stored empty.
std::string MyRecordFileText(const SlotTables& slots, const MyRecordChoices& choices);
// The value of element `tag` of a My Record file's text, its entities turned back into their
// characters; none when the element is missing.
std::optional<std::string> MyRecordFileValue(std::string_view text, std::string_view tag);

// What My Record's status record says: the address (item 1 "AC"), the name (item 3 "NC") and
// the geocode (item 7 "GC") are correct. A record without "|" says nothing is.
struct MyRecordVerdicts {
  bool address = false;
  bool name = false;
  bool geocode = false;
};
MyRecordVerdicts MyRecordStatus(std::string_view status_record);

// The My Record status message for `verdicts` (markup for a status pane): "Not Created" with a
// hint to enter the name (the name box is empty or the name is not correct) or the address,
// else "Created" with `created_hint` when the geocode is correct too. Empty when address and name
// are correct but the geocode is not: there is nothing to tell.
std::string MyRecordStatusMarkup(const MyRecordVerdicts& verdicts, bool name_box_empty,
                                 std::string_view created_hint);

}  // namespace pellumar
