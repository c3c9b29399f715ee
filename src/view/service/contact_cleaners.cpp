#include "view/service/contact_cleaners.h"

#include "platform/text/strings.h"

namespace pellumar {
namespace {

using platform::text::Replace;

// Replaces every one of `characters`, one character after the other, by `with`.
std::string ReplaceEach(std::string text, std::string_view characters, std::string_view with) {
  for (const char& c : characters) text = Replace(text, std::string_view(&c, 1), with);
  return text;
}

}  // namespace

std::string CleanFieldText(std::string_view text) {
  std::string out = Replace(ReplaceEach(std::string(text), "!@#$%^", " "), "&", " and ");
  return ReplaceEach(std::move(out), "*_=(){}\\/|:;'<>?`~\"", " ");
}

std::string NormalizeCountry(std::string_view country) {
  const std::string out = Replace(CleanFieldText(platform::text::UCase(country)), ".", "");
  if (out == "USA" || out == "UNITED STATES") return "US";
  if (out == "CANADA") return "CA";
  return out;
}

std::string NormalizePhone(std::string_view phone) {
  std::string out = ReplaceEach(Replace(phone, "[1]", ""), "./\\", "-");
  out = ReplaceEach(Replace(out, "(", ""), ") ", "-");
  out = Replace(Replace(out, "-+", ""), "+-", "");
  out = Replace(ReplaceEach(std::move(out), "!@#$%^&*_={}|:;'<>?`~\"", ""), "-", "");
  if (out.size() == 10) return out.substr(0, 3) + "-" + out.substr(3, 3) + "-" + out.substr(6);
  if (out.size() == 7) return out.substr(0, 3) + "-" + out.substr(3);
  return out;
}

}  // namespace pellumar
