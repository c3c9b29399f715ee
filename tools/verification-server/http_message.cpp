#include "verification-server/http_message.h"

#include <charconv>

#include "platform/text/strings.h"

namespace verification_server {
namespace {

using platform::text::EqualsIgnoringCase;

// HTTP's optional white space (blanks and tabs) only: a stray CR or LF stays in the value.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Calls `visit` with each element, trimmed, of every `name` header's comma-separated list, until
// it answers false; false when it did.
template <typename Visit>
bool ForEachListElement(const HttpRequest& request, std::string_view name, Visit visit) {
  for (const auto& [header, value] : request.headers) {
    if (!EqualsIgnoringCase(header, name)) continue;
    std::string_view rest = value;
    for (;;) {
      const auto comma = rest.find(',');
      if (!visit(TrimBlanks(rest.substr(0, comma)))) return false;
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  return true;
}

std::string_view TakeHeadLine(std::string_view& head) {
  const auto end = head.find("\r\n");
  const std::string_view line = head.substr(0, end);
  head = end == std::string_view::npos ? std::string_view{} : head.substr(end + 2);
  return line;
}

// HTTP-version: "HTTP/" DIGIT "." DIGIT, of major version 1.
bool IsHttp1Version(std::string_view version) {
  return version.size() == 8 && version.starts_with("HTTP/1.") && version[7] >= '0' &&
         version[7] <= '9';
}

// Reads the request line and the header lines into `request`; false when one is malformed.
bool ParseLines(std::string_view head, HttpRequest& request, std::string_view& version) {
  const std::string_view request_line = TakeHeadLine(head);
  const auto first_blank = request_line.find(' ');
  const auto second_blank = request_line.find(' ', first_blank + 1);
  if (first_blank == std::string_view::npos || second_blank == std::string_view::npos) {
    return false;
  }
  request.method = request_line.substr(0, first_blank);
  request.target = request_line.substr(first_blank + 1, second_blank - first_blank - 1);
  version = request_line.substr(second_blank + 1);
  if (request.method.empty() || request.target.empty() || !IsHttp1Version(version)) {
    return false;
  }
  while (!head.empty()) {
    const std::string_view line = TakeHeadLine(head);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    // White space in a name is a folded line or a blank before the colon: either could make
    // another reader see another header.
    const std::string_view name = line.substr(0, colon);
    if (name.empty() || name.find_first_of(" \t") != std::string_view::npos) return false;
    request.headers.emplace_back(name, TrimBlanks(line.substr(colon + 1)));
  }
  return true;
}

// The body's length from the Content-Length fields (0 without one), or the refusal they earn.
std::optional<Refusal> ParseBodyLength(const HttpRequest& request, std::size_t& length) {
  std::optional<std::size_t> found;
  std::optional<Refusal> refusal;
  ForEachListElement(request, "Content-Length", [&](std::string_view element) {
    std::size_t value = 0;
    const auto [end, error] =
        std::from_chars(element.data(), element.data() + element.size(), value);
    if (error == std::errc::result_out_of_range) {
      refusal = kTooLarge;
    } else if (error != std::errc() || end != element.data() + element.size() ||
               (found && *found != value)) {
      refusal = kBadRequest;
    }
    found = value;
    return !refusal;
  });
  length = found.value_or(0);
  return refusal;
}

}  // namespace

const std::string* HttpRequest::Header(std::string_view name) const {
  for (const auto& [header, value] : headers) {
    if (EqualsIgnoringCase(header, name)) return &value;
  }
  return nullptr;
}

HttpAnswer RefusalAnswer(const Refusal& refusal) {
  return {refusal.status, refusal.reason, "text/plain; charset=utf-8", refusal.reason};
}

bool HasBareLineEnd(std::string_view head, std::size_t from) {
  for (std::size_t i = from; i < head.size(); ++i) {
    if (head[i] == '\n' && (i == 0 || head[i - 1] != '\r')) return true;
    if (head[i] == '\r' && i + 1 < head.size() && head[i + 1] != '\n') return true;
  }
  return false;
}

RequestHead ParseRequestHead(std::string_view head, std::size_t body_limit) {
  RequestHead read;
  std::string_view version;
  if (!ParseLines(head, read.request, version)) {
    read.refusal = kBadRequest;
    return read;
  }
  read.close = version != "HTTP/1.1" ||
               !ForEachListElement(read.request, "Connection", [](std::string_view option) {
                 return !EqualsIgnoringCase(option, "close");
               });
  if (const std::optional<Refusal> refusal = ParseBodyLength(read.request, read.body_length)) {
    read.refusal = refusal;
  } else if (read.request.Header("Transfer-Encoding") != nullptr) {
    // Both framings at once is how a request is smuggled past another reader.
    read.refusal = read.request.Header("Content-Length") != nullptr ? kBadRequest : kNotImplemented;
  } else if (read.body_length > body_limit) {
    read.refusal = kTooLarge;
  }
  return read;
}

std::string AnswerHead(const HttpAnswer& answer, bool close) {
  std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason + "\r\n";
  if (!answer.content_type.empty()) head += "Content-Type: " + answer.content_type + "\r\n";
  head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
  if (close) head += "Connection: close\r\n";
  return head + "\r\n";
}

}  // namespace verification_server
