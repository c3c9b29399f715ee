// Judging a completed request's answer before it is parsed.

#include "view/service/answer_judgement.h"

#include <gtest/gtest.h>

#include <optional>

namespace pellumar {
namespace {

// Each row names the rule it pins; order rows such as "the status before the body" hold input that
// two rules would refuse, and expect the earlier rule's refusal.
TEST(JudgeAnswer, RefusesABadStatusAServerErrorAnEmptyBodyOrTheServicesErrorString) {
  // An empty optional is the judgement for answers passed on to the parser.
  const std::optional<AnswerRefusal> taken;
  // clang-format off
  const struct Case {
    const char* name;
    const char* status_text;
    const char* answer;
    // Empty when the answer should be taken, else the exact refusal expected.
    std::optional<AnswerRefusal> judgement;
  } cases[] = {
      {"a status other than OK", "Not Found", "<RecordSet><Record/></RecordSet>",
       AnswerRefusal{"Not Found", "", true}},
      {"no status text", "", "<RecordSet><Record/></RecordSet>", AnswerRefusal{"", "", true}},
      {"the status is compared as it stands", "ok", "<RecordSet/>", AnswerRefusal{"ok", "", true}},
      {"the status before the body", "Internal Server Error", "Server Error",
       AnswerRefusal{"Internal Server Error", "", true}},
      {"a server error page", "OK", "<html>Server Error in '/' Application.</html>",
       AnswerRefusal{"Server Error...", "Server Error", true}},
      {"server error in any case", "OK", "<p>SERVER error</p>",
       AnswerRefusal{"Server Error...", "Server Error", true}},
      {"server error before the error string", "OK", "<ErrorString>Server Error</ErrorString>",
       AnswerRefusal{"Server Error...", "Server Error", true}},
      {"an empty body", "OK", "",
       AnswerRefusal{"Server not available...", "Server not available...", false}},
      {"the service's error string", "OK",
       "<RecordSet><ErrorString>Invalid customer</ErrorString></RecordSet>",
       AnswerRefusal{"Invalid customer", "Server not available...", false}},
      {"the error string's tags in any case", "OK", "<errorstring>Bad key</ERRORSTRING>",
       AnswerRefusal{"Bad key", "Server not available...", false}},
      {"an empty error string", "OK", "<RecordSet><ErrorString></ErrorString><Record/></RecordSet>",
       taken},
      {"an error string without its end", "OK", "<RecordSet><ErrorString>Late", taken},
      {"a record set", "OK", "<RecordSet><Record><AddressStatusCode>0</AddressStatusCode></Record>"
       "</RecordSet>", taken},
      {"a body of blanks goes to the parser", "OK", "  ", taken},
      {"text that is not XML goes to the parser", "OK", "not xml at all", taken},
  };
  // clang-format on
  for (const Case& c : cases) {
    // All rows share one loop, so the trace names the failing row.
    SCOPED_TRACE(c.name);
    const std::optional<AnswerRefusal> judgement = JudgeAnswer(c.status_text, c.answer);
    // ASSERT ends the test on a mismatch, so the fields below are never read through an empty
    // optional.
    ASSERT_EQ(judgement.has_value(), c.judgement.has_value());
    // A taken answer has no fields to compare.
    if (!judgement) continue;
    // Fields are compared one by one so a failure shows which of the three differs.
    EXPECT_EQ(judgement->message, c.judgement->message);
    EXPECT_EQ(judgement->status_record, c.judgement->status_record);
    EXPECT_EQ(judgement->both_verdict_panes, c.judgement->both_verdict_panes);
  }
}

}  // namespace
}  // namespace pellumar
