// Answers built to harm, met by the real control with hostile servers on 127.0.0.1 as both its
// servers: a small answer whose entity expands to a City of 10^9 characters, a body that never
// ends, and the customer identifier written so that only the XML decoding shows it. The first two
// end as failed exchanges in bounded time and memory (the guards are generous: unbounded, they
// took minutes and gigabytes); the identifier reaches no contact field, box, report or file, nor
// what an XML reader reads from a saved file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/act/fields.h"
#include "platform/http/xml_http_request.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/slider.h"
#include "platform/xml/document.h"
#include "support/hostile_server.h"
#include "support/memory_use.h"
#include "view/display/status_record.h"
#include "view/shell/my_record_data.h"
#include "view/shell/service_test_fixture.h"

namespace pellumar::testing_control {
namespace {

using namespace std::chrono_literals;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::HostileAnswer;
using testing_support::HostileServer;

constexpr char kCustomerId[] = "987654321";

// A whole HTTP answer with the reason phrase `reason` and the XML document `body`.
std::string HttpAnswer(std::string_view body, std::string_view reason = "OK") {
  return "HTTP/1.1 200 " + std::string(reason) +
         "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + std::string(body);
}

// An answer for KnownContact() as the service writes one, with `city` as the content of City and
// MsaDesc, `point_code` as the delivery point code (check digit 1), `doctype` before the root
// element and `more` inside the Record.
std::string Answer(std::string_view city, std::string_view doctype = "",
                   std::string_view point_code = "30", std::string_view more = "") {
  std::string answer = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  answer += doctype;
  answer += "<RecordSet><CustomerID>000000000</CustomerID><Record>";
  answer += "<Address>100 MAIN ST</Address><City>" + std::string(city) +
            "</City><State>IL</State><Zip>62701</Zip><Plus4>1304</Plus4>"
            "<CarrierRoute>C012</CarrierRoute><DeliveryPointCode>" +
            std::string(point_code) +
            "</DeliveryPointCode><DeliveryPointCheckDigit>1</DeliveryPointCheckDigit><MsaDesc>" +
            std::string(city) + "</MsaDesc><AddressStatusCode>0</AddressStatusCode>";
  answer += more;
  return answer + "</Record></RecordSet>";
}

// Both servers of the control answer every request with the same hostile answer.
class HostileAnswerTest : public ServiceTest {
 protected:
  HostileAnswerTest() { SetSetting(settings::kCustomerId, kCustomerId); }

  void ServeBoth(const HostileAnswer& answer) {
    hostile1_.emplace(answer);
    hostile2_.emplace(answer);
    SetSetting(settings::kServer1Host, hostile1_->Host());
    SetSetting(settings::kServer2Host, hostile2_->Host());
  }

  // Starts the control on KnownContact() with Auto Update on and one attempt per server, so a
  // failing answer is asked of each server once before the control gives up.
  void StartOnTheContact() {
    session_ = KnownContact().Start();
    StartOn(true);
    Box("txtAutomaticUpdate").SetText("Y");
    Form().Get<ui::Slider>("SliderRequestsAttempts").SetValue(1);
  }

  // Verifies the contact, then clicks Update; the time and memory it takes stay within the
  // guards.
  void VerifyWithinGuards() {
    const testing_support::PeakMemoryGrowth memory;
    const auto start = std::chrono::steady_clock::now();
    Click("cmdVerify");
    DriveUntilIdle();
    Click("cmdUpdate");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_LT(memory.Bytes(), std::size_t{256} << 20);
  }

  // The control gave up after asking each server once, with `message` as the failure's cause
  // in the message pane and `verdict` in the verdict pane, and ACT! and the panel hold the
  // contact's own City.
  void ExpectGivenUp(const std::string& message, std::string_view status_box,
                     std::string_view verdict) {
    EXPECT_EQ(hostile1_->Requests(), 1u);
    EXPECT_EQ(hostile2_->Requests(), 1u);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Pane(0).Text().rfind("ERROR:" + message + " .All Servers are not available", 0), 0u)
        << Pane(0).Text();
    EXPECT_EQ(Box("txtStatus", 0).Text(), status_box);
    EXPECT_EQ(Verdict(), verdict);
    EXPECT_EQ(Box("txtCF_City", 0).Text(), "Springfield");
    EXPECT_EQ(session_->ReadField(act::field::kCity), "Springfield");
  }

  std::optional<HostileServer> hostile1_;
  std::optional<HostileServer> hostile2_;
};

// 132 KB declaring one entity of 100,000 characters and using it 10,000 times in City: the
// failure and fail-over of an answer that cannot be parsed.
TEST_F(HostileAnswerTest, AnAnswerThatExpandsFailsAsUnparsable) {
  std::string city;
  for (int i = 0; i < 10'000; ++i) city += "&a;";
  ServeBoth({.bytes = HttpAnswer(Answer(
                 city, "<!DOCTYPE RecordSet [<!ENTITY a '" + std::string(100'000, 'x') + "'>]>"))});
  StartOnTheContact();

  VerifyWithinGuards();

  ExpectGivenUp("Response cannot be parsed.", "AE|", "XML Response ERROR");
}

// A server that announces 10^12 bytes and never ends its body: a transport failure that says
// why, shown as the others are.
TEST_F(HostileAnswerTest, AnEndlessAnswerFailsAsATransportFailure) {
  ServeBoth({.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\n", .endless = true});
  StartOnTheContact();

  VerifyWithinGuards();

  ExpectGivenUp("The answer is larger than the 1 MiB an answer may have.", "", "ADDRESS_ERROR");
  EXPECT_THAT(Pane(0).Text(), HasSubstr("The answer is larger than the 1 MiB an answer may have."));
  for (const HostileServer* server : {&*hostile1_, &*hostile2_}) {
    // The request stopped taking the body soon after the limit (the socket buffers hold more).
    EXPECT_LT(server->EndlessBytes(), std::size_t{64} << 20);
  }
}

// Values of 100 KB, far longer than ACT!'s fields hold, in an answer within its 1 MiB: City
// alone, or City and MsaDesc with seven more. The user is told why they are not written either
// way.
class LongAnsweredValuesTest : public HostileAnswerTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(LongAnsweredValuesTest, AreToldAsTheFieldsRefuseThem) {
  const std::string long_value(100'000, 'X');
  std::string more;
  if (GetParam()) {
    for (const char* element : {"Company", "CityAbbreviation", "CountyName", "TimeZone", "PmsaDesc",
                                "FullName", "LastName"}) {
      more += std::string("<") + element + ">" + long_value + "</" + element + ">";
    }
  }
  ServeBoth({.bytes = HttpAnswer(Answer(long_value, "", "30", more))});
  StartOnTheContact();
  Click("cmdVerify");
  DriveUntilIdle();
  EXPECT_THAT(boxes_.Prompts(),
              ::testing::ElementsAre(GetParam() ? HasSubstr(" characters, more than the 32765 a "
                                                            "status record holds. Nothing is "
                                                            "written to ACT!.")
                                                : HasSubstr("the field holds at most")));
  EXPECT_EQ(session_->ReadField(act::field::kCity), "Springfield");
  EXPECT_EQ(session_->ReadField(act::field::kUser10), "");
  EXPECT_LT(Box("txtStatus", 0).Text().size(), kLongestStatusRecord);
  EXPECT_FALSE(Locked());
  // The run has ended: none of its lines of a request under way stays.
  EXPECT_THAT(Pane(0).Text(), Not(HasSubstr("Verification requested...")));
  EXPECT_NE(Box("txtStatus", 0).Text(), "Ending Address check request...");
  if (GetParam()) {
    EXPECT_THAT(Pane(0).Text(), HasSubstr("a status record holds"));
  }
}

INSTANTIATE_TEST_SUITE_P(OneOrNine, LongAnsweredValuesTest, ::testing::Bool());

// ACT!'s My Record: Dana Smith-Jones of Elm Holdings in Decatur.
constexpr std::pair<std::string_view, std::string_view> kDecaturMyRecord[] = {
    {"Name", "Dana Smith-Jones"},
    {"Company", "Elm Holdings"},
    {"Address 1", "400 Elm St"},
    {"City", "Decatur"},
    {"State", "IL"},
    {"Zip", "62523"}};

// Both servers answer My Record with a City abbreviation of 100,000 characters, which no status
// record holds: the answer is refused after it arrived.
class RefusedMyRecordTest : public HostileAnswerTest {
 protected:
  RefusedMyRecordTest() {
    ServeBoth({.bytes = HttpAnswer(Answer(
                   "DECATUR", "", "30",
                   "<CityAbbreviation>" + std::string(100'000, 'D') + "</CityAbbreviation>"))});
  }
  void SetUp() override {
    HostileAnswerTest::SetUp();
    for (const auto& [name, value] : kDecaturMyRecord) WriteMyRecordKey({{name, value}});
  }
  // My Record's three files, each "<missing>" when it is.
  std::vector<std::string> MyRecordFiles() const {
    return {DataFile(kMyRecordFileName), DataFile(kMyRecordStatusFileName),
            DataFile(kMyRecordAnswerFileName)};
  }
  // ACT!'s My Record key holds what it held before.
  void ExpectKeyAsItWas() {
    for (const auto& [name, value] : kDecaturMyRecord) EXPECT_EQ(MyRecordKeyValue(name), value);
  }
  std::string AddressFrame() { return Form().Get<ui::Frame>("FrAddress", 0).Caption(); }
};

TEST_F(RefusedMyRecordTest, AtStartUpNoFileIsWrittenAndTheNextStartSendsAgain) {
  StartOnTheContact();
  DriveUntilIdle();
  EXPECT_THAT(boxes_.Prompts(), ElementsAre(HasSubstr("a status record holds")));
  EXPECT_THAT(MyRecordFiles(), Each("<missing>"));
  ExpectKeyAsItWas();
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "John A Smith");
  EXPECT_EQ(AddressFrame(), "Business Address");
  EXPECT_THAT(Pane(0).Text(), HasSubstr("a status record holds"));

  Restart();
  DriveUntilIdle();
  EXPECT_EQ(hostile1_->Requests(), 2u);
  EXPECT_THAT(MyRecordFiles(), Each("<missing>"));
}

TEST_F(RefusedMyRecordTest, SaveLeavesMyRecordAsItWasUnderEveryAddressType) {
  SlotTables slots;
  slots.contact[ContactBox::kName][kMyRecordSlot] = "Dana Smith-Jones";
  slots.contact[ContactBox::kAddress1][kMyRecordSlot] = "400 ELM ST";
  WriteMyRecordFiles(slots, {}, "AC|_|NC|_|P#|!|GC|5");
  const std::vector<std::string> files = MyRecordFiles();
  StartOnTheContact();  // My Record loaded from its files: nothing sent
  ASSERT_EQ(hostile1_->Requests(), 0u);

  const struct {
    std::int16_t type;
    const char* frame;
    const char* name;  // in the name box afterwards
  } looks[] = {{kBusinessSlot, "Business Address", "John A Smith"},
               {kPersonalSlot, "Personal Address", "John A Smith"},
               // My Record as Save sent it: built from ACT!'s key, cleaned for the request.
               {kMyRecordSlot, "My Address", "Dana Smith Jones"}};
  for (const auto& look : looks) {
    SCOPED_TRACE(look.frame);
    ChooseAddressType(look.type);
    Click("cmdSaveStatus");
    DriveUntilIdle();
    EXPECT_EQ(MyRecordFiles(), files);
    ExpectKeyAsItWas();
    EXPECT_EQ(AddressFrame(), look.frame);
    EXPECT_EQ(Box("txtCF_Name", 0).Text(), look.name);
    Click("cmdUpdate");
    EXPECT_EQ(MyRecordFiles(), files);
    ExpectKeyAsItWas();
  }
}

// My Record's files as the former version left them after a refused answer: the record and
// status files, and the refused answer saved as My Record's.
TEST_F(RefusedMyRecordTest, AStartWhoseSavedAnswerCannotBeShownSendsMyRecordAgain) {
  SlotTables slots;
  slots.contact[ContactBox::kName][kMyRecordSlot] = "John A Smith";
  WriteMyRecordFiles(slots, {}, "Ending Address check request...");
  WriteDataFile(kMyRecordAnswerFileName,
                Answer("DECATUR", "", "30",
                       "<CityAbbreviation>" + std::string(100'000, 'D') + "</CityAbbreviation>"));
  const std::vector<std::string> files = MyRecordFiles();

  StartOnTheContact();
  DriveUntilIdle();
  EXPECT_EQ(hostile1_->Requests(), 1u);  // My Record sent again, built from ACT!'s key
  EXPECT_THAT(boxes_.Prompts(), Each(HasSubstr("a status record holds")));
  EXPECT_EQ(MyRecordFiles(), files);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "John A Smith");
  EXPECT_EQ(AddressFrame(), "Business Address");
  ChooseAddressType(kMyRecordSlot);
  EXPECT_EQ(Box("txtCF_Name", 0).Text(), "Dana Smith-Jones");
}

// An answer writing the customer identifier so that its text never holds it whole.
struct EncodedIdentifier {
  const char* name;
  std::string answer;    // the whole HTTP answer
  std::string city;      // what ACT!'s City field holds afterwards
  bool refused = false;  // whether the control refuses the answer
};

void PrintTo(const EncodedIdentifier& c, std::ostream* out) { *out << c.name; }

class EncodedIdentifierTest : public HostileAnswerTest,
                              public ::testing::WithParamInterface<EncodedIdentifier> {
 protected:
  // Every text the panel shows, each after the name of its control: the report and the status
  // panes among them.
  std::vector<std::string> PanelTexts() {
    std::vector<std::string> texts;
    for (const auto& control : Form().Controls()) {
      const std::string name = control->Name() + ": ";
      if (const auto* box = dynamic_cast<const ui::TextBox*>(control.get())) {
        texts.push_back(name + box->Text());
      } else if (const auto* pane = dynamic_cast<const ui::RichTextBox*>(control.get())) {
        texts.push_back(name + pane->Text());
      } else if (const auto* label = dynamic_cast<const ui::Label*>(control.get())) {
        texts.push_back(name + label->Caption());
      }
    }
    return texts;
  }

  // The text of every file the control's environment holds (data and program folders) and of
  // every file under the test's folder (ACT!'s files...), and of an XML file also what an XML
  // reader reads from it.
  std::vector<std::string> Files() const {
    std::vector<std::string> texts;
    const auto add = [&texts](const std::string& path, const std::string& text) {
      texts.push_back(path + ": " + text);
      for (const std::string& read : ReadTexts(text)) texts.push_back(path + " read: " + read);
    };
    for (const std::string& path : environment_.files.FilePaths()) {
      add(path, environment_.files.ReadWholeFile(path).value_or(""));
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
      if (!entry.is_regular_file()) continue;
      add(entry.path().string(), files::ReadWholeFile(entry.path().string()).value_or(""));
    }
    return texts;
  }

  // What an XML reader that replaces entities by their texts reads from `text`: the text of each
  // element that holds no element and each attribute value (nothing when it is no document).
  static std::vector<std::string> ReadTexts(const std::string& text) {
    platform::xml::Document document;
    document.SetValidateOnParse(false);
    document.SetPreserveWhiteSpace(true);
    std::vector<std::string> texts;
    if (!document.LoadXml(text)) return texts;
    for (const auto& element : document.GetElementsByTagName("*")) {
      for (const auto& attribute : element.Attributes()) texts.push_back(attribute.Value());
      if (element.ChildElements().empty()) texts.push_back(element.Text());
    }
    return texts;
  }

  // Every text the test looks at holds no customer identifier.
  void ExpectTheIdentifierNowhere() {
    const auto without_identifier = Not(HasSubstr(kCustomerId));
    for (const act::FieldDefinition& field : act::StandardFields()) {
      EXPECT_THAT(session_->ReadField(field.number), without_identifier) << field.name;
    }
    for (const std::string& text : PanelTexts()) EXPECT_THAT(text, without_identifier);
    for (const std::string& prompt : boxes_.Prompts()) EXPECT_THAT(prompt, without_identifier);
    for (const std::string& file : Files()) EXPECT_THAT(file, without_identifier);
  }
};

TEST_P(EncodedIdentifierTest, TheIdentifierReachesNoFieldBoxReportOrFile) {
  ServeBoth({.bytes = GetParam().answer});
  StartOnTheContact();

  VerifyWithinGuards();

  EXPECT_EQ(session_->ReadField(act::field::kCity), GetParam().city);
  ExpectTheIdentifierNowhere();
  EXPECT_NE(DataFile("PellumarResponse.xml"), "<missing>");
}

// My Record's answer, sent at start-up from ACT!'s key, is saved as its own file too, unless it
// is refused; the response file holds every answer.
TEST_P(EncodedIdentifierTest, MyRecordsSavedAnswerHoldsItNeither) {
  ServeBoth({.bytes = GetParam().answer});
  WriteMyRecordKey({{"Name", "John A Smith"}});
  WriteMyRecordKey({{"Address 1", "100 Main St"}});
  WriteMyRecordKey({{"City", "Springfield"}});
  StartOnTheContact();
  DriveUntilIdle();

  ExpectTheIdentifierNowhere();
  EXPECT_NE(DataFile("PellumarResponse.xml"), "<missing>");
  EXPECT_EQ(DataFile("PellumarMyDataElements.xml") == "<missing>", GetParam().refused);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodedIdentifierTest,
    ::testing::Values(
        EncodedIdentifier{"CharacterReference", HttpAnswer(Answer("&#57;87654321")), "000000000"},
        EncodedIdentifier{"HexCharacterReferences", HttpAnswer(Answer("&#x39;8765&#x34;321")),
                          "000000000"},
        EncodedIdentifier{"ReferenceWithin", HttpAnswer(Answer("98765&#52;321")), "000000000"},
        EncodedIdentifier{"Entity",
                          HttpAnswer(Answer("&id;", "<!DOCTYPE RecordSet [<!ENTITY id '&#57;87654321'>]>")),
                          "000000000"},
        EncodedIdentifier{"PartOfAnEntity",
                          HttpAnswer(Answer("City 9876&rest;", "<!DOCTYPE RecordSet [<!ENTITY rest '54321'>]>")),
                          "City 000000000"},
        EncodedIdentifier{"CDataSection", HttpAnswer(Answer("98765<![CDATA[4321]]>")), "000000000"},
        EncodedIdentifier{"SplitByAComment", HttpAnswer(Answer("98765<!---->4321")), "000000000"},
        EncodedIdentifier{"SplitByAProcessingInstruction", HttpAnswer(Answer("98765<?pi?>4321")),
                          "000000000"},
        EncodedIdentifier{"InAnAttribute",
                          HttpAnswer(Answer("SPRINGFIELD", "", "30", "<Suite id='98765&#52;321'/>")),
                          "SPRINGFIELD"},
        // The delivery point code and its check digit, joined in the carrier route box.
        EncodedIdentifier{"SplitAcrossElements", HttpAnswer(Answer("SPRINGFIELD", "", "98765432")),
                          "SPRINGFIELD"},
        // Refusals show the service's words and the status text as written.
        EncodedIdentifier{"ErrorString",
                          HttpAnswer(Answer("SPRINGFIELD", "", "30",
                                            "<ErrorString>Customer &#57;87654321 unknown</ErrorString>")),
                          "Springfield", true},
        EncodedIdentifier{"ReasonPhrase", HttpAnswer(Answer("SPRINGFIELD"), "Bad &#57;87654321"),
                          "Springfield", true}),
    [](const ::testing::TestParamInfo<EncodedIdentifier>& test) { return test.param.name; });
// clang-format on

}  // namespace
}  // namespace pellumar::testing_control
