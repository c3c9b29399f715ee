// My Record outside the control: ACT!'s "My Record" key, the My Record file's text, the Base64
// form of the user name and what My Record's status record says.

#include "view/shell/my_record_data.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/encoding.h"
#include "common/text_helpers.h"
#include "platform/text/runtime_error.h"
#include "view/display/pane_markup.h"
#include "view/display/status_record.h"
#include "view/service/text_files.h"
#include "view/state/status_items.h"

namespace pellumar {
namespace {

// What EnumKeys answers for a key that does not exist.
constexpr std::int32_t kKeyNotFound = 2;

std::string AsText(const ByteArray& bytes) { return std::string(bytes.begin(), bytes.end()); }

// An element line of the My Record file. Its value is escaped as pane markup escapes a text
// ("&", "<" and ">" as "&amp;", "&lt;" and "&gt;"), so that no value ends its element or
// starts another.
std::string Element(std::string_view tag, std::string_view value) {
  std::string line;
  line.append("<").append(tag).append(">").append(EscapeMarkup(value));
  line.append("</").append(tag).append(">");
  return line;
}

// An element's value as written: "&amp;", "&lt;" and "&gt;" turned back into their characters
// in one pass ("&amp;lt;" gives "&lt;"). Any other "&" stays, so a value written unescaped reads
// as it was written unless it holds one of those entities.
std::string UnescapedValue(std::string_view value) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
  std::string text;
  text.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string_view rest = value.substr(i);
    const auto* entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                      [&](const auto& e) { return rest.starts_with(e.first); });
    if (entity == std::end(kEntities)) {
      text += value[i];
    } else {
      text += entity->second;
      i += entity->first.size() - 1;
    }
  }
  return text;
}

// An element of My Record's values: a missing value is stored empty, never as the no-value mark.
std::string RecordElement(std::string_view tag, std::string_view value) {
  return Element(tag, WithoutNoValueMark(value));
}

}  // namespace

std::string Base64EncodeText(std::string_view Text) {
  try {
    const Encoding encoding;
    return AsText(encoding.EncodeB64(encoding.Str2ByteArray(Text)));
  } catch (const platform::text::RuntimeError&) {
    return std::string(Text);
  }
}

std::string Base64DecodeText(std::string_view Text) {
  try {
    const Encoding encoding;
    return AsText(encoding.DecodeB64(encoding.Str2ByteArray(Text)));
  } catch (const platform::text::RuntimeError&) {
    return std::string(Text);
  }
}

std::string MyRecordFileText(const SlotTables& slots, const MyRecordChoices& choices) {
  // The record's element lines, joined by line ends as the file text joins its lines.
  std::string record;
  for (const MyRecordElement& element : kMyRecordElements) {
    if (!record.empty()) record += kLineEnd;
    record += RecordElement(element.tag, TableOf(slots, element)[kMyRecordSlot]);
  }
  return ProgramXmlText({
      "<RecordSet>",
      "<Record>",
      Element("UserID", choices.user_id),
      Element("ActStatusFieldBusiness", choices.business_status_field),
      Element("ActStatusFieldPersonal", choices.personal_status_field),
      record,
      Element("AutomaticUpdate", choices.automatic_update ? "Y" : "N"),
      "</Record>",
      "</RecordSet>",
  });
}

std::string LongValuesNote(const std::vector<LongValue>& values, std::string_view source,
                           std::string_view done) {
  if (values.empty()) return {};
  // "a", "a and b", "a, b and c"
  const auto list = [&](const auto& item) {
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) joined += i + 1 == values.size() ? " and " : ", ";
      joined += item(values[i]);
    }
    return joined;
  };
  const bool one = values.size() == 1;
  std::string note = one ? "The value " : "The values ";
  note += list([](const LongValue& v) { return "\"" + std::string(v.name) + "\""; });
  note.append(" of ").append(source).append(one ? " has " : " have ");
  note += list([](const LongValue& v) { return std::to_string(v.length); });
  note += " characters, more than the " + std::to_string(kLongestMyRecordValue);
  note.append(" Pellumar can use: My Record is ").append(done);
  note += one ? " without it." : " without them.";
  return note;
}

MyRecordVerdicts MyRecordStatus(std::string_view status_record) {
  MyRecordVerdicts verdicts;
  const std::optional<PieceList> items = SplitStatusRecord(status_record);
  if (!items) return verdicts;
  const auto item_is = [&](long index, std::string_view code) {
    return items->UBound() >= index && items->Item(index) == code;
  };
  verdicts.address = item_is(kItemAddressCode, "AC");
  verdicts.name = item_is(kItemNameCode, "NC");
  verdicts.geocode = item_is(kItemGeocodeCode, "GC");
  return verdicts;
}

std::string MyRecordStatusMarkup(const MyRecordVerdicts& verdicts, bool name_box_empty,
                                 std::string_view created_hint) {
  std::string markup;
  const auto verdict = [&](std::string_view color, std::string_view text, std::string_view hint) {
    AppendFont(markup, color, std::string("My Record Status: ").append(text), true);
    AppendFont(markup, kLabelColor, hint);
  };
  if (name_box_empty || !verdicts.name) {
    verdict(kErrorColor, "Not Created.<br>", "Please, enter your name");
  } else if (!verdicts.address) {
    verdict(kErrorColor, "Not Created.<br>", "Please, enter your address.");
  } else if (verdicts.geocode) {
    verdict(kLabelColor, "Created.<br>", created_hint);
  }
  return markup;
}

modRegistry::Storage ActStorage(const Environment& environment) {
  return {environment.registry, environment.files};
}

bool MyRecordKeyExists(const Environment& environment, ControlTexts& texts) {
  texts.mstrRegValue.clear();
  texts.mlngRegResult = modRegistry::EnumKeys(ActStorage(environment), kMyRecordRoot, kMyRecordKey,
                                              texts.mstrRegValue);
  return texts.mlngRegResult != kKeyNotFound;
}

std::optional<std::string> MyRecordFileValue(std::string_view text, std::string_view tag) {
  const std::string name(tag);
  const std::string value = GetTagValue(text, "<" + name + ">", "</" + name + ">");
  if (value == kErrorFindTag) return std::nullopt;
  return UnescapedValue(value);
}

}  // namespace pellumar
