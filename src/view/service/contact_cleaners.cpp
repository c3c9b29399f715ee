#include "view/service/contact_cleaners.h"

#include "platform/text/strings.h"

namespace pellumar {
namespace {

using platform::text::Replace;

// Replaces every one of `characters` by `with`, in one pass; `with` holds none of them, so this
// is what replacing them one after the other would give.
std::string ReplaceEach(std::string_view text, std::string_view characters, std::string_view with) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (characters.find(c) == std::string_view::npos) {
      out += c;
    } else {
      out += with;
    }
  }
  return out;
}

}  // namespace

std::string CleanFieldText(std::string_view text) {
  std::string out = Replace(ReplaceEach(text, "!@#$%^", " "), "&", " and ");
  return ReplaceEach(out, "*_=(){}\\/|:;'<>?`~\"", " ");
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
  out = Replace(ReplaceEach(out, "!@#$%^&*_={}|:;'<>?`~\"", ""), "-", "");
  if (out.size() == 10) return out.substr(0, 3) + "-" + out.substr(3, 3) + "-" + out.substr(6);
  if (out.size() == 7) return out.substr(0, 3) + "-" + out.substr(3);
  return out;
}

}  // namespace pellumar
