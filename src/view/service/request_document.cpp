#include "view/service/request_document.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/text/strings.h"
#include "platform/xml/secret_mask.h"
#include "view/state/contact_box_table.h"
#include "view/state/customer_id.h"

namespace pellumar {
namespace {

using platform::text::IsBlank;

constexpr std::string_view kProlog = "<?xml version=\"1.0\"?>";

// One element of a request `Record`.
using Element = RequestElement;

// The element contact box `box` fills.
constexpr Element Of(ContactBox box) { return RowOf(box).request; }

// clang-format off
constexpr Element kAddressElements[] = {
    Of(ContactBox::kAddress1),
    {"AddressTypeString"},
    {"Suite", &ResultTables::mstrSuite},
    Of(ContactBox::kCity),
    {"CityAbbreviation"},
    Of(ContactBox::kCompany),
    Of(ContactBox::kState),
    Of(ContactBox::kZip),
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
    Of(ContactBox::kName),
    {"FirstName", &ResultTables::mstrFirstName},
    {"MiddleName", &ResultTables::mstrMiddleName},
    {"LastName", &ResultTables::mstrLastName},
    {"NamePrefix"}, {"NameSuffix"}, {"Gender"}, {"NameStatusCode"}, {"NameDatabaseDate"},
};
// clang-format on

// Appends `text` as element content: "&", "<" and ">" as entity references, a carriage return
// as a character reference (so it survives line-end normalisation), and the other control
// characters XML 1.0 cannot carry (all below the blank but tab and line feed) as blanks.
void AppendContent(std::string& out, std::string_view text) {
  while (!text.empty()) {
    const auto plain = std::find_if(text.begin(), text.end(), [](char c) {
      return c == '&' || c == '<' || c == '>' || static_cast<unsigned char>(c) < 0x20;
    });
    out.append(text.begin(), plain);
    if (plain == text.end()) return;
    switch (*plain) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      case '\t':
      case '\n': out += *plain; break;
      default: out += ' ';
    }
    text.remove_prefix(static_cast<std::size_t>(plain - text.begin()) + 1);
  }
}

// Writes the request on one line; every element has an opening and a closing tag.
class RequestWriter {
 public:
  RequestWriter(const ResultTables& results, int slot) : results_(results), slot_(slot) {
    text_.reserve(4096);  // a request with every group is some 3 KB
    text_.append(kProlog).append("<RecordSet>");
  }

  void OpenRecord() { text_ += "<Record>"; }
  void CloseRecord() { text_ += "</Record>"; }

  // An element holding `content`.
  void Add(std::string_view tag, std::string_view content) {
    text_.append(1, '<').append(tag).append(1, '>');
    AppendContent(text_, content);
    text_.append("</").append(tag).append(1, '>');
  }

  // An element holding its request table's text, or empty.
  void Add(const Element& element) {
    Add(element.tag, element.table ? std::string_view((results_.*element.table)[slot_]) : "");
  }

  void Add(std::span<const Element> elements) {
    for (const Element& element : elements) Add(element);
  }

  std::string Text() && {
    text_ += "</RecordSet>";
    return std::move(text_);
  }

 private:
  const ResultTables& results_;
  const int slot_;
  std::string text_;
};

}  // namespace

std::string BuildRequestXml(const VerifyChecks& checks, const ResultTables& results,
                            const ControlTexts& texts, int slot) {
  CheckedSlot(slot);
  const bool phone = checks.chkPhoneVerify && !IsBlank(results.mstrPhone[slot]);
  const bool name = checks.chkNameVerify && !IsBlank(results.mstrFullName[slot]);

  RequestWriter writer(results, slot);
  writer.Add("CustomerID", texts.mstrCustomerID);
  writer.OpenRecord();
  if (checks.chkAddressVerify) writer.Add(kAddressElements);
  writer.Add("CustRecNo", "");
  if (phone) {
    writer.Add("XMLPhone", "PhoneVerifyWithAddress");
    writer.Add(Of(ContactBox::kPhone));
    writer.Add(kPhoneResultElements);
    writer.Add("PhoneDatabaseDate", "");
  }
  if (name) writer.Add(kNameElements);
  writer.CloseRecord();
  if (phone) {
    writer.OpenRecord();
    writer.Add("XMLPhone", "PhoneVerifyWithNOAddress");
    writer.Add(Of(ContactBox::kZip));
    writer.Add(Of(ContactBox::kPhone));
    writer.Add(kPhoneResultElements);
    writer.CloseRecord();
  }
  return std::move(writer).Text();
}

std::string BuildPendingResponseXml(const ServerState& servers) {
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

std::string MaskedCopy(std::string_view document, std::string_view customer_id) {
  return platform::xml::MaskSecret(document, customer_id, kMaskedCustomerId);
}

}  // namespace pellumar
