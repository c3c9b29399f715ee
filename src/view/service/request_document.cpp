/*
 * Builds the request document for one slot as a single line of XML. A RequestWriter opens the
 * prolog and RecordSet, then appends the customer identifier and one or two Records assembled from
 * constant element lists. Each list entry names a tag and, where a value is sent, a pointer to the
 * ResultTables member whose text for the slot fills it; entries without a table go out empty, and
 * contact box entries come from RowOf. A compile-time check makes sure the full record's lists
 * cover every contact row that has a request element. The file also builds the placeholder answer
 * and the masked copy of a document.
 */
#include "view/service/request_document.h"

#include <initializer_list>
#include <span>
#include <utility>

#include "platform/text/strings.h"
#include "platform/xml/escape.h"
#include "platform/xml/secret_mask.h"
#include "view/state/contact_box_table.h"
#include "view/state/customer_id.h"

namespace pellumar {
namespace {

using platform::text::IsBlank;

// Both the request and the placeholder answer start with this prolog.
constexpr std::string_view kProlog = "<?xml version=\"1.0\"?>";

// One element of a request `Record`.
using Element = RequestElement;

// The element contact box `box` fills.
constexpr Element Of(ContactBox box) { return RowOf(box).request; }

// Whether one of `lists` sends contact row `row`'s element.
constexpr bool Sends(std::initializer_list<std::span<const Element>> lists,
                     const ContactBoxRow& row) {
  // A row counts as sent only when both its tag and its table member match the same entry, so a
  // tag that reappears with another table does not count.
  for (const std::span<const Element> list : lists) {
    for (const Element& element : list) {
      if (element.tag == row.request.tag && element.table == row.request.table) return true;
    }
  }
  return false;
}

// Whether `lists` send every contact row that has a request element.
constexpr bool SendsEveryContactRow(std::initializer_list<std::span<const Element>> lists) {
  for (const ContactBoxRow& row : kContactBoxes) {
    // Rows with an empty request tag send nothing and are skipped.
    if (!row.request.tag.empty() && !Sends(lists, row)) return false;
  }
  return true;
}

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

// The phone as the first record asks for it, and as the second asks for it without the address.
constexpr Element kPhoneElements[] = {Of(ContactBox::kPhone)};
// The second record takes only Zip and Phone from the contact, in that order, and then the same
// phone results as the first record.
constexpr Element kPhoneOnlyElements[] = {Of(ContactBox::kZip), Of(ContactBox::kPhone)};

// The full name comes from its contact box, and the split names from their own tables. The
// remaining name tags go out empty.
constexpr Element kNameElements[] = {
    Of(ContactBox::kName),
    {"FirstName", &ResultTables::mstrFirstName},
    {"MiddleName", &ResultTables::mstrMiddleName},
    {"LastName", &ResultTables::mstrLastName},
    {"NamePrefix"}, {"NameSuffix"}, {"Gender"}, {"NameStatusCode"}, {"NameDatabaseDate"},
};
// clang-format on

// Writes the request on one line; every element has an opening and a closing tag.
class RequestWriter {
 public:
  // Results are held by reference, so they must outlive the writer. Every Add reads the same slot.
  RequestWriter(const ResultTables& results, int slot) : results_(results), slot_(slot) {
    text_.reserve(4096);  // a request with every group is some 3 KB
    text_.append(kProlog).append("<RecordSet>");
  }

  void OpenRecord() { text_ += "<Record>"; }
  void CloseRecord() { text_ += "</Record>"; }

  // An element holding `content`.
  void Add(std::string_view tag, std::string_view content) {
    // Tag names are appended raw. Only the content goes through AppendXmlContent, which escapes
    // markup and turns control characters XML cannot carry into blanks.
    text_.append(1, '<').append(tag).append(1, '>');
    platform::xml::AppendXmlContent(text_, content);
    text_.append("</").append(tag).append(1, '>');
  }

  // An element holding its request table's text, or empty.
  void Add(const Element& element) {
    // A null table sends the element empty for the service to fill. For example, Suite reads
    // mstrSuite[slot_].
    Add(element.tag, element.table ? std::string_view((results_.*element.table)[slot_]) : "");
  }

  void Add(std::span<const Element> elements) {
    for (const Element& element : elements) Add(element);
  }

  // This is rvalue-qualified because closing RecordSet and moving text_ out ends the writer;
  // callers use std::move(writer).Text().
  std::string Text() && {
    text_ += "</RecordSet>";
    return std::move(text_);
  }

 private:
  const ResultTables& results_;
  const int slot_;
  std::string text_;
};

// Evaluated at compile time over kContactBoxes. Adding a contact row that has a request tag but no
// entry in these lists stops the build.
static_assert(SendsEveryContactRow({kAddressElements, kPhoneElements, kNameElements}),
              "the full record sends every contact box that has a request element");

}  // namespace

std::string BuildRequestXml(const VerifyChecks& checks, const ResultTables& results,
                            const ControlTexts& texts, int slot) {
  // The slot is checked before any table is indexed with it.
  CheckedSlot(slot);
  // A blank phone or name drops its group even when its box is ticked. A blank phone also drops
  // the whole second record.
  const bool phone = checks.chkPhoneVerify && !IsBlank(results.mstrPhone[slot]);
  const bool name = checks.chkNameVerify && !IsBlank(results.mstrFullName[slot]);

  RequestWriter writer(results, slot);
  writer.Add("CustomerID", texts.mstrCustomerID);
  writer.OpenRecord();
  if (checks.chkAddressVerify) writer.Add(kAddressElements);
  // CustRecNo goes out in every first record, including one with no check ticked.
  writer.Add("CustRecNo", "");
  if (phone) {
    // XMLPhone's value tells the service which phone verification each record asks for: with the
    // address here, without it in the second record.
    writer.Add("XMLPhone", "PhoneVerifyWithAddress");
    writer.Add(kPhoneElements);
    writer.Add(kPhoneResultElements);
    writer.Add("PhoneDatabaseDate", "");
  }
  if (name) writer.Add(kNameElements);
  writer.CloseRecord();
  if (phone) {
    writer.OpenRecord();
    writer.Add("XMLPhone", "PhoneVerifyWithNOAddress");
    writer.Add(kPhoneOnlyElements);
    writer.Add(kPhoneResultElements);
    writer.CloseRecord();
  }
  return std::move(writer).Text();
}

std::string BuildPendingResponseXml(const ServerState& servers) {
  std::string_view requested;
  // Server 1 wins when both flags are set. With neither flag set, the Record stays empty.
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
