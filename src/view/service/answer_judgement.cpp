/*
 * Turns a completed request's status text and body into either nothing, meaning the parser takes
 * the answer, or an AnswerRefusal; the checks run in a fixed order and the first one that matches
 * decides.
 */
#include "view/service/answer_judgement.h"

#include "platform/text/strings.h"
#include "view/service/text_files.h"

namespace pellumar {

std::optional<AnswerRefusal> JudgeAnswer(std::string_view status_text, std::string_view answer) {
  const auto refusal = [](std::string_view message, std::string_view status_record, bool both) {
    return AnswerRefusal{std::string(message), std::string(status_record), both};
  };
  if (status_text != "OK") return refusal(status_text, "", true);
  if (platform::text::InStr(1, answer, "Server Error", platform::text::Compare::kText) != 0) {
    return refusal(kServerErrorMessage, "Server Error", true);
  }
  if (answer.empty()) return refusal(kNotAvailableMessage, kNotAvailableMessage, false);
  const std::string error_string = GetTagValue(answer, "<ErrorString>", "</ErrorString>");
  // An error string equal to kErrorFindTag counts like an empty one, so the answer still goes on
  // to the parser.
  if (error_string != kErrorFindTag && !error_string.empty()) {
    return refusal(error_string, kNotAvailableMessage, false);
  }
  return std::nullopt;
}

}  // namespace pellumar
