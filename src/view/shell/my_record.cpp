// My Record: built from ACT!'s "My Record" key, kept in the files of the data folder and loaded
// from them at start-up.

#include "view/shell/my_record.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/encoding.h"
#include "common/file_helpers.h"
#include "common/text_helpers.h"
#include "platform/act/automation.h"
#include "platform/com/variant_convert.h"
#include "platform/files/files.h"
#include "platform/text/format.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/ui/message_box.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "registry/mod_registry.h"
#include "view/display/control_helpers.h"
#include "view/display/pane_markup.h"
#include "view/display/status_record.h"
#include "view/display/verify_form.h"
#include "view/service/file_writers.h"
#include "view/service/request_preparation.h"
#include "view/service/text_files.h"
#include "view/shell/act_calls.h"
#include "view/shell/pellumar.h"
#include "view/shell/program_files.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using platform::text::Trim;

// ACT!'s general settings, among them the phone formats.
constexpr std::string_view kActGeneralKey = "Software\\Symantec\\ACT!\\General";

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

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

// A text file of the data folder without the line end WriteTextFile puts after it.
std::string ReadDataFile(const Environment& environment, const ControlTexts& texts,
                         std::string_view name) {
  std::string text = ReadTextFile(environment.files, texts.mstrCPERSONALFOLDER, name);
  if (text.ends_with(kLineEnd)) text.resize(text.size() - kLineEnd.size());
  return text;
}

bool DataFileExists(const Environment& environment, const ControlTexts& texts,
                    std::string_view name) {
  return FileExist(environment.files, platform::files::JoinPath(texts.mstrCPERSONALFOLDER, name));
}

// A text value of ACT!'s key `key` (under the My Record key's root), empty when it cannot be
// read.
std::string ReadActValue(const Environment& environment, ControlTexts& texts, std::string_view key,
                         std::string_view name) {
  modRegistry::RegistryValue value;
  texts.mlngRegResult = modRegistry::ReadKeyValue(ActStorage(environment), kMyRecordRoot, key, name,
                                                  "S", std::string(), value);
  texts.mstrRegValue = modRegistry::ToText(value);
  return texts.mstrRegValue;
}

// A text value of ACT!'s My Record key.
std::string ReadMyRecordValue(const Environment& environment, ControlTexts& texts,
                              std::string_view name) {
  return ReadActValue(environment, texts, kMyRecordKey, name);
}

// The longest name or phone taken from ACT!'s My Record key, far above any real one. Both are
// split at blanks, whose positions are 16-bit, and the name goes into every status record, which
// is split whole.
constexpr std::size_t kLongestKeyText = 255;

// A name or phone of ACT!'s My Record key, or the empty text when it is too long to use;
// `unusable` then gains a sentence that names the value.
std::string UsableMyRecordValue(const Environment& environment, ControlTexts& texts,
                                std::string_view name, std::string& unusable) {
  std::string value = ReadMyRecordValue(environment, texts, name);
  if (value.size() <= kLongestKeyText) return value;
  if (!unusable.empty()) unusable += ' ';
  unusable.append("The value \"").append(name).append("\" of ACT!'s My Record key (");
  unusable.append(kMyRecordRoot).append("\\").append(kMyRecordKey).append(") has ");
  unusable.append(std::to_string(value.size())).append(" characters, more than the ");
  unusable.append(std::to_string(kLongestKeyText));
  unusable.append(" Pellumar can use: My Record is verified without it.");
  return {};
}

// The phone pattern in ACT!'s "Phone Formats": its third comma-separated piece without ";".
// None when the value has fewer than three pieces.
std::optional<std::string> PhonePattern(std::string_view formats) {
  std::size_t start = 0;
  for (int piece = 1; piece < 3; ++piece) {
    const std::size_t comma = formats.find(',', start);
    if (comma == std::string_view::npos) return std::nullopt;
    start = comma + 1;
  }
  return platform::text::Replace(formats.substr(start, formats.find(',', start) - start), ";", "");
}

// Whether the numeric format shows every character of `phone`: only digits, the first not 0.
bool FormatsWhole(std::string_view phone) {
  return !phone.empty() && phone.front() != '0' &&
         std::all_of(phone.begin(), phone.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string MissingAsUnderscore(std::string text) { return text.empty() ? "_" : text; }

bool HoldsLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

// The phone of ACT!'s key without an extension after it: its blank-separated pieces up to the
// first later one that holds a letter ("x12", "ext."), joined by single blanks.
std::string PhoneWithoutExtension(std::string phone) {
  const PieceList pieces = Splitter(phone, " ");
  std::string number = pieces.Item(1);
  for (long i = 2; i <= pieces.UBound() && !HoldsLetter(pieces.Item(i)); ++i) {
    number.append(" ").append(pieces.Item(i));
  }
  return number;
}

std::string CountryCode(std::string country) {
  if (country.empty() || country == "United States") return "US";
  if (country == "Canada") return "CA";
  return country;
}

// The value of the My Record file's element `tag`, when the element is present.
std::optional<std::string> ElementValue(std::string_view text, std::string_view tag) {
  const std::string name(tag);
  const std::string value = GetTagValue(text, "<" + name + ">", "</" + name + ">");
  if (value == kErrorFindTag) return std::nullopt;
  return UnescapedValue(value);
}

// Selects the status fields a My Record file names; a field the table does not hold leaves the
// current choice.
void SelectSavedStatusFields(Pellumar& control, std::string_view text) {
  const auto saved_field_index = [&](std::string_view tag) -> std::optional<std::int16_t> {
    const std::optional<std::string> number = ElementValue(text, tag);
    if (!number) return std::nullopt;
    const auto& numbers = control.choosers.mvarStatusFieldNumbers;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      if (platform::com::CStr(numbers[i]) == *number) return static_cast<std::int16_t>(i);
    }
    return std::nullopt;
  };
  if (auto index = saved_field_index("ActStatusFieldBusiness")) {
    control.SelectBusinessStatusField(*index);
  }
  if (auto index = saved_field_index("ActStatusFieldPersonal")) {
    control.SelectPersonalStatusField(*index);
  }
}

// Stores the user name's Base64 form, then writes the My Record file and the status file of
// slot 2, each unless blank.
void WriteMyRecordFiles(Pellumar& control) {
  ControlTexts& texts = control.texts;
  texts.mstrUserID = Base64EncodeText(Trim(platform::com::CStr(
      ActCall(control.act.objApp.get(), platform::act::Application::kCurrentUser))));
  const Panel& panel = control.panel;
  const std::string record =
      MyRecordFileText(control.slots, {.user_id = texts.mstrUserID,
                                       .business_status_field = panel.StatusFieldCode(0),
                                       .personal_status_field = panel.StatusFieldCode(1),
                                       .automatic_update = panel.AutomaticUpdateChosen()});
  platform::files::FileSystem& files = control.environment.files;
  if (!IsBlank(record)) WriteTextFile(files, texts.mstrCPERSONALFOLDER, kMyRecordFileName, record);
  const std::string& status = panel.StatusRecord(kMyRecordSlot);
  if (!IsBlank(status)) {
    WriteTextFile(files, texts.mstrCPERSONALFOLDER, kMyRecordStatusFileName, status);
  }
}

// Shows My Record in the contact boxes as its request sent it, cleaned as the request preparation
// cleans it: a reload while the request was out shows it as stored, so that its US ZIP lacks the
// dash the preparation appended, against which the answer's ZIP+4 is judged.
void ShowMyRecordAsSent(Pellumar& control) {
  ContactBoxes boxes = ReadContactBoxes(control.panel, control.mintPanel);
  CleanContactBoxes(boxes);
  ShowContactBoxes(control.panel, control.mintPanel, boxes);
}

// Loads My Record from its three files and shows the saved answer as a fresh one, without
// sending; false, with slot 2 as far as it got, when a file is missing or blank.
bool LoadSavedMyRecord(Pellumar& control) {
  const ControlTexts& texts = control.texts;
  if (!DataFileExists(control.environment, texts, kMyRecordFileName) ||
      !DataFileExists(control.environment, texts, kMyRecordStatusFileName) ||
      !DataFileExists(control.environment, texts, kMyRecordAnswerFileName)) {
    return false;
  }
  control.run.Advance(RunEvent::kMyRecordDone);
  control.panel.SetStatusRecord(kMyRecordSlot,
                                ReadDataFile(control.environment, texts, kMyRecordStatusFileName));
  if (IsBlank(control.panel.StatusRecord(kMyRecordSlot))) return false;
  const std::string record = ReadDataFile(control.environment, texts, kMyRecordFileName);
  if (IsBlank(record)) return false;

  const std::int16_t shown_slot = control.mintSlot;
  control.mintSlot = kMyRecordSlot;
  control.LoadMyRecordXml(record);
  control.RestoreSlotContact(kMyRecordSlot);
  const std::string answer = ReadDataFile(control.environment, texts, kMyRecordAnswerFileName);
  if (IsBlank(answer)) return false;

  control.PrepareVerification();
  control.ReadVerificationAnswer(answer);
  control.mintTheme = kMyRecordSlot;
  control.ProcessVerificationResult();
  control.SaveSlotResults(kMyRecordSlot);
  control.mintSlot = shown_slot;
  control.ClearContactPanel("_");
  control.RefreshContactBoxes();
  control.SetResultBoxesText("_");
  control.RefreshResultBoxes();
  return true;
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
  const int slot = kMyRecordSlot;
  return ProgramXmlText({
      "<RecordSet>",
      "<Record>",
      Element("UserID", choices.user_id),
      Element("ActStatusFieldBusiness", choices.business_status_field),
      Element("ActStatusFieldPersonal", choices.personal_status_field),
      RecordElement("Name", slots.mstrSlotName[slot]),
      RecordElement("FirstName", slots.mstrSlotFirstName[slot]),
      RecordElement("LastName", slots.mstrSlotLastName[slot]),
      RecordElement("Company", slots.mstrSlotCompany[slot]),
      RecordElement("Address", slots.mstrSlotAddress[slot]),
      RecordElement("City", slots.mstrSlotCity[slot]),
      RecordElement("State", slots.mstrSlotState[slot]),
      RecordElement("Zip", slots.mstrSlotZip[slot]),
      RecordElement("Country", slots.mstrSlotCountry[slot]),
      RecordElement("Telephone", slots.mstrSlotPhone[slot]),
      Element("AutomaticUpdate", choices.automatic_update ? "Y" : "N"),
      "</Record>",
      "</RecordSet>",
  });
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

void Pellumar::LoadMyRecord() {
  if (LoadSavedMyRecord(*this)) return;
  // My Record built again from ACT!'s key keeps the status fields the user chose.
  if (DataFileExists(environment, texts, kMyRecordFileName)) {
    SelectSavedStatusFields(*this, ReadDataFile(environment, texts, kMyRecordFileName));
  }
  UpdateMyRecord(false);
}

void Pellumar::UpdateMyRecord(bool AfterVerification) {
  if (AfterVerification) {
    ShowMyRecordAsSent(*this);
    ProcessVerificationResult();
    SaveSlotResults(kMyRecordSlot);
    WriteMyRecordFiles(*this);
    mintSlot = kBusinessSlot;
    mintTheme = kBusinessSlot;
    cmdContact_Click();
    EnsureConfigDefFile(environment.files, texts);
    ShowAddressDistance(kBusinessSlot, kMyRecordSlot);
    panel.rtbStatus[2].SetText("");
    run.Advance(RunEvent::kMyRecordDone);
    return;
  }

  std::string address = ReadMyRecordValue(environment, texts, "Address 1");
  ReadMyRecordValue(environment, texts, "Address 2");
  ReadMyRecordValue(environment, texts, "Address 3");
  std::string city = ReadMyRecordValue(environment, texts, "City");
  std::string company = ReadMyRecordValue(environment, texts, "Company");
  std::string country = ReadMyRecordValue(environment, texts, "Country");
  std::string unusable;
  std::string name = UsableMyRecordValue(environment, texts, "Name", unusable);
  std::string first_name;
  std::string last_name;
  if (!name.empty()) {
    std::string split_name = name;
    const PieceList name_words = Splitter(split_name, " ");
    first_name = name_words.Item(1);
    if (name_words.UBound() >= 2) last_name = name_words.Item(2);
  }
  std::string phone = UsableMyRecordValue(environment, texts, "Phone", unusable);
  if (!phone.empty()) phone = PhoneWithoutExtension(std::move(phone));
  const std::string formats = ReadActValue(environment, texts, kActGeneralKey, "Phone Formats");
  if (!formats.empty()) {
    // A phone the pattern would cut (a sign, a leading 0) keeps its form.
    const std::optional<std::string> pattern = PhonePattern(formats);
    if (pattern && FormatsWhole(phone)) phone = platform::text::Format(phone, *pattern);
  }
  ReadMyRecordValue(environment, texts, "Phone Ext");
  std::string state = ReadMyRecordValue(environment, texts, "State");
  std::string zip = ReadMyRecordValue(environment, texts, "Zip");
  // Told once; a re-send after a failure reads the same key again.
  if (!unusable.empty() && unusable != my_record_key_note_) {
    my_record_key_note_ = unusable;
    ui::MsgBox(unusable);
  }

  mintSlot = kMyRecordSlot;
  slots.mstrSlotName[mintSlot] = MissingAsUnderscore(std::move(name));
  slots.mstrSlotFirstName[mintSlot] = MissingAsUnderscore(std::move(first_name));
  slots.mstrSlotLastName[mintSlot] = MissingAsUnderscore(std::move(last_name));
  slots.mstrSlotCompany[mintSlot] = MissingAsUnderscore(std::move(company));
  slots.mstrSlotAddress[mintSlot] = MissingAsUnderscore(std::move(address));
  slots.mstrSlotCity[mintSlot] = MissingAsUnderscore(std::move(city));
  slots.mstrSlotState[mintSlot] = MissingAsUnderscore(std::move(state));
  slots.mstrSlotZip[mintSlot] = MissingAsUnderscore(std::move(zip));
  slots.mstrSlotCountry[mintSlot] = CountryCode(std::move(country));
  slots.mstrSlotPhone[mintSlot] = MissingAsUnderscore(std::move(phone));

  ClearContactPanel("_");
  RefreshContactBoxes();
  SetResultBoxesText("_");
  RefreshResultBoxes();
  RestoreSlotResults(kMyRecordSlot);
  PrepareVerification();
  SendVerificationRequest();
}

void Pellumar::SaveMyRecordFiles() {
  SaveSlotResults(kMyRecordSlot);
  if (slots.mstrSlotPhone[kMyRecordSlot].empty()) slots.mstrSlotPhone[kMyRecordSlot] = "_";
  WriteMyRecordFiles(*this);
}

void Pellumar::ReturnFromMyRecordRequest() {
  if (mintSlot != kMyRecordSlot || ChosenAddressType() == kMyRecordSlot) return;
  auto& messages = panel.rtbStatus[0];
  platform::ui::rtf::RichText message = messages.Content();
  OpAddress_Click(ChosenAddressType());
  messages.SetContent(std::move(message));
  messages.Refresh();
}

void Pellumar::LoadMyRecordXml(std::string_view Text) {
  ShowingErrors([&] {
    if (auto user_id = ElementValue(Text, "UserID")) {
      texts.mstrUserID = Base64DecodeText(*user_id);
    }
    const std::pair<std::string_view, TextSlots*> fields[] = {
        {"Name", &slots.mstrSlotName},         {"FirstName", &slots.mstrSlotFirstName},
        {"LastName", &slots.mstrSlotLastName}, {"Company", &slots.mstrSlotCompany},
        {"Address", &slots.mstrSlotAddress},   {"City", &slots.mstrSlotCity},
        {"State", &slots.mstrSlotState},       {"Zip", &slots.mstrSlotZip},
        {"Telephone", &slots.mstrSlotPhone},   {"Country", &slots.mstrSlotCountry}};
    for (const auto& [tag, table] : fields) {
      if (auto value = ElementValue(Text, tag)) (*table)[mintSlot] = std::move(*value);
    }
    SelectSavedStatusFields(*this, Text);
  });
}

}  // namespace pellumar
