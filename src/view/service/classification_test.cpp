/*
 * Checks each classifier against a fixture slot with address, name and phone filled and all three
 * kinds ticked. Table-driven tests set the slot's codes in ResultTables, run one classifier and
 * compare the verdict and code in StatusWords with the message left in the tables. Cases preload
 * an old or kept message so that clearing, overwriting and keeping are told apart. Further tests
 * cover the not-requested gates, the order inside ClassifyResults, SetStatusWord itself and slots
 * outside the tables.
 */
#include "view/service/classification.h"

#include <gtest/gtest.h>

#include <string>

#include "view/state/status_words.h"

namespace pellumar {
namespace {

// Every test works on this one slot; the constructor puts a sentinel message in slots 0 and 2 to
// show that classification writes nowhere else.
constexpr int kSlot = kPersonalSlot;

// One row's expectation: the verdict word, its short code, and the message the classifier leaves
// in its table.
struct Expected {
  const char* word;
  const char* code;
  const char* message;
};

// A slot whose address was sent with all three kinds ticked; other slots hold sentinels.
class ClassificationTest : public ::testing::Test {
 protected:
  // Fills the four address boxes, the name box and the slot's phone so that each kind passes its
  // not-requested gate unless a test empties or unticks it.
  ClassificationTest() {
    boxes[ContactBox::kAddress1] = "100 MAIN ST";
    boxes[ContactBox::kCity] = "SPRINGFIELD";
    boxes[ContactBox::kState] = "IL";
    boxes[ContactBox::kZip] = "62701-";
    boxes[ContactBox::kName] = "John A Smith";
    results.mstrPhone[kSlot] = "217-555-0100";
    for (int other : {0, 2}) results.mstrAddressStatusString[other] = "other slot";
  }

  // VerifyPanel holds references, so a test that changes checks or boxes and calls Panel() again
  // classifies the new values.
  VerifyPanel Panel() const { return {checks, boxes}; }

  VerifyChecks checks{.chkAddressVerify = true, .chkNameVerify = true, .chkPhoneVerify = true};
  ContactBoxes boxes;
  ResultTables results;
  StatusWords words;
};

TEST_F(ClassificationTest, AddressWordFromStatusAndErrorCode) {
  struct Case {
    const char* status;
    const char* error;
    Expected expected;
  };
  const Case cases[] = {
      {"E", "", {"ADDRESS_ERROR", "AE", "Expired database."}},
      {"X", "C", {"ADDRESS_CORRECT", "AC", ""}},
      {"X", "N", {"ADDRESS_ERROR", "AE", "Address was not coded."}},
      {"X", "", {"ADDRESS_ERROR", "AE", "Address was not coded."}},
      {"S", "", {"ADDRESS_ERROR", "AE", "The address was standardized but not coded."}},
      {"5", "", {"ADDRESS_ERROR", "AE", ""}},
      {"6", "", {"ADDRESS_CORRECT", "AC", "Canadian Address."}},
      {"7", "", {"ADDRESS_ERROR", "AE", ""}},
      {"9", "", {"ADDRESS_CORRECT", "AC", "The address was fully coded."}},
      // Codes no rule names leave the word as the preparation set it (here empty).
      {"", "", {"", "", ""}},
      {"_", "", {"", "", ""}},
      {"x", "C", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("status '") + c.status + "' error '" + c.error + "'");
    // Reset per row because an unnamed code leaves the word as it was; without this the last rows
    // would see the "9" row's ADDRESS_CORRECT.
    words = {};
    results.mstrAddressStatusCode[kSlot] = c.status;
    results.mstrAddressErrorCode[kSlot] = c.error;
    // The old message shows the clear: for "5", "7" and unnamed codes the expected message is
    // empty, not this text.
    results.mstrAddressStatusString[kSlot] = "old message";
    ClassifyAddress(Panel(), kSlot, results, words);
    EXPECT_EQ(words.mstrAddressVerdict, c.expected.word);
    EXPECT_EQ(words.mstrAddressCode, c.expected.code);
    EXPECT_EQ(results.mstrAddressStatusString[kSlot], c.expected.message);
  }
  // After every row the sentinels in the other slots are still there.
  EXPECT_EQ(results.mstrAddressStatusString[0], "other slot");
  EXPECT_EQ(results.mstrAddressStatusString[2], "other slot");
}

TEST_F(ClassificationTest, AddressNotRequestedUncheckedOrAllFourBoxesEmpty) {
  results.mstrAddressStatusCode[kSlot] = "9";
  // Resets the word and reports whether verdict, code and message all say not requested; status
  // "9" would otherwise give ADDRESS_CORRECT.
  const auto not_requested = [this] {
    words = {};
    ClassifyAddress(Panel(), kSlot, results, words);
    return words.mstrAddressVerdict == "NO_ADDRESS_REQUESTED" && words.mstrAddressCode == "A#" &&
           results.mstrAddressStatusString[kSlot] == "Address verify not requested.";
  };
  checks.chkAddressVerify = false;
  EXPECT_TRUE(not_requested());
  checks.chkAddressVerify = true;
  boxes[ContactBox::kAddress1] = boxes[ContactBox::kCity] = boxes[ContactBox::kState] =
      boxes[ContactBox::kZip] = "";
  EXPECT_TRUE(not_requested());
  // One space in the state box makes the address requested, so status "9" classifies as correct
  // instead.
  boxes[ContactBox::kState] = " ";  // a blank is not empty
  EXPECT_FALSE(not_requested());
}

TEST_F(ClassificationTest, AddressNeverWarns) {
  // A grid of 12 status codes by 10 error codes; no pairing may give the warning code, as
  // ClassifyAddress has no warning branch.
  for (const char* status : {"", "_", "#", "5", "6", "7", "9", "A", "D", "E", "S", "X"}) {
    for (const char* error : {"", "_", "C", "M", "N", "R", "T", "U", "X", "Z"}) {
      results.mstrAddressStatusCode[kSlot] = status;
      results.mstrAddressErrorCode[kSlot] = error;
      // Words are not reset between pairs; only the absence of "AW" is checked.
      ClassifyAddress(Panel(), kSlot, results, words);
      EXPECT_NE(words.mstrAddressCode, "AW") << status << "/" << error;
    }
  }
}

TEST_F(ClassificationTest, GeocodeWordFromCodes) {
  struct Case {
    const char* address_status;
    const char* address_error;
    const char* status;
    const char* error;
    Expected expected;
    const char* status_after;
    // The geocode codes as the call leaves them, since ClassifyGeocode rewrites them for an empty
    // status or a Canadian address.
    const char* error_after;
  };
  constexpr const char* kNotFound =
      "Record Not Found - Unable to locate the Plus4 without the ZIP Code.";
  constexpr const char* kBadZip = "Bad ZIP Code - Invalid ZIP Code submitted.";
  // Most rows use address status "9" with no error, keeping the Canadian rule out; the row with
  // empty status expects the table rewritten to "#".
  const Case cases[] = {
      {"9", "", "9", "", {"GEOCODE_CORRECT", "GC", ""}, "9", ""},
      {"9", "", "7", "", {"GEOCODE_CORRECT", "GC", ""}, "7", ""},
      {"9", "", "5", "", {"GEOCODE_CORRECT", "GC", ""}, "5", ""},
      {"9", "", "A", "", {"GEOCODE_CORRECT", "GC", ""}, "A", ""},
      {"9", "", "X", "", {"GEOCODE_ERROR", "GE", ""}, "X", ""},
      {"9", "", "D", "", {"GEOCODE_WARNING", "GW", ""}, "D", ""},
      {"9", "", "#", "", {"GEOCODE_ERROR", "GE", ""}, "#", ""},
      {"9", "", "", "", {"GEOCODE_ERROR", "GE", ""}, "#", ""},
      // The error code overrides the status.
      {"9", "", "D", "Z", {"GEOCODE_ERROR", "GE", kBadZip}, "D", "Z"},
      {"X", "N", "9", "N", {"GEOCODE_ERROR", "GE", kNotFound}, "9", "N"},
      {"9", "", "9", "Q", {"GEOCODE_CORRECT", "GC", ""}, "9", "Q"},
      // A Canadian address: no other test.
      {"6", "", "X", "Z", {"NO_GEOCODE_REQUESTED", "G#", "Canadian ZIP code"}, "!", "_"},
      {"9", "C", "", "N", {"NO_GEOCODE_REQUESTED", "G#", "Canadian ZIP code"}, "!", "_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.address_status) + c.address_error + "/" + c.status + c.error);
    // The address word starts empty, which is not the not-requested word, so the geocode gate
    // stays open.
    words = {};
    results.mstrAddressStatusCode[kSlot] = c.address_status;
    results.mstrAddressErrorCode[kSlot] = c.address_error;
    results.mstrGeocodeStatusCode[kSlot] = c.status;
    results.mstrGeocodeErrorCode[kSlot] = c.error;
    // Preloaded so that the clear for non-Canadian rows shows as an empty expected message.
    results.mstrGeocodeErrorString[kSlot] = "old message";
    ClassifyGeocode(Panel(), kSlot, results, words);
    EXPECT_EQ(words.mstrGeocodeVerdict, c.expected.word);
    EXPECT_EQ(words.mstrGeocodeCode, c.expected.code);
    EXPECT_EQ(results.mstrGeocodeErrorString[kSlot], c.expected.message);
    EXPECT_EQ(results.mstrGeocodeStatusCode[kSlot], c.status_after);
    EXPECT_EQ(results.mstrGeocodeErrorCode[kSlot], c.error_after);
  }
}

TEST_F(ClassificationTest, GeocodeNotRequestedFollowsTheAddress) {
  // An empty status would be rewritten to "#" past the gate, so finding it still empty proves the
  // gate returned first.
  results.mstrGeocodeStatusCode[kSlot] = "";
  const auto not_requested = [this] {
    ClassifyGeocode(Panel(), kSlot, results, words);
    return words.mstrGeocodeVerdict == "NO_GEOCODE_REQUESTED" && words.mstrGeocodeCode == "G#" &&
           results.mstrGeocodeErrorString[kSlot] == "GeoCode verify not requested.";
  };
  // The address word is set directly, as if ClassifyAddress had found nothing to verify.
  words.mstrAddressVerdict = "NO_ADDRESS_REQUESTED";
  EXPECT_TRUE(not_requested());
  EXPECT_EQ(results.mstrGeocodeStatusCode[kSlot], "");  // untouched when not requested
  words.mstrAddressVerdict = "";
  checks.chkAddressVerify = false;
  EXPECT_TRUE(not_requested());
  checks.chkAddressVerify = true;
  // With both gates open the empty status gives GEOCODE_ERROR, so not_requested is false.
  EXPECT_FALSE(not_requested());
}

TEST_F(ClassificationTest, PhoneWordFromShownCodes) {
  struct Case {
    const char* status;
    const char* error;
    Expected expected;  // message: mstrPhoneErrorString
    // The expected mstrPhoneStatusCodeString, empty unless the status code is "#", "C", "U" or
    // "X".
    const char* status_message;
  };
  // Preloaded into mstrPhoneErrorString each row; it survives only when the error code is empty
  // and the status is neither "#" nor "X".
  constexpr const char* kKept = "kept from before";
  constexpr const char* kParsed = "Phone successfully parsed.";
  // Rows where status and error disagree show the status winning for "#", "C", "U" and "X"; status
  // "Q" names no rule, so error "A" keeps its warning.
  const Case cases[] = {
      {"", "S", {"PHONE_CORRECT", "PC", kParsed}, ""},
      {"", "", {"PHONE_CORRECT", "PC", kKept}, ""},
      {"", "A", {"PHONE_WARNING", "PW", kParsed}, ""},
      {"", "M", {"PHONE_WARNING", "PW", kParsed}, ""},
      {"", "B", {"PHONE_ERROR", "PE", kParsed}, ""},
      {"", "E", {"PHONE_ERROR", "PE", kParsed}, ""},
      {"", "P", {"PHONE_ERROR", "PE", kParsed}, ""},
      {"", "Z", {"PHONE_ERROR", "PE", kParsed}, ""},
      {"#", "S", {"PHONE_ERROR", "PE", ""}, "Empty phone number."},
      {"C",
       "B",
       {"PHONE_CORRECT", "PC", kParsed},
       "Corrected the area code by changing it according to the ZIP Code in the <Zip> tag of the "
       "submitted  record."},
      {"C",
       "",
       {"PHONE_CORRECT", "PC", kKept},
       "Corrected the area code by changing it according to the ZIP Code in the <Zip> tag of the "
       "submitted  record."},
      {"U",
       "M",
       {"PHONE_CORRECT", "PC", kParsed},
       "Updated area code. The new area code is located in <NewAreaCode>. This change was "
       "identified using area code/prefix data."},
      {"X", "A", {"PHONE_ERROR", "PE", ""}, "Bad phone number."},
      {"Q", "A", {"PHONE_WARNING", "PW", kParsed}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("status '") + c.status + "' error '" + c.error + "'");
    results.shown_phone.mstrPhoneStatusCode[kSlot] = c.status;
    results.shown_phone.mstrPhoneErrorCode[kSlot] = c.error;
    results.mstrPhoneErrorString[kSlot] = kKept;
    // Preloaded so each row shows mstrPhoneStatusCodeString is cleared before the status sets it.
    results.mstrPhoneStatusCodeString[kSlot] = "old";
    ClassifyPhone(Panel(), kSlot, results, words);
    EXPECT_EQ(words.mstrPhoneVerdict, c.expected.word);
    EXPECT_EQ(words.mstrPhoneCode, c.expected.code);
    EXPECT_EQ(results.mstrPhoneErrorString[kSlot], c.expected.message);
    EXPECT_EQ(results.mstrPhoneStatusCodeString[kSlot], c.status_message);
  }
}

TEST_F(ClassificationTest, PhoneNotRequestedWithoutPhoneOrUnchecked) {
  // Error "B" would make PHONE_ERROR if the phone were verified, so P# shows the gate returned
  // first.
  results.shown_phone.mstrPhoneErrorCode[kSlot] = "B";
  // Both the empty and the blank phone count as no phone.
  for (const char* phone : {"", "   "}) {
    results.mstrPhone[kSlot] = phone;
    ClassifyPhone(Panel(), kSlot, results, words);
    EXPECT_EQ(words.mstrPhoneCode, "P#") << "'" << phone << "'";
  }
  results.mstrPhone[kSlot] = "217-555-0100";
  checks.chkPhoneVerify = false;
  ClassifyPhone(Panel(), kSlot, results, words);
  EXPECT_EQ(words.mstrPhoneVerdict, "NO_PHONE_REQUESTED");
  EXPECT_EQ(words.mstrPhoneCode, "P#");
  EXPECT_EQ(results.mstrPhoneErrorString[kSlot], "Phone verify not requested.");
}

TEST_F(ClassificationTest, NameWordAndNameBox) {
  struct Case {
    const char* status;
    Expected expected;
    NameBoxMark mark;
  };
  constexpr const char* kParsed = "Name successfully parsed.";
  // Status codes "" and "_" name no rule and keep the correct word with the normal look; 0x4250FD
  // is kNameErrorColor, used as back colour for "#" and fore colour for "X".
  const Case cases[] = {
      {"", {"NAME_CORRECT", "NC", kParsed}, {false, 0x000000, std::nullopt}},
      {"_", {"NAME_CORRECT", "NC", kParsed}, {false, 0x000000, std::nullopt}},
      {"#", {"NAME_ERROR", "NE", "Empty name."}, {false, 0x000000, 0x4250FD}},
      {"V", {"NAME_WARNING", "NW", "Vulgar word found."}, {true, 0x0040C0, std::nullopt}},
      {"X", {"NAME_ERROR", "NE", "Unable to parse name."}, {true, 0x4250FD, std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("status '") + c.status + "'");
    results.mstrNameStatusCode[kSlot] = c.status;
    const NameBoxMark mark = ClassifyName(Panel(), kSlot, results, words);
    EXPECT_EQ(words.mstrNameVerdict, c.expected.word);
    EXPECT_EQ(words.mstrNameCode, c.expected.code);
    EXPECT_EQ(results.mstrNameErrorString[kSlot], c.expected.message);
    // Each optional is compared on its own, so a kept property (nullopt) differs from one set to
    // any value.
    EXPECT_EQ(mark.bold, c.mark.bold);
    EXPECT_EQ(mark.fore_color, c.mark.fore_color);
    EXPECT_EQ(mark.back_color, c.mark.back_color);
  }
}

TEST_F(ClassificationTest, NameNotRequestedLeavesTheNameBoxAlone) {
  // Status "X" would make the box bold and red, so an empty mark shows the gate returned first.
  results.mstrNameStatusCode[kSlot] = "X";
  for (const char* name : {"", "  "}) {
    boxes[ContactBox::kName] = name;
    const NameBoxMark mark = ClassifyName(Panel(), kSlot, results, words);
    EXPECT_EQ(words.mstrNameVerdict, "NO_NAME_REQUESTED");
    EXPECT_EQ(words.mstrNameCode, "N#");
    EXPECT_EQ(results.mstrNameErrorString[kSlot], "Name verify not requested.");
    // All three properties empty: the name box keeps its own look.
    EXPECT_FALSE(mark.bold || mark.fore_color || mark.back_color);
  }
  boxes[ContactBox::kName] = "John A Smith";
  checks.chkNameVerify = false;
  // Unticking with a name given also leaves the mark empty and the code N#.
  EXPECT_FALSE(ClassifyName(Panel(), kSlot, results, words).bold);
  EXPECT_EQ(words.mstrNameCode, "N#");
}

TEST_F(ClassificationTest, AllKindsInOrderGeocodeReadsTheNewAddressWord) {
  // The preparation left the address word empty; the empty boxes make it not requested, and the
  // geocode follows it.
  boxes[ContactBox::kAddress1] = boxes[ContactBox::kCity] = boxes[ContactBox::kState] =
      boxes[ContactBox::kZip] = "";
  // Codes that alone would give correct address and geocode and a name warning; the empty boxes
  // override the first two.
  results.mstrAddressStatusCode[kSlot] = "9";
  results.mstrGeocodeStatusCode[kSlot] = "9";
  results.mstrNameStatusCode[kSlot] = "V";
  const NameBoxMark mark = ClassifyResults(Panel(), kSlot, results, words);
  EXPECT_EQ(words.mstrAddressCode, "A#");
  EXPECT_EQ(words.mstrGeocodeCode, "G#");
  // The fixture's phone is given and its shown codes are empty, so the phone classifies as
  // correct.
  EXPECT_EQ(words.mstrPhoneCode, "PC");
  EXPECT_EQ(words.mstrNameCode, "NW");
  // The returned mark is the name's: "V" makes it bold.
  EXPECT_EQ(mark.bold, true);
}

// SetStatusWord writes both the verdict and the short code of one kind only; IsNotRequested reads
// that kind's word back.
TEST(StatusWords, SetAndTestEachKind) {
  StatusWords words;
  SetStatusWord(words, VerifyKind::kAddress, VerifyOutcome::kWarning);
  SetStatusWord(words, VerifyKind::kName, VerifyOutcome::kNotRequested);
  SetStatusWord(words, VerifyKind::kPhone, VerifyOutcome::kError);
  SetStatusWord(words, VerifyKind::kGeocode, VerifyOutcome::kCorrect);
  EXPECT_EQ(words.mstrAddressVerdict + words.mstrAddressCode, "ADDRESS_WARNINGAW");
  EXPECT_EQ(words.mstrNameVerdict + words.mstrNameCode, "NO_NAME_REQUESTEDN#");
  EXPECT_EQ(words.mstrPhoneVerdict + words.mstrPhoneCode, "PHONE_ERRORPE");
  EXPECT_EQ(words.mstrGeocodeVerdict + words.mstrGeocodeCode, "GEOCODE_CORRECTGC");
  EXPECT_TRUE(IsNotRequested(words, VerifyKind::kName));
  EXPECT_FALSE(IsNotRequested(words, VerifyKind::kAddress));
}

TEST_F(ClassificationTest, SlotOutsideTheTablesIsAnError) {
  // Slots 4 and -1 lie outside 0-3, where reaching the tables throws platform::text::RuntimeError.
  EXPECT_THROW(ClassifyResults(Panel(), 4, results, words), platform::text::RuntimeError);
  EXPECT_THROW(ClassifyResults(Panel(), -1, results, words), platform::text::RuntimeError);
}

}  // namespace
}  // namespace pellumar
