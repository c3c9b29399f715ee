#pragma once
// Whether the answer of a completed request is taken to the parser or refused, on its status
// text and body alone, and what a refusal leaves behind.

#include <optional>
#include <string>
#include <string_view>

namespace pellumar {

inline constexpr std::string_view kServerErrorMessage = "Server Error...";
inline constexpr std::string_view kNotAvailableMessage = "Server not available...";

struct AnswerRefusal {
  std::string message;        // the slot's address message, shown in the message panes
  std::string status_record;  // what the status-record box shows
  bool both_verdict_panes;    // "ADDRESS_ERROR" in both verdict panes; else in the second only
  bool operator==(const AnswerRefusal&) const = default;
};

// The answer (`status_text` and `answer` with the customer identifier masked) is refused, in
// this order, for a status text other than "OK" (its own words), a body holding "Server Error" in
// any case, an empty body, or an `ErrorString` element holding text (the service's words);
// otherwise nothing: it goes on to the parser.
std::optional<AnswerRefusal> JudgeAnswer(std::string_view status_text, std::string_view answer);

}  // namespace pellumar
