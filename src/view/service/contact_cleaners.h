#pragma once
// The cleaners every reader of contact data uses: punctuation to blanks, the country
// normalisation and the standard phone form. Texts are ANSI byte strings.

#include <string>
#include <string_view>

namespace pellumar {

// The text with its punctuation replaced: "!", "@", "#", "$", "%", "^" become one blank each,
// "&" becomes " and ", then "*", "_", "=", "(", ")", "{", "}", "\", "/", "|", ":", ";", "'", "<",
// ">", "?", "`", "~" and the double quote become one blank each. Nothing is trimmed; letters,
// digits, "-", ".", ",", "+", "[" and "]" stay.
std::string CleanFieldText(std::string_view text);

// The country as the contact reading stores it: upper case, cleaned, every "." deleted; then
// "USA" and "UNITED STATES" become "US" and "CANADA" becomes "CA" (exact comparison, so a value
// with blanks around it is not recognised).
std::string NormalizeCountry(std::string_view country);

// The phone in its standard form: "[1]" deleted, separators turned into dashes, punctuation
// deleted, then all dashes removed; ten remaining characters are written 3-3-4, seven 3-4, any
// other count run together.
std::string NormalizePhone(std::string_view phone);

}  // namespace pellumar
