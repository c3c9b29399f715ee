#pragma once
// HTTP/1.1 messages as the server sees them: the request it reads and the answer it writes, and
// the rules that read a request's head (its framing, and what the server refuses).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace verification_server {

struct HttpRequest {
  std::string method;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received
  std::string body{};
  // The connection it came on: its number among the connections the server accepted, from 1, and
  // whether the server had kept it open after answering an earlier request on it.
  std::size_t connection = 0;
  bool on_kept_connection = false;

  // The value of the first header of that name (compared without regard to case), or nullptr.
  const std::string* Header(std::string_view name) const;
};

// Where an answer stops until the server lets it go on.
enum class PausePoint {
  kBeforeStatusLine,  // the request is read, nothing is written yet
  kAfterHeaders,      // the status line and headers are written, the body is not
  kInBody,            // the first half of the body is written
};

struct HttpAnswer {
  int status = 200;
  std::string reason = "OK";                             // written as it stands, blanks included
  std::string content_type = "text/xml; charset=utf-8";  // empty: no Content-Type header
  std::string body{};
  std::vector<PausePoint> pauses{};  // where the answer stops, each at most once
  // Close the connection once the request is read and this many bytes of the answer (its head and
  // body together) are written: 0 closes it without an answer.
  std::optional<std::size_t> close_after{};
};

// A request the server answers itself, without asking the handler.
struct Refusal {
  int status;
  const char* reason;
};

inline constexpr Refusal kBadRequest{400, "Bad Request"};
inline constexpr Refusal kRequestTimeout{408, "Request Timeout"};
inline constexpr Refusal kTooLarge{413, "Content Too Large"};
inline constexpr Refusal kHeadTooLarge{431, "Request Header Fields Too Large"};
inline constexpr Refusal kNotImplemented{501, "Not Implemented"};

// The answer that carries a refusal: its reason as a plain-text body.
HttpAnswer RefusalAnswer(const Refusal& refusal);

// A request head read: the request without its body, and how the body and the connection go on.
struct RequestHead {
  HttpRequest request;
  std::size_t body_length = 0;
  // The client does not keep the connection for another request: HTTP/1.0, or "Connection: close".
  bool close = false;
  // Set when the head is refused; the request then holds what could be read of it.
  std::optional<Refusal> refusal{};
};

// Whether a line of `head` (a request head, whole or as far as it came) ends in a bare LF or a
// bare CR instead of CR LF, looking at the bytes from `from` on; a CR that ends `head` may yet be
// followed by its LF. Such a head is refused (400).
bool HasBareLineEnd(std::string_view head, std::size_t from);

// Reads the request line and header lines of `head` (without the blank line that ends them).
// Refused: a malformed line (a request line is METHOD, TARGET and HTTP/1.x, separated by single
// blanks, and nothing more), or white space in a header's name (400); Content-Length fields that
// are not all the same decimal number, whether repeated or in one list (400); Transfer-Encoding
// beside Content-Length (400), or alone (501: chunked bodies are not read); a body longer than
// `body_limit` (413).
RequestHead ParseRequestHead(std::string_view head, std::size_t body_limit);

// The status line and header lines of `answer` with the blank line that ends them: Content-Type
// when the answer has one, Content-Length, and "Connection: close" when `close`.
std::string AnswerHead(const HttpAnswer& answer, bool close);

}  // namespace verification_server
