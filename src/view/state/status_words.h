#pragma once
// The status words and two-letter codes of the four kinds of verification, held in the eight
// fields of StatusWords for the verification prepared or classified last.

#include <string>
#include <string_view>

namespace pellumar {

// The word and two-letter code of each kind of verification, for the one classified last.
struct StatusWords {
  std::string mstrAddressVerdict;
  std::string mstrNameVerdict;
  std::string mstrPhoneVerdict;
  std::string mstrGeocodeVerdict;
  std::string mstrAddressCode;
  std::string mstrNameCode;
  std::string mstrPhoneCode;
  std::string mstrGeocodeCode;
};

enum class VerifyKind { kAddress, kName, kPhone, kGeocode };
enum class VerifyOutcome { kNotRequested, kError, kWarning, kCorrect };

struct StatusWord {
  std::string_view word;
  std::string_view code;
};

// The code of a verification that failed as a whole (an unusable answer); shown as "MAJOR ERROR".
inline constexpr std::string_view kFailedVerificationCode = "##";

// The word and code of `outcome` for `kind`, e.g. "NO_PHONE_REQUESTED" "P#".
constexpr StatusWord StatusWordOf(VerifyKind kind, VerifyOutcome outcome) {
  constexpr StatusWord kTable[4][4] = {
      {{"NO_ADDRESS_REQUESTED", "A#"},
       {"ADDRESS_ERROR", "AE"},
       {"ADDRESS_WARNING", "AW"},
       {"ADDRESS_CORRECT", "AC"}},
      {{"NO_NAME_REQUESTED", "N#"},
       {"NAME_ERROR", "NE"},
       {"NAME_WARNING", "NW"},
       {"NAME_CORRECT", "NC"}},
      {{"NO_PHONE_REQUESTED", "P#"},
       {"PHONE_ERROR", "PE"},
       {"PHONE_WARNING", "PW"},
       {"PHONE_CORRECT", "PC"}},
      {{"NO_GEOCODE_REQUESTED", "G#"},
       {"GEOCODE_ERROR", "GE"},
       {"GEOCODE_WARNING", "GW"},
       {"GEOCODE_CORRECT", "GC"}},
  };
  return kTable[static_cast<int>(kind)][static_cast<int>(outcome)];
}

// Sets the word and code fields of `kind` to those of `outcome`.
inline void SetStatusWord(StatusWords& words, VerifyKind kind, VerifyOutcome outcome) {
  const StatusWord status = StatusWordOf(kind, outcome);
  switch (kind) {
    case VerifyKind::kAddress:
      words.mstrAddressVerdict = status.word;
      words.mstrAddressCode = status.code;
      break;
    case VerifyKind::kName:
      words.mstrNameVerdict = status.word;
      words.mstrNameCode = status.code;
      break;
    case VerifyKind::kPhone:
      words.mstrPhoneVerdict = status.word;
      words.mstrPhoneCode = status.code;
      break;
    case VerifyKind::kGeocode:
      words.mstrGeocodeVerdict = status.word;
      words.mstrGeocodeCode = status.code;
      break;
  }
}

// True when the word field of `kind` holds the not-requested word.
inline bool IsNotRequested(const StatusWords& words, VerifyKind kind) {
  const std::string_view word = StatusWordOf(kind, VerifyOutcome::kNotRequested).word;
  switch (kind) {
    case VerifyKind::kAddress: return words.mstrAddressVerdict == word;
    case VerifyKind::kName: return words.mstrNameVerdict == word;
    case VerifyKind::kPhone: return words.mstrPhoneVerdict == word;
    case VerifyKind::kGeocode: return words.mstrGeocodeVerdict == word;
  }
  return false;
}

}  // namespace pellumar
