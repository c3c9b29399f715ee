// The run's cursor on each event, and what follows a reported answer.

#include "view/state/run_cursor.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "view/state/run_cursor_printers.h"

namespace pellumar {
namespace {

using P = RunPhase;
using E = RunEvent;

// A cursor written out in full: phase, My Record or not, batch, started, locked, position,
// whether a timed-out request is still unanswered, and whether Verify started the run.
RunCursor Cursor(P phase, bool my_record, bool batch, bool started, bool locked,
                 std::int32_t processed, bool unanswered = false, bool verify_run = false) {
  // Designated initializers must follow RunCursor's declaration order, so verify_run comes before
  // locked and unanswered here even though the parameters put it last; the two defaulted
  // parameters let most cases leave both flags false.
  return {.phase = phase,
          .subject = my_record ? RunSubject::kMyRecord : RunSubject::kContact,
          .mblnBatchRunning = batch,
          .mblnVerifyStarted = started,
          .verify_run = verify_run,
          .locked = locked,
          .unanswered = unanswered,
          .mlngProcessed = processed};
}

// Each case gives the whole cursor before and after, so a transition that touches a field it does
// not name fails the defaulted equality. For example, kTimedOut from kWaiting gives kFailingOver
// with unanswered set, so mblnRequestPending stays true; the later kSent clears unanswered and
// returns to kWaiting. kEnded from a batch at position 7 gives the default cursor, back at
// position 1.
TEST(NextRunCursor, EachEventMovesWhatItNamesAndTheEndResetsAll) {
  // clang-format off
  const struct Case {
    const char* name;
    RunCursor before;
    RunEvent event;
    RunCursor after;
    bool pending;    // a request is out afterwards
    bool my_record;  // the request out or next is My Record's
  } cases[] = {
      {"a batch chosen at rest", Cursor(P::kIdle, false, false, false, true, 1), E::kBatchChosen,
       Cursor(P::kIdle, false, true, false, true, 1, false, true), false, false},
      {"a single run chosen after a batch", Cursor(P::kIdle, false, true, false, true, 1),
       E::kContactRunChosen, Cursor(P::kIdle, false, false, false, true, 1, false, true), false,
       false},
      {"the run starts", Cursor(P::kIdle, false, true, false, true, 1), E::kVerifyStarted,
       Cursor(P::kIdle, false, true, true, true, 1), false, false},
      {"the panel locks", Cursor(P::kIdle, true, false, false, false, 1), E::kLocked,
       Cursor(P::kIdle, true, false, false, true, 1), false, true},
      {"the first request goes out", Cursor(P::kIdle, false, true, true, true, 1), E::kSent,
       Cursor(P::kWaiting, false, true, true, true, 1), true, false},
      {"its answer comes", Cursor(P::kWaiting, false, true, true, true, 1), E::kAnswered,
       Cursor(P::kReporting, false, true, true, true, 1), false, false},
      {"the answer is refused", Cursor(P::kReporting, false, false, true, true, 1), E::kRefused,
       Cursor(P::kFailingOver, false, false, true, true, 1), false, false},
      {"the request times out and still counts as pending",
       Cursor(P::kWaiting, true, false, false, true, 1), E::kTimedOut,
       Cursor(P::kFailingOver, true, false, false, true, 1, true), true, true},
      {"a re-send that sent nothing times out again",
       Cursor(P::kFailingOver, false, true, true, true, 2, true), E::kTimedOut,
       Cursor(P::kFailingOver, false, true, true, true, 2, true), true, false},
      {"the other server is asked", Cursor(P::kFailingOver, true, false, false, true, 1, true),
       E::kSent, Cursor(P::kWaiting, true, false, false, true, 1), true, true},
      {"the other server's answer comes", Cursor(P::kWaiting, true, false, false, true, 1),
       E::kAnswered, Cursor(P::kReporting, true, false, false, true, 1), false, true},
      {"the result is shown", Cursor(P::kReporting, false, true, true, true, 3), E::kResultShown,
       Cursor(P::kReporting, false, true, false, true, 3), false, false},
      {"the batch moves on", Cursor(P::kReporting, false, true, false, true, 3), E::kMovedOn,
       Cursor(P::kReporting, false, true, false, true, 4), false, false},
      {"the next contact is sent", Cursor(P::kReporting, false, true, false, true, 4), E::kSent,
       Cursor(P::kWaiting, false, true, false, true, 4), true, false},
      {"My Record is chosen", Cursor(P::kIdle, false, false, false, false, 1), E::kMyRecordChosen,
       Cursor(P::kIdle, true, false, false, false, 1), false, true},
      {"My Record is done", Cursor(P::kReporting, true, false, false, true, 1), E::kMyRecordDone,
       Cursor(P::kReporting, false, false, false, true, 1), false, false},
      {"the end of a batch", Cursor(P::kWaiting, true, true, true, true, 7, false, true), E::kEnded,
       Cursor(P::kIdle, false, false, false, false, 1), false, false},
      {"the end of a failed exchange", Cursor(P::kFailingOver, false, false, true, true, 1, true),
       E::kEnded, Cursor(P::kIdle, false, false, false, false, 1), false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The loop checks every case from the same lines, so the trace names the case in each failure
    // message.
    SCOPED_TRACE(c.name);
    const RunCursor after = NextRunCursor(c.before, c.event);
    EXPECT_EQ(after, c.after);
    // The two predicates are checked apart from the fields because they are derived: pending
    // depends on both the phase and unanswered.
    EXPECT_EQ(after.mblnRequestPending(), c.pending);
    EXPECT_EQ(after.mblnMyRecordRequest(), c.my_record);
  }
}

// In the fifth of five, 5 are processed and 5 asked, and 5 > 5 fails, so the batch stops with its
// final report. At position 10 of 10, 10 + 1 > 10 marks the lookup used up, which gives the final
// report even when the batch is unticked. At 9 of 10 the lookup is not used up, so the batch goes
// on. A records number of 0 never exceeds the count processed, which starts at 1, so a ticked
// batch stops at once with its report.
TEST(DecideAfterAnswer, ABatchGoesOnUntilTheLookupOrTheRecordsNumberRunsOut) {
  using A = AnswerFollowUp;
  // clang-format off
  const struct Case {
    const char* name;
    bool batch;           // a batch is running
    // The cursor's mlngProcessed: the contacts the batch has counted, from 1.
    std::int32_t processed;
    BatchProgress progress;  // position, lookup total, chosen, records given, records number
    AnswerFollowUp after;
  } cases[] = {
      {"a single run", false, 1, {0, 10, true, true, 5}, A::kEnd},
      {"a single run at the end of the lookup", false, 1, {10, 10, false, false, 0}, A::kEnd},
      {"the first of five", true, 1, {0, 10, true, true, 5}, A::kNextContact},
      {"the fourth of five", true, 4, {3, 10, true, true, 5}, A::kNextContact},
      {"the fifth of five", true, 5, {4, 10, true, true, 5}, A::kFinalReport},
      {"more asked than processed, at the lookup's last", true, 2, {10, 10, true, true, 5},
       A::kFinalReport},
      {"a position beyond the lookup", true, 1, {12, 10, true, true, 5}, A::kFinalReport},
      {"the batch unticked", true, 2, {3, 10, false, true, 5}, A::kEnd},
      {"the records box emptied", true, 2, {3, 10, true, false, 0}, A::kEnd},
      {"unticked at the lookup's last", true, 2, {10, 10, false, true, 5}, A::kFinalReport},
      {"the lookup's last but one", true, 2, {9, 10, true, true, 5}, A::kNextContact},
      {"a records number of nothing usable", true, 1, {0, 10, true, true, 0}, A::kFinalReport},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // DecideAfterAnswer reads only mblnBatchRunning and mlngProcessed from the cursor, so the
    // phase, lock and subject here stay fixed.
    const RunCursor cursor = Cursor(P::kReporting, false, c.batch, false, true, c.processed);
    EXPECT_EQ(DecideAfterAnswer(cursor, c.progress), c.after);
  }
}

// One cursor with every flag set and one default cursor, so each field is seen both at 0 and at 1,
// and the starting position 1 of a default cursor is pinned.
TEST(RunCursorPrinter, PrintsEveryField) {
  const RunCursor cursor = Cursor(P::kFailingOver, true, true, true, true, 7, true, true);
  // PrintToString reaches the PrintTo overload of the printers header, the same text a failed
  // EXPECT_EQ on cursors shows.
  EXPECT_EQ(
      ::testing::PrintToString(cursor),
      "{kFailingOver, kMyRecord, mblnBatchRunning=1, mblnVerifyStarted=1, verify_run=1, locked=1, "
      "unanswered=1, mlngProcessed=7}");
  EXPECT_EQ(::testing::PrintToString(RunCursor{}),
            "{kIdle, kContact, mblnBatchRunning=0, mblnVerifyStarted=0, verify_run=0, locked=0, "
            "unanswered=0, mlngProcessed=1}");
}

}  // namespace
}  // namespace pellumar
