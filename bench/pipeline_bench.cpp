// The pure per-contact pipeline, as the control runs it for one contact with address, name and
// phone verification on: the result reset and request preparation, the request document and its
// saved copy, the answer's parse and classification, the status record, the detailed report,
// the phone box and the Address Status Report, and their markup converted to rich text.
// Answers come from the verification service stand-in's fixtures, made before the measure.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/ansi.h"
#include "platform/time/clock.h"
#include "verification-server/fixtures.h"
#include "verification-server/service.h"
#include "view/display/data_report.h"
#include "view/display/html_to_rtf.h"
#include "view/display/result_reset.h"
#include "view/display/status_record.h"
#include "view/display/status_report.h"
#include "view/service/request_document.h"
#include "view/service/request_preparation.h"
#include "view/service/response_parser.h"
#include "view/state/result_box_table.h"

namespace pellumar {
namespace {

constexpr int kSlot = kBusinessSlot;
constexpr std::string_view kCustomerId = "123456789";
constexpr std::string_view kHtmlHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
constexpr std::string_view kHtmlTail = "</BODY></HTML>";

// Contacts the fixtures know, with outcomes from fully correct to errors in every kind.
const std::array<ContactBoxes, 4> kContacts = {{
    {"John A Smith", "Acme", "100 Main Street", "Springfield", "IL", "62701", "US", "217-555-0100"},
    {"Mary Jones", "", "200 Oak Ave", "Chicago", "IL", "60601", "US", "217-555-0111"},
    {"Dr Lee Chan Jr", "", "400 Elm St", "Decatur", "IL", "62523", "US", "217-555-0133"},
    {"Heck Darnit", "", "500 Lake Shore Dr", "Chicago", "IL", "60611", "US", "217-555-0144"},
}};

// The control's state that the pipeline reads and writes.
struct Control {
  Control() {
    texts.mstrCustomerID = kCustomerId;
    texts.mstrHtmlHead = kHtmlHead;
    texts.mstrHtmlTail = kHtmlTail;
    slots.contact[ContactBox::kName][kMyRecordSlot] = "Pat Verifier";
  }

  VerifyChecks checks;
  StatusWords words;
  ControlTexts texts;
  SlotTables slots;
  ResultTables results;
  RunState run;
};

std::string Pane(const ControlTexts& texts, std::string_view markup) {
  std::string html = texts.mstrHtmlHead;
  html.append(markup).append(texts.mstrHtmlTail);
  return HtmlToRtf(html, false);
}

// One contact through the pipeline; answers the sizes of what it made, so nothing is dropped.
std::size_t VerifyContact(Control& control, const ContactBoxes& contact, const std::string& answer,
                          const platform::time::Clock& clock) {
  std::size_t made = 0;
  ResultTables& results = control.results;
  control.checks = {.chkAddressVerify = true, .chkNameVerify = true, .chkPhoneVerify = true};
  ClearSlotStatus(results, kSlot, "");
  ClearSlotResults(results, kSlot, "");
  ContactBoxes boxes = contact;
  PrepareContact(boxes, control.checks, control.words, control.slots, results, kSlot);
  FillRequestTables(boxes, results, kSlot);
  const std::string request = BuildRequestXml(control.checks, results, control.texts, kSlot);
  made += MaskedCopy(request, control.texts.mstrCustomerID).size();

  const std::string masked = MaskedCopy(answer, control.texts.mstrCustomerID);
  ClearSlotStatus(results, kSlot, "");
  const ParsedResponse parsed =
      ParseVerificationResponse(masked, control.texts.mstrCustomerID, kSlot,
                                VerifyPanel{control.checks, boxes}, results, control.words);

  // The result boxes as the answer left them ("_" from the reset where it set none).
  ResultBoxTexts record_boxes;
  for (const ResultBoxRow& row : kResultBoxes) record_boxes[row.box] = "_";
  for (const ResultBoxText& shown : parsed.boxes) record_boxes[shown.box] = shown.text;
  const std::string gender = record_boxes[ResultBox::kGender];
  const std::string record =
      BuildStatusRecord(control.slots, results, control.words, record_boxes, kSlot, control.checks,
                        control.texts.mstrCustomerID, clock);
  made += SplitStatusRecord(record)->UBound();

  std::string data_report;
  AppendReportSections(data_report, results, control.words, kSlot, control.checks, gender);
  const PhoneBoxLook phone =
      PhoneBoxMarkup(results, control.words, kSlot, boxes[ContactBox::kPhone]);
  const AddressStatusReport report =
      BuildAddressStatusReport(control.slots, control.run, "1", clock);
  made += Pane(control.texts, data_report).size();
  made += Pane(control.texts, phone.markup).size();
  made += Pane(control.texts, report.markup).size();
  return made;
}

// The answers to the contacts, made once through the same preparation.
class PerContactPipeline : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    const auto fixtures = verification_server::FixtureTable::Load(VERIFICATION_SERVER_FIXTURES);
    answers_.clear();
    for (const ContactBoxes& contact : kContacts) {
      Control first;
      first.checks = {true, true, true};
      ContactBoxes boxes = contact;
      PrepareContact(boxes, first.checks, first.words, first.slots, first.results, kSlot);
      const std::string request = BuildRequestXml(first.checks, first.results, first.texts, kSlot);
      answers_.push_back(platform::text::Utf8ToAnsi(verification_server::AnswerRequest(
          platform::text::AnsiToUtf8(request), kCustomerId, fixtures)));
    }
  }

 protected:
  std::vector<std::string> answers_;
};

BENCHMARK_DEFINE_F(PerContactPipeline, Contact)(benchmark::State& state) {
  const platform::time::Clock& clock = platform::time::SystemClock::Instance();
  Control control;
  std::size_t turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(VerifyContact(control, kContacts[turn], answers_[turn], clock));
    turn = (turn + 1) % kContacts.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(PerContactPipeline, Contact)->Unit(benchmark::kMicrosecond);
// A fixed number of contacts, for counting instructions (callgrind) per contact.
BENCHMARK_REGISTER_F(PerContactPipeline, Contact)
    ->Name("PerContactPipeline/Contact/instructions")
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pellumar
