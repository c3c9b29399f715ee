#include "verification-server/request_log.h"

#include <cstddef>
#include <cstdint>

#include "platform/text/strings.h"
#include "platform/text/utf8.h"
#include "platform/xml/secret_mask.h"

namespace verification_server {
namespace {

using platform::text::Replace;

constexpr std::string_view kElementName = "CustomerID";

// How a body in UTF-16 or UTF-32 writes its characters: the size of a unit and its byte order,
// and how many bytes of byte-order mark come first.
struct WideEncoding {
  std::size_t unit;
  bool big_endian;
  std::size_t mark;
};

// The wide encoding of `body`, by its byte-order mark or by its first character "<".
std::optional<WideEncoding> WideEncodingOf(std::string_view body) {
  using namespace std::string_view_literals;
  if (body.starts_with("\xFF\xFE\0\0"sv)) return WideEncoding{4, false, 4};
  if (body.starts_with("\0\0\xFE\xFF"sv)) return WideEncoding{4, true, 4};
  if (body.starts_with("<\0\0\0"sv)) return WideEncoding{4, false, 0};
  if (body.starts_with("\0\0\0<"sv)) return WideEncoding{4, true, 0};
  if (body.starts_with("\xFF\xFE"sv)) return WideEncoding{2, false, 2};
  if (body.starts_with("\xFE\xFF"sv)) return WideEncoding{2, true, 2};
  if (body.starts_with("<\0"sv)) return WideEncoding{2, false, 0};
  if (body.starts_with("\0<"sv)) return WideEncoding{2, true, 0};
  return std::nullopt;
}

// The unit of `encoding` at `at`.
char32_t UnitAt(std::string_view body, std::size_t at, const WideEncoding& encoding) {
  char32_t unit = 0;
  for (std::size_t k = 0; k < encoding.unit; ++k) {
    const std::size_t byte = encoding.big_endian ? k : encoding.unit - 1 - k;
    unit = unit << 8 | static_cast<unsigned char>(body[at + byte]);
  }
  return unit;
}

// The body as text: UTF-16 and UTF-32 in UTF-8 (what cannot be read as U+FFFD), else as it is.
std::string TextOf(std::string_view body) {
  const std::optional<WideEncoding> encoding = WideEncodingOf(body);
  if (!encoding) return std::string(body);
  std::string text;
  std::size_t at = encoding->mark;
  for (; at + encoding->unit <= body.size(); at += encoding->unit) {
    char32_t character = UnitAt(body, at, *encoding);
    const std::size_t next = at + encoding->unit;
    if (encoding->unit == 2 && character >= 0xD800 && character < 0xDC00 &&
        next + 2 <= body.size()) {
      const char32_t low = UnitAt(body, next, *encoding);
      if (low >= 0xDC00 && low < 0xE000) {
        character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
        at = next;
      }
    }
    text += platform::text::EncodeUtf8(character).View();  // a lone surrogate: U+FFFD
  }
  if (at < body.size())
    text += platform::text::EncodeUtf8(platform::text::kReplacementCharacter).View();
  return text;
}

// The target with `customer_id` masked in its path and every value of its query masked.
std::string MaskedTarget(std::string_view target, std::string_view customer_id) {
  const std::size_t query = target.find('?');
  std::string masked = Replace(target.substr(0, query), customer_id, kMaskedIdentifier);
  if (query == std::string_view::npos) return masked;
  masked += '?';
  std::string_view rest = target.substr(query + 1);
  while (true) {
    const std::size_t separator = rest.find_first_of("&;");
    const std::string_view pair = rest.substr(0, separator);
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos) {
      masked += Replace(pair.substr(0, equals + 1), customer_id, kMaskedIdentifier);
      if (equals + 1 < pair.size()) masked += kMaskedIdentifier;
    } else if (!pair.empty()) {
      masked += kMaskedIdentifier;
    }
    if (separator == std::string_view::npos) return masked;
    masked += rest[separator];
    rest.remove_prefix(separator + 1);
  }
}

bool EndsName(char c) {
  return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the end tag of the element `name` starts at or after `from` (its name compared without
// regard to case), else the end of the text.
std::size_t EndTagOf(std::string_view text, std::string_view name, std::size_t from) {
  for (std::size_t at = text.find("</", from); at != std::string_view::npos;
       at = text.find("</", at + 2)) {
    const std::size_t name_end = at + 2 + name.size();
    if (platform::text::EqualsIgnoringCase(text.substr(at + 2, name.size()), name) &&
        (name_end == text.size() || EndsName(text[name_end]))) {
      return at;
    }
  }
  return text.size();
}

// `text` with the content of every element named CustomerID, whatever its prefix and the case
// of its letters, written as kMaskedIdentifier up to its end tag (or the end of the text).
std::string MaskCustomerIdElements(std::string text) {
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    std::size_t name_end = at + 1;
    while (name_end < text.size() && !EndsName(text[name_end])) ++name_end;
    const std::string_view name(text.data() + at + 1, name_end - at - 1);
    const std::size_t colon = name.rfind(':');
    const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
    if (!platform::text::EqualsIgnoringCase(local, kElementName)) continue;
    const std::size_t tag_end = text.find('>', name_end);
    if (tag_end == std::string::npos || text[tag_end - 1] == '/') continue;
    const std::string element(name);
    const std::size_t content = tag_end + 1;
    text.replace(content, EndTagOf(text, element, content) - content, kMaskedIdentifier);
    at = content;
  }
  return text;
}

}  // namespace

std::string RequestLogEntry(const HttpRequest& request, std::string_view customer_id) {
  return Replace(request.method, customer_id, kMaskedIdentifier) + " " +
         MaskedTarget(request.target, customer_id) + "\n" +
         MaskCustomerIdElements(
             platform::xml::MaskSecret(TextOf(request.body), customer_id, kMaskedIdentifier));
}

}  // namespace verification_server
