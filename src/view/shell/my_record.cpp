// My Record: built from ACT!'s "My Record" key, kept in the files of the data folder and loaded
// from them at start-up.

#include "view/shell/my_record.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/file_helpers.h"
#include "common/text_helpers.h"
#include "platform/act/automation.h"
#include "platform/com/variant_convert.h"
#include "platform/files/files.h"
#include "platform/text/format.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/shell/message_box.h"
#include "registry/mod_registry.h"
#include "view/display/control_helpers.h"
#include "view/display/verify_form.h"
#include "view/service/file_writers.h"
#include "view/service/request_preparation.h"
#include "view/service/text_files.h"
#include "view/shell/act_calls.h"
#include "view/shell/my_record_data.h"
#include "view/shell/program_files.h"
#include "view/state/contact_box_table.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using platform::text::IsBlank;
using platform::text::RuntimeError;
using platform::text::Trim;

// ACT!'s general settings, among them the phone formats.
constexpr std::string_view kActGeneralKey = "Software\\Symantec\\ACT!\\General";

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

// A value of ACT!'s My Record key that My Record uses, or the empty text when it is too long to
// use; `unusable` then gains it.
std::string UsableMyRecordValue(const Environment& environment, ControlTexts& texts,
                                std::string_view name, std::vector<LongValue>& unusable) {
  std::string value = ReadMyRecordValue(environment, texts, name);
  if (value.size() <= kLongestMyRecordValue) return value;
  unusable.push_back({name, value.size()});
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

// The phone of ACT!'s key as My Record takes it: without an extension after it, then formatted
// with the phone pattern of ACT!'s "Phone Formats" (read whatever the phone) when the pattern
// shows it whole.
std::string MyRecordPhone(const Environment& environment, ControlTexts& texts, std::string phone) {
  if (!phone.empty()) phone = PhoneWithoutExtension(std::move(phone));
  const std::string formats = ReadActValue(environment, texts, kActGeneralKey, "Phone Formats");
  if (!formats.empty()) {
    // A phone the pattern would cut (a sign, a leading 0) keeps its form.
    const std::optional<std::string> pattern = PhonePattern(formats);
    if (pattern && FormatsWhole(phone)) phone = platform::text::Format(phone, *pattern);
  }
  return phone;
}

// The contact box whose value in ACT!'s My Record key is `name`; none for a value no box shows.
const ContactBoxRow* RowOfMyRecordValue(std::string_view name) {
  const auto* row = std::find_if(kContactBoxes.begin(), kContactBoxes.end(),
                                 [&](const ContactBoxRow& r) { return r.my_record_value == name; });
  return row == kContactBoxes.end() ? nullptr : row;
}

std::string CountryCode(std::string country) {
  if (country.empty() || country == "United States") return "US";
  if (country == "Canada") return "CA";
  return country;
}

// Shows My Record in element `index` of the contact boxes as its request sent it, cleaned as the
// request preparation cleans it: a reload while the request was out shows it as stored, so that
// its US ZIP lacks the dash the preparation appended, against which the answer's ZIP+4 is judged.
void ShowMyRecordAsSent(const Panel& panel, std::int16_t index) {
  ContactBoxes boxes = ReadContactBoxes(panel, index);
  CleanContactBoxes(boxes);
  ShowContactBoxes(panel, index, boxes);
}

}  // namespace

MyRecord::MyRecord(const ControlParts& parts, ShownContact& shown_contact, Choosers& choosers)
    : environment_(parts.environment),
      state_(parts.state),
      display_(parts.display),
      panel_(parts.display.panel),
      client_(parts.client),
      act_(parts.act),
      shown_contact_(shown_contact),
      choosers_(choosers) {}

void MyRecord::LoadMyRecord() {
  if (LoadSavedMyRecord()) return;
  // My Record built again from ACT!'s key keeps the status fields the user chose.
  if (DataFileExists(environment_, state_.texts, kMyRecordFileName)) {
    SelectSavedStatusFields(ReadDataFile(environment_, state_.texts, kMyRecordFileName));
  }
  UpdateMyRecord(false);
}

void MyRecord::UpdateMyRecord(bool AfterVerification) {
  if (AfterVerification) {
    ShowMyRecordAsSent(panel_, state_.mintPanel);
    // An answer whose result cannot be shown has ended the exchange: My Record's files and
    // ACT!'s key stay as they were.
    if (!display_.ProcessVerificationResult()) return;
    shown_contact_.SaveSlotResults(kMyRecordSlot);
    WriteTextFile(environment_.files, state_.texts.mstrCPERSONALFOLDER, kMyRecordAnswerFileName,
                  client_.TakeMyRecordAnswer());
    WriteMyRecordFiles();
    // Back to the address type the option buttons show (Business at start-up), whose look
    // stayed while My Record was sent.
    const std::int16_t chosen = shown_contact_.ChosenAddressType();
    state_.mintSlot = chosen;
    state_.mintTheme = chosen;
    shown_contact_.cmdContact_Click();
    EnsureConfigDefFile(environment_.files, state_.texts);
    shown_contact_.ShowAddressDistance(chosen, kMyRecordSlot);
    panel_.rtbStatus[2].SetText("");
    state_.run.Advance(RunEvent::kMyRecordDone);
    return;
  }

  ContactBoxes values;
  std::vector<LongValue> unusable;
  for (const std::string_view name : kMyRecordValuesRead) {
    const ContactBoxRow* row = RowOfMyRecordValue(name);
    if (row == nullptr) {
      ReadMyRecordValue(environment_, state_.texts, name);  // read, not used
      continue;
    }
    std::string& value = values[row->box];
    value = UsableMyRecordValue(environment_, state_.texts, name, unusable);
    if (row->box == ContactBox::kPhone) {
      value = MyRecordPhone(environment_, state_.texts, std::move(value));
    }
  }
  std::string first_name;
  std::string last_name;
  if (!values[ContactBox::kName].empty()) {
    std::string split_name = values[ContactBox::kName];
    const PieceList name_words = Splitter(split_name, " ");
    first_name = name_words.Item(1);
    if (name_words.UBound() >= 2) last_name = name_words.Item(2);
  }
  // Told once; a re-send after a failure reads the same key again.
  const std::string note = LongValuesNote(unusable,
                                          "ACT!'s My Record key (" + std::string(kMyRecordRoot) +
                                              "\\" + std::string(kMyRecordKey) + ")",
                                          "verified");
  if (!note.empty() && note != my_record_key_note_) {
    my_record_key_note_ = note;
    ui::MsgBox(note);
  }

  state_.mintSlot = kMyRecordSlot;
  for (const ContactBoxRow& row : kContactBoxes) {
    std::string& value = values[row.box];
    state_.slots.contact[row.box][kMyRecordSlot] = row.box == ContactBox::kCountry
                                                       ? CountryCode(std::move(value))
                                                       : MissingAsUnderscore(std::move(value));
  }
  state_.slots.mstrSlotFirstName[kMyRecordSlot] = MissingAsUnderscore(std::move(first_name));
  state_.slots.mstrSlotLastName[kMyRecordSlot] = MissingAsUnderscore(std::move(last_name));

  display_.ClearContactPanel("_");
  display_.RefreshContactBoxes();
  display_.SetResultBoxesText("_");
  display_.RefreshResultBoxes();
  shown_contact_.RestoreSlotResults(kMyRecordSlot);
  client_.PrepareVerification();
  client_.SendVerificationRequest();
}

void MyRecord::SaveMyRecordFiles() {
  shown_contact_.SaveSlotResults(kMyRecordSlot);
  std::string& phone = state_.slots.contact[ContactBox::kPhone][kMyRecordSlot];
  if (phone.empty()) phone = "_";
  WriteMyRecordFiles();
}

void MyRecord::ReturnFromMyRecordRequest() {
  if (state_.mintSlot != kMyRecordSlot || shown_contact_.ChosenAddressType() == kMyRecordSlot)
    return;
  auto& messages = panel_.rtbStatus[0];
  platform::ui::rtf::RichText message = messages.Content();
  shown_contact_.OpAddress_Click(shown_contact_.ChosenAddressType());
  messages.SetContent(std::move(message));
  messages.Refresh();
}

void MyRecord::LoadMyRecordXml(std::string_view Text) {
  ShowingErrors([&] {
    if (auto user_id = MyRecordFileValue(Text, "UserID")) {
      state_.texts.mstrUserID = Base64DecodeText(*user_id);
    }
    std::vector<LongValue> unusable;
    for (const MyRecordElement& element : kMyRecordElementsLoaded) {
      auto value = MyRecordFileValue(Text, element.tag);
      if (!value) continue;
      if (value->size() > kLongestMyRecordValue) {
        unusable.push_back({element.tag, value->size()});
      } else {
        TableOf(state_.slots, element)[state_.mintSlot] = std::move(*value);
      }
    }
    if (!unusable.empty()) {
      const std::string file =
          platform::files::JoinPath(state_.texts.mstrCPERSONALFOLDER, kMyRecordFileName);
      ui::MsgBox(LongValuesNote(unusable, "the My Record file (" + file + ")", "loaded"));
    }
    SelectSavedStatusFields(Text);
  });
}

void MyRecord::cmdSaveStatus_Click() {
  chButton& button = panel_.cmdSaveStatus;
  ui::EventLoop& loop = display_.Form().Loop();
  try {
    loop.SetScreenMousePointer(ui::vbHourglass);
    button.SetEnabled(false);
    // The answer is stored as My Record, with the choices, as at start-up.
    state_.run.Advance(MyRecordKeyExists(environment_, state_.texts) ? RunEvent::kMyRecordChosen
                                                                     : RunEvent::kMyRecordDone);
    UpdateMyRecord(false);
    shown_contact_.cmdContact_Click();
    button.SetEnabled(true);
    loop.SetScreenMousePointer(ui::vbDefault);
  } catch (const RuntimeError& error) {
    button.SetEnabled(true);
    loop.SetScreenMousePointer(ui::vbDefault);
    ui::MsgBox(error.Description());
  }
}

void MyRecord::SelectSavedStatusFields(std::string_view text) {
  const auto saved_field_entry = [&](std::string_view tag) -> std::optional<std::int16_t> {
    const std::optional<std::string> number = MyRecordFileValue(text, tag);
    if (!number) return std::nullopt;
    return choosers_.StatusFieldEntry(*number);
  };
  if (auto entry = saved_field_entry("ActStatusFieldBusiness")) {
    choosers_.SelectBusinessStatusField(*entry);
  }
  if (auto entry = saved_field_entry("ActStatusFieldPersonal")) {
    choosers_.SelectPersonalStatusField(*entry);
  }
}

void MyRecord::WriteMyRecordFiles() {
  state_.texts.mstrUserID = Base64EncodeText(Trim(
      platform::com::CStr(ActCall(act_.objApp.get(), platform::act::Application::kCurrentUser))));
  const std::string record =
      MyRecordFileText(state_.slots, {.user_id = state_.texts.mstrUserID,
                                      .business_status_field = panel_.StatusFieldCode(0),
                                      .personal_status_field = panel_.StatusFieldCode(1),
                                      .automatic_update = panel_.AutomaticUpdateChosen()});
  platform::files::FileSystem& files = environment_.files;
  if (!IsBlank(record))
    WriteTextFile(files, state_.texts.mstrCPERSONALFOLDER, kMyRecordFileName, record);
  const std::string& status = panel_.StatusRecord(kMyRecordSlot);
  if (!IsBlank(status)) {
    WriteTextFile(files, state_.texts.mstrCPERSONALFOLDER, kMyRecordStatusFileName, status);
  }
}

bool MyRecord::LoadSavedMyRecord() {
  if (!DataFileExists(environment_, state_.texts, kMyRecordFileName) ||
      !DataFileExists(environment_, state_.texts, kMyRecordStatusFileName) ||
      !DataFileExists(environment_, state_.texts, kMyRecordAnswerFileName)) {
    return false;
  }
  state_.run.Advance(RunEvent::kMyRecordDone);
  panel_.SetStatusRecord(kMyRecordSlot,
                         ReadDataFile(environment_, state_.texts, kMyRecordStatusFileName));
  if (IsBlank(panel_.StatusRecord(kMyRecordSlot))) return false;
  const std::string record = ReadDataFile(environment_, state_.texts, kMyRecordFileName);
  if (IsBlank(record)) return false;

  const std::int16_t shown_slot = state_.mintSlot;
  state_.mintSlot = kMyRecordSlot;
  LoadMyRecordXml(record);
  shown_contact_.RestoreSlotContact(kMyRecordSlot);
  const std::string answer = ReadDataFile(environment_, state_.texts, kMyRecordAnswerFileName);
  if (IsBlank(answer)) return false;

  client_.PrepareVerification();
  client_.ReadVerificationAnswer(answer);
  state_.mintTheme = kMyRecordSlot;
  // A saved answer whose result cannot be shown counts as none.
  if (!display_.ProcessVerificationResult()) return false;
  shown_contact_.SaveSlotResults(kMyRecordSlot);
  state_.mintSlot = shown_slot;
  display_.ClearContactPanel("_");
  display_.RefreshContactBoxes();
  display_.SetResultBoxesText("_");
  display_.RefreshResultBoxes();
  return true;
}

}  // namespace pellumar
