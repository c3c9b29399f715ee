#include "view/service/request_document.h"

#include <algorithm>
#include <span>

#include "platform/text/ansi.h"
#include "platform/text/strings.h"
#include "platform/xml/document.h"

namespace pellumar {
namespace {

using platform::xml::Document;
using platform::xml::Node;

constexpr std::string_view kProlog = "<?xml version=\"1.0\"?>";

// One element of a request `Record`: its tag and the request table it carries, or none for an
// element sent empty.
struct Element {
  std::string_view tag;
  TextSlots ResultTables::*table = nullptr;
};

constexpr Element kAddressElements[] = {
    {"Address", &ResultTables::mstrRequestAddress},
    {"AddressTypeString"},
    {"Suite", &ResultTables::mstrSuite},
    {"City", &ResultTables::mstrCity},
    {"CityAbbreviation"},
    {"Company", &ResultTables::mstrCompany},
    {"State", &ResultTables::mstrState},
    {"Zip", &ResultTables::mstrZip},
    {"Plus4", &ResultTables::mstrPlus4},
    {"CarrierRoute"}, {"DeliveryPointCode"}, {"DeliveryPointCheckDigit"},
    {"CongressionalDistrict"}, {"CountyFips"}, {"CountyName"}, {"TimeZone"}, {"TimeZoneCode"},
    {"AreaCodeOfZip"}, {"Msa"}, {"Pmsa"}, {"MsaDesc"}, {"PmsaDesc"}, {"AddressTypeCode"},
    {"Urbanization", &ResultTables::mstrUrbanization},
    {"Lacs"}, {"PrivateMailBox"}, {"ParsedAddressRange"}, {"ParsedPreDirection"},
    {"ParsedStreetName"}, {"ParsedSuffix"}, {"ParsedPostDirection"}, {"ParsedSuiteName"},
    {"ParsedSuiteRange"}, {"ParsedGarbage"}, {"AddressErrorCode"}, {"AddressStatusCode"},
    {"AddressErrorString"}, {"AddressDatabaseDate"}, {"AddressBuilderNumber"}, {"Latitude"},
    {"Longitude"}, {"CensusTract"}, {"CensusBlock"}, {"GeocodeErrorCode"},
    {"GeocodeStatusCode"}, {"GeocodeDatabaseDate"},
};

// The phone values the service fills in, sent empty in both records.
constexpr Element kPhoneResultElements[] = {
    {"PhoneAreaCode"}, {"PhonePrefix"}, {"PhoneSuffix"}, {"PhoneExtension"},
    {"PhoneDistance"}, {"PhoneNewAreaCode"}, {"PhoneErrorCode"}, {"PhoneStatusCode"},
    {"PhoneTimeZone"}, {"PhoneTimeZoneCode"}, {"PhoneCountyName"}, {"PhoneCountyFips"},
    {"PhoneLatitude"}, {"PhoneLongitude"}, {"PhoneMsa"}, {"PhoneCity"}, {"PhonePmsa"},
    {"PhoneState"}, {"PhoneCountry"},
};

constexpr Element kNameElements[] = {
    {"FullName", &ResultTables::mstrFullName},
    {"FirstName", &ResultTables::mstrFirstName},
    {"MiddleName", &ResultTables::mstrMiddleName},
    {"LastName", &ResultTables::mstrLastName},
    {"NamePrefix"}, {"NameSuffix"}, {"Gender"}, {"NameStatusCode"}, {"NameDatabaseDate"},
};

// The text with the control characters XML 1.0 cannot carry (all below the blank but tab, line
// feed and carriage return) replaced by blanks.
std::string XmlSafe(std::string text) {
  std::replace_if(
      text.begin(), text.end(),
      [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
      },
      ' ');
  return text;
}

// Builds the request in a DOM, which escapes every content.
class RequestWriter {
 public:
  RequestWriter(const ResultTables& results, int slot)
      : results_(results), slot_(slot), root_(doc_.CreateElement("RecordSet")) {
    doc_.AsNode().AppendChild(root_);
  }

  Node Root() const { return root_; }

  // A new, empty `Record` at the end of the `RecordSet`.
  Node AddRecord() { return root_.AppendChild(doc_.CreateElement("Record")); }

  // A child element of `parent` holding `text`; the text child, even empty, keeps the element's
  // closing tag.
  void Add(Node parent, std::string_view tag, std::string_view text) {
    Node element = parent.AppendChild(doc_.CreateElement(tag));
    element.AppendChild(doc_.CreateTextNode(XmlSafe(std::string(text))));
  }

  void Add(Node parent, std::span<const Element> elements) {
    for (const Element& element : elements) {
      Add(parent, element.tag,
          element.table ? std::string_view((results_.*element.table)[slot_]) : "");
    }
  }

  // The prolog and the document, on one line.
  std::string Text() const {
    std::string text = std::string(kProlog) + platform::text::Utf8ToAnsi(doc_.Xml());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

 private:
  const ResultTables& results_;
  const int slot_;
  Document doc_;
  Node root_;
};

bool IsBlank(std::string_view text) { return platform::text::Trim(text).empty(); }

}  // namespace

std::string BuildRequestXml(const VerifyChecks& checks, const ResultTables& results,
                            const ControlTexts& texts, int slot) {
  CheckedSlot(slot);
  const bool phone = checks.chkPhoneVerify && !IsBlank(results.mstrPhone[slot]);
  const bool name = checks.chkNameVerify && !IsBlank(results.mstrFullName[slot]);

  RequestWriter writer(results, slot);
  writer.Add(writer.Root(), "CustomerID", texts.mstrCustomerID);
  const Node record = writer.AddRecord();
  if (checks.chkAddressVerify) writer.Add(record, kAddressElements);
  writer.Add(record, "CustRecNo", "");
  if (phone) {
    writer.Add(record, "XMLPhone", "PhoneVerifyWithAddress");
    writer.Add(record, "Phone", results.mstrPhone[slot]);
    writer.Add(record, kPhoneResultElements);
    writer.Add(record, "PhoneDatabaseDate", "");
  }
  if (name) writer.Add(record, kNameElements);
  if (phone) {
    const Node without_address = writer.AddRecord();
    writer.Add(without_address, "XMLPhone", "PhoneVerifyWithNOAddress");
    writer.Add(without_address, "Zip", results.mstrZip[slot]);
    writer.Add(without_address, "Phone", results.mstrPhone[slot]);
    writer.Add(without_address, kPhoneResultElements);
  }
  return writer.Text();
}

std::string BuildPendingResponseXml(const Servers& servers) {
  std::string_view requested;
  if (servers.mblnServer1Requested) {
    requested = "Server1ResponseRequested";
  } else if (servers.mblnServer2Requested) {
    requested = "Server2ResponseRequested";
  }
  std::string text(kProlog);
  text.append("<RecordSet><CustomerID>00000000</CustomerID><Record>")
      .append(requested)
      .append("</Record></RecordSet>");
  return text;
}

std::string MaskCustomerId(std::string_view text, std::string_view customer_id) {
  return platform::text::Replace(text, customer_id, "000000000");
}

}  // namespace pellumar
