/*
 * Maps each run enum to its enumerator's name and hands those names to the test framework. Each
 * PrintTo overload takes the value and a std::ostream pointer, the form gtest finds by
 * argument-dependent lookup in namespace pellumar. So a failing comparison of a cursor, phase,
 * event or follow-up shows names rather than numbers. The NameOf overloads are chosen by argument
 * type and stand beside the result-box NameOf of the same namespace.
 */
#pragma once
// How the run cursor, its enums and the choice after an answer print in test messages.

#include <ostream>
#include <string_view>

#include "view/state/run_cursor.h"

namespace pellumar {

// Every enumerator has a case and there is no default; the return after the switch covers a value
// outside the enumerators, such as one cast from a stray byte.
inline std::string_view NameOf(RunPhase phase) {
  switch (phase) {
    case RunPhase::kIdle: return "kIdle";
    case RunPhase::kWaiting: return "kWaiting";
    case RunPhase::kFailingOver: return "kFailingOver";
    case RunPhase::kReporting: return "kReporting";
  }
  return "RunPhase(?)";
}

inline std::string_view NameOf(RunSubject subject) {
  switch (subject) {
    case RunSubject::kContact: return "kContact";
    case RunSubject::kMyRecord: return "kMyRecord";
  }
  return "RunSubject(?)";
}

inline std::string_view NameOf(RunEvent event) {
  switch (event) {
    case RunEvent::kContactRunChosen: return "kContactRunChosen";
    case RunEvent::kBatchChosen: return "kBatchChosen";
    case RunEvent::kVerifyStarted: return "kVerifyStarted";
    case RunEvent::kLocked: return "kLocked";
    case RunEvent::kSent: return "kSent";
    case RunEvent::kAnswered: return "kAnswered";
    case RunEvent::kTimedOut: return "kTimedOut";
    case RunEvent::kRefused: return "kRefused";
    case RunEvent::kMovedOn: return "kMovedOn";
    case RunEvent::kResultShown: return "kResultShown";
    case RunEvent::kMyRecordChosen: return "kMyRecordChosen";
    case RunEvent::kMyRecordDone: return "kMyRecordDone";
    case RunEvent::kEnded: return "kEnded";
  }
  return "RunEvent(?)";
}

inline std::string_view NameOf(AnswerFollowUp follow_up) {
  switch (follow_up) {
    case AnswerFollowUp::kNextContact: return "kNextContact";
    case AnswerFollowUp::kFinalReport: return "kFinalReport";
    case AnswerFollowUp::kEnd: return "kEnd";
  }
  return "AnswerFollowUp(?)";
}

inline void PrintTo(RunPhase phase, std::ostream* os) { *os << NameOf(phase); }
inline void PrintTo(RunSubject subject, std::ostream* os) { *os << NameOf(subject); }
inline void PrintTo(RunEvent event, std::ostream* os) { *os << NameOf(event); }
inline void PrintTo(AnswerFollowUp follow_up, std::ostream* os) { *os << NameOf(follow_up); }

// Writes the fields in declaration order, the bools as 0 or 1 because the stream has no boolalpha
// set; RunCursorPrinter pins this exact text, so any change here must change that test too.
inline void PrintTo(const RunCursor& cursor, std::ostream* os) {
  *os << "{" << NameOf(cursor.phase) << ", " << NameOf(cursor.subject)
      << ", mblnBatchRunning=" << cursor.mblnBatchRunning
      << ", mblnVerifyStarted=" << cursor.mblnVerifyStarted << ", verify_run=" << cursor.verify_run
      << ", locked=" << cursor.locked << ", unanswered=" << cursor.unanswered
      << ", mlngProcessed=" << cursor.mlngProcessed << "}";
}

}  // namespace pellumar
