#pragma once
// Where a verification run stands: its phase, what it verifies and its place in a batch; the one
// function that moves it on what happened, and the choice of what follows an answer reported.
// The procedures of the run, the sender and the poller move it and read it; nothing else changes
// it. A fact the control's procedures know by name carries that name (`mblnBatchRunning`); the
// cursor's own bookkeeping has plain names.

#include <cstdint>

namespace pellumar {

enum class RunPhase : std::uint8_t {
  kIdle,         // no request is out
  kWaiting,      // a request is out, waiting for its answer
  kFailingOver,  // the exchange failed: the request goes to the other server or the run gives up
  kReporting,    // an answer came: it is checked, processed and shown
};

// What the next or pending request verifies.
enum class RunSubject : std::uint8_t {
  kContact,   // the contact shown
  kMyRecord,  // My Record, from ACT!'s My Record key
};

enum class RunEvent : std::uint8_t {
  kContactRunChosen,  // the Verify button starts a run over the contact shown
  kBatchChosen,       // the Verify button starts a batch over the lookup
  kVerifyStarted,     // the first request of the run is on its way
  kLocked,            // the tool panel is locked for a run or an exchange
  kSent,              // a request went out
  kAnswered,          // the request completed
  kTimedOut,          // no answer came in time
  kRefused,           // the answer came and was refused
  kMovedOn,           // the batch moves to the next contact
  kResultShown,       // the status record of the run's contact is shown
  kMyRecordChosen,    // the next request verifies My Record
  kMyRecordDone,      // My Record is verified, stored or found unusable
  kEnded,             // the run or exchange ends: everything back to its start
};

struct RunCursor {
  RunPhase phase = RunPhase::kIdle;
  RunSubject subject = RunSubject::kContact;
  bool mblnBatchRunning = false;   // a batch over the lookup is in progress
  bool mblnVerifyStarted = false;  // a run was started and its result not yet shown
  // A run started by Verify is under way: only its answers count into the run counters and its
  // report (not My Record's own exchanges, not a record shown again).
  bool verify_run = false;
  bool locked = false;  // the tool panel is locked until the end
  // Failing over from a request that timed out: it still counts as pending (and times out again)
  // until the next send or the end.
  bool unanswered = false;
  std::int32_t mlngProcessed = 1;  // the batch's position: contacts processed, from 1

  // A request is outstanding.
  bool mblnRequestPending() const {
    return phase == RunPhase::kWaiting || (phase == RunPhase::kFailingOver && unanswered);
  }
  // The pending (or next) request verifies My Record.
  bool mblnMyRecordRequest() const { return subject == RunSubject::kMyRecord; }

  bool operator==(const RunCursor&) const = default;
};

// The cursor after `event`. An event changes only what it names (choosing a run also starts the
// Verify run); kEnded leaves the subject `kContact`, the phase idle, the panel unlocked, no
// Verify run and the batch off at position 1.
constexpr RunCursor NextRunCursor(RunCursor cursor, RunEvent event) {
  switch (event) {
    case RunEvent::kContactRunChosen:
      cursor.mblnBatchRunning = false;
      cursor.verify_run = true;
      break;
    case RunEvent::kBatchChosen:
      cursor.mblnBatchRunning = true;
      cursor.verify_run = true;
      break;
    case RunEvent::kVerifyStarted: cursor.mblnVerifyStarted = true; break;
    case RunEvent::kLocked: cursor.locked = true; break;
    case RunEvent::kSent:
      cursor.phase = RunPhase::kWaiting;
      cursor.unanswered = false;
      break;
    case RunEvent::kAnswered:
      cursor.phase = RunPhase::kReporting;
      cursor.unanswered = false;
      break;
    case RunEvent::kTimedOut:
      cursor.phase = RunPhase::kFailingOver;
      cursor.unanswered = true;
      break;
    case RunEvent::kRefused:
      cursor.phase = RunPhase::kFailingOver;
      cursor.unanswered = false;
      break;
    case RunEvent::kMovedOn: ++cursor.mlngProcessed; break;
    case RunEvent::kResultShown: cursor.mblnVerifyStarted = false; break;
    case RunEvent::kMyRecordChosen: cursor.subject = RunSubject::kMyRecord; break;
    case RunEvent::kMyRecordDone: cursor.subject = RunSubject::kContact; break;
    case RunEvent::kEnded: cursor = RunCursor{}; break;
  }
  return cursor;
}

// What follows the report of a contact's answer.
enum class AnswerFollowUp : std::uint8_t {
  kNextContact,  // the batch moves to the next contact and sends for it
  kFinalReport,  // the batch is over: its report is shown once more, then the run ends
  kEnd,          // the run ends
};

// The batch as the answer leaves it.
struct BatchProgress {
  std::int32_t position = 0;        // ACT!'s position of the current contact in the lookup
  std::int32_t lookup_total = 0;    // contacts in the lookup when the run started
  bool batch_chosen = false;        // the batch check box is still ticked
  bool records_given = false;       // the records box is not empty
  std::int32_t records_number = 0;  // the number the records box asks for
};

// A batch goes on while the lookup has a contact after the current one (position + 1 within the
// total), the batch is still chosen with a records number given, and fewer contacts than that
// number are processed. A batch that stops because the lookup is used up or the number is reached
// shows its report once more; one stopped by unticking the batch or emptying the records box ends
// without it, as a run outside a batch does.
constexpr AnswerFollowUp DecideAfterAnswer(const RunCursor& cursor, const BatchProgress& batch) {
  if (!cursor.mblnBatchRunning) return AnswerFollowUp::kEnd;
  const bool lookup_used_up = batch.position + 1 > batch.lookup_total;
  const bool batch_off = !batch.batch_chosen || !batch.records_given;
  if (!lookup_used_up && !batch_off && batch.records_number > cursor.mlngProcessed) {
    return AnswerFollowUp::kNextContact;
  }
  return lookup_used_up || !batch_off ? AnswerFollowUp::kFinalReport : AnswerFollowUp::kEnd;
}

}  // namespace pellumar
