#include "platform/http/response_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <optional>

#include "platform/text/ansi.h"
#include "platform/text/strings.h"

namespace platform::http {
namespace {

using text::EqualsIgnoringCase;
using text::TrimWhitespace;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A value written as a token or between quotes: the text up to the closing quote, or up to a
// blank or ";" when unquoted.
std::string_view QuotedOrToken(std::string_view s) {
  if (!s.empty() && (s.front() == '"' || s.front() == '\'')) {
    const char quote = s.front();
    s.remove_prefix(1);
    const auto end = s.find(quote);
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end);
  }
  const auto end = s.find_first_of(" \t;");
  return s.substr(0, end);
}

// The charset parameter of a Content-Type value such as `text/xml; charset="utf-8"`.
std::optional<std::string_view> CharsetOfContentType(std::string_view content_type) {
  for (auto pos = content_type.find(';'); pos != std::string_view::npos;
       pos = content_type.find(';', pos + 1)) {
    std::string_view parameter = TrimWhitespace(content_type.substr(pos + 1));
    const auto equals = parameter.find('=');
    if (equals == std::string_view::npos) continue;
    if (!EqualsIgnoringCase(TrimWhitespace(parameter.substr(0, equals)), "charset")) continue;
    const std::string_view value = QuotedOrToken(TrimWhitespace(parameter.substr(equals + 1)));
    if (!value.empty()) return value;
  }
  return std::nullopt;
}

// The encoding pseudo-attribute of an XML declaration at the very start of the body.
std::optional<std::string_view> EncodingOfXmlDeclaration(std::string_view body) {
  if (!body.starts_with("<?xml")) return std::nullopt;
  const std::string_view declaration = body.substr(0, body.find("?>"));
  auto pos = declaration.find("encoding");
  if (pos == std::string_view::npos) return std::nullopt;
  std::string_view rest = TrimWhitespace(declaration.substr(pos + 8));
  if (rest.empty() || rest.front() != '=') return std::nullopt;
  const std::string_view value = QuotedOrToken(TrimWhitespace(rest.substr(1)));
  if (value.empty()) return std::nullopt;
  return value;
}

class Converter {
 public:
  explicit Converter(const std::string& charset) : handle_(iconv_open("UTF-8", charset.c_str())) {}
  ~Converter() {
    if (valid()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // The body in UTF-8; each byte the character set does not allow becomes "?".
  std::string ToUtf8(std::string_view body) {
    std::string out(body.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(body.data());
    std::size_t in_left = body.size();
    std::size_t used = 0;
    while (in_left > 0) {
      char* out_ptr = out.data() + used;
      std::size_t out_left = out.size() - used;
      const std::size_t result = iconv(handle_, &in, &in_left, &out_ptr, &out_left);
      used = out.size() - out_left;
      if (result != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
      } else {
        // An invalid or incomplete sequence: one "?" for its first byte, then go on after it.
        if (out.size() - used < 1) out.resize(out.size() * 2);
        out[used++] = '?';
        ++in;
        --in_left;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    out.resize(used);
    return out;
  }

 private:
  iconv_t handle_;
};

}  // namespace

std::string DecodeResponseText(std::string_view content_type, std::string_view body) {
  // A byte-order mark says UTF-8, whatever the header or the declaration names.
  if (body.starts_with(kUtf8Bom)) return text::Utf8ToAnsi(body.substr(kUtf8Bom.size()));
  std::optional<std::string_view> charset = CharsetOfContentType(content_type);
  if (!charset) charset = EncodingOfXmlDeclaration(body);
  if (charset &&
      (EqualsIgnoringCase(*charset, "windows-1252") || EqualsIgnoringCase(*charset, "cp1252"))) {
    return std::string(body);
  }
  if (charset && !EqualsIgnoringCase(*charset, "utf-8") && !EqualsIgnoringCase(*charset, "utf8")) {
    Converter converter{std::string(*charset)};
    if (converter.valid()) return text::Utf8ToAnsi(converter.ToUtf8(body));
  }
  return text::Utf8ToAnsi(body);
}

}  // namespace platform::http
