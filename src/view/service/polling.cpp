// Response polling: Timer1 collects the pending request's answer and checks it, TimeTimer counts
// the time-out down and shows the contact's local time, and TryNextServer fails over to the other
// server or gives up.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/http/xml_http_request.h"
#include "platform/text/numbers.h"
#include "platform/time/calendar.h"
#include "platform/ui/input/input.h"
#include "view/display/result_reset.h"
#include "view/display/status_record.h"
#include "view/service/answer_judgement.h"
#include "view/service/fail_over.h"
#include "view/service/file_writers.h"
#include "view/service/request_document.h"
#include "view/service/response_parser.h"
#include "view/service/server_list.h"
#include "view/service/service_client.h"
#include "view/service/text_files.h"
#include "view/state/customer_id.h"
#include "view/state/status_words.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

// Used when the answer arrives but its parse does not report OK. It is stored as the slot's
// address message, so TryNextServer shows it as the failure's cause.
constexpr std::string_view kUnparsableMessage = "Response cannot be parsed.";
// This is TryNextServer's cause when the request is still pending, which is the time-out path. The
// pane then reads "ERROR:Time out, Communication ERROR ...".
constexpr std::string_view kCommunicationError = "Time out, Communication ERROR";

// The picture Timer1 moves the asked server's indicator to while the request is under way.
std::int16_t NextWaitingPicture(int ready_state, std::int16_t server, std::int16_t now) {
  // Traced from the picture 3 that the post leaves: an opened request swings 1, 0, 1, and so on.
  // Headers received alternates 3 and 1.
  switch (ready_state) {
    case platform::http::XmlHttpRequest::kUninitialized:
    case platform::http::XmlHttpRequest::kOpened: return now == 1 ? 0 : 1;
    case platform::http::XmlHttpRequest::kHeadersReceived: return now == 3 ? 1 : 3;
    default:
      // While loading, server 1's indicator holds picture 1. The other server cycles 1, 2, 3 and
      // back, and any other picture restarts at 1.
      if (server == 1) return 1;
      return now == 1 ? 2 : now == 2 ? 3 : 1;
  }
}

// "hh:mm AM" / "hh:mm PM" of a time of day given in minutes from midnight.
std::string TwelveHourClock(int minutes) {
  // Normalizes negative minutes too, since % keeps the dividend's sign. For example, -90 gives
  // (-90 + 1440) % 1440 = 1350, which is 22:30, shown as "10:30 PM".
  minutes = ((minutes % 1440) + 1440) % 1440;
  const int hour = minutes / 60;
  // Hours 0 and 12 both show as 12: a time 5 minutes after midnight gives "12:05 AM", and noon
  // gives "12:00 PM".
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  return platform::text::FormatDigits(twelve, 2) + ":" +
         platform::text::FormatDigits(minutes % 60, 2) + (hour < 12 ? " AM" : " PM");
}

// The local time of the contact: the time of day moved by the whole hours of `offset`, taken
// modulo a day so that any offset stays within an int.
std::string ContactTime(std::string_view offset, const platform::time::CalendarTime& now) {
  // With no offset, the contact time shows "_" rather than a clock.
  if (offset.empty() || offset == "_" || offset == " ") return "_";
  // The offset's value is rounded half to even: 4.5 gives 4, 5.5 gives 6, -5.5 gives -6.
  const double hours = platform::text::RoundHalfEven(platform::text::Val(offset));
  // fmod keeps the sign, and TwelveHourClock wraps negatives. For example, 08:15 with offset -10
  // gives 495 - 600 = -105, which wraps to 1335, shown as "10:15 PM".
  const int day_hours = static_cast<int>(std::fmod(hours, 24.0));
  return TwelveHourClock(now.hour * 60 + now.minute + day_hours * 60);
}

}  // namespace

// Each tick polls the pending request. Until its ready state is done, it only moves the asked
// server's indicator. Once done, it ends the request and saves the masked answer. Then it refuses
// the answer on JudgeAnswer's verdict, refuses it as unparsable when the parse is not OK, or
// reports AnswerArrived for the run's subject. Both refusals end in TryNextServer.
void ServiceClient::Timer1_Timer() {
  // A re-send that sent nothing leaves no request object to poll.
  if (!state_.run.Cursor().mblnRequestPending() || !servers_.mobjXMLHTTP) return;
  const std::int16_t server = CurrentServer(servers_);
  const int ready_state = servers_.mobjXMLHTTP->ReadyState();
  if (ready_state != platform::http::XmlHttpRequest::kDone) {
    ShowRequestUnderWay(server, ready_state);
    return;
  }

  // This must come before the refusals: TryNextServer tells a time-out from a refusal by whether
  // the request is still pending, and an answered request no longer is.
  state_.run.Advance(RunEvent::kAnswered);
  CollectedAnswer collected = CollectAnswer(server);
  // The saved copy is the masked one. It is written before the verdict, so refused answers are on
  // disk as well.
  WriteTextFile(environment_.files, state_.texts.mstrCPERSONALFOLDER, kResponseFileName,
                collected.answer);
  // A refusal from JudgeAnswer, for example an error status text with an empty body, wins. Only an
  // answer that is not refused is parsed.
  if (const auto refusal = JudgeAnswer(collected.status_text, collected.answer)) {
    Refuse(*refusal);
  } else if (!ReadVerificationAnswer(collected.answer)) {
    RefuseUnparsable();
  } else {
    const RunSubject subject = state_.run.Cursor().subject;
    // Only My Record's answer is moved out and kept for TakeMyRecordAnswer. For other subjects,
    // nothing is kept beyond what the parse stored.
    if (subject == RunSubject::kMyRecord) my_record_answer_ = std::move(collected.answer);
    events_.AnswerArrived(subject);
  }
}

// The answer is handed over once: exchange leaves an empty string behind, so a second call returns
// "".
std::string ServiceClient::TakeMyRecordAnswer() { return std::exchange(my_record_answer_, {}); }

void ServiceClient::ShowRequestUnderWay(std::int16_t server, int ready_state) {
  // With server 0, no indicator moves, but the status display is still refreshed.
  if (server != 0) {
    MarkServerRequested(
        server, NextWaitingPicture(ready_state, server, display_.ShownServerPicture(server)));
  }
  ShowServerStatus();
}

// Ends the exchange before the verdict. It restores the default pointer, stops polling by setting
// the interval to 0, takes both texts masked with the customer identifier, releases the request
// object, clears the request flags and sets the asked server's indicator to picture 0.
ServiceClient::CollectedAnswer ServiceClient::CollectAnswer(std::int16_t server) {
  loop_.SetScreenMousePointer(ui::vbDefault);
  display_.SetPollInterval(0);
  const std::string& customer_id = state_.texts.mstrCustomerID;
  // Both texts must be read here, before the request object is released below.
  CollectedAnswer collected{MaskCustomerId(servers_.mobjXMLHTTP->StatusText(), customer_id),
                            MaskedCopy(servers_.mobjXMLHTTP->ResponseText(), customer_id)};
  servers_.mobjXMLHTTP.reset();
  ClearServerRequests();
  MarkServerRequested(server, 0);
  ShowServerStatus();
  return collected;
}

// Records the refusal's message for the slot and sets the address status word to an error before
// failing over. The stored message becomes TryNextServer's cause.
void ServiceClient::Refuse(const AnswerRefusal& refusal) {
  state_.results.mstrAddressMessage[state_.mintSlot] = refusal.message;
  display_.SetStatusRecord(refusal.status_record);
  SetStatusWord(state_.words, VerifyKind::kAddress, VerifyOutcome::kError);
  display_.ShowAnswerRefused(refusal.message, refusal.both_verdict_panes);
  TryNextServer();
}

// Works like Refuse but with fixed texts, and it sets the address verdict and code directly to
// kFailedVerificationCode rather than through SetStatusWord.
void ServiceClient::RefuseUnparsable() {
  state_.results.mstrAddressMessage[state_.mintSlot] = kUnparsableMessage;
  display_.SetStatusRecord(kUnparsableAnswerStatus);
  state_.words.mstrAddressVerdict = kFailedVerificationCode;
  state_.words.mstrAddressCode = kFailedVerificationCode;
  display_.ShowUnparsableAnswer(kUnparsableMessage);
  TryNextServer();
}

bool ServiceClient::ReadVerificationAnswer(std::string_view Answer) {
  // The parse starts on emptied codes and messages.
  ClearSlotStatus(state_.results, state_.mintSlot, "");
  // The parse sees the checks as ticked and the contact boxes as shown at the time the answer
  // arrives.
  const VerifyChecks checks = display_.TickedChecks();
  const ContactBoxes boxes = display_.ShownContact();
  const ParsedResponse parsed =
      ParseVerificationResponse(Answer, state_.texts.mstrCustomerID, state_.mintSlot,
                                VerifyPanel{checks, boxes}, state_.results, state_.words);
  // Only an "OK" status fills the result boxes and marks the name box; otherwise both are left
  // untouched.
  if (parsed.status != "OK") return false;
  for (const ResultBoxText& box : parsed.boxes) display_.SetResultBox(box.box, box.text);
  const NameBoxMark& mark = parsed.name_box;
  display_.MarkNameBox(mark.bold, mark.fore_color, mark.back_color);
  return true;
}

// Each tick, while a request is pending, recomputes the elapsed whole seconds, shows the seconds
// left and shows or hides the batch progress. On reaching the time-out it records the server error
// and fails over, skipping the contact time for that tick. Otherwise, including when nothing is
// pending, it shows the contact's local time.
void ServiceClient::TimeTimer_Timer() {
  const auto& clock = loop_.Clock();
  const platform::time::CalendarTime now = platform::time::LocalCalendarTime(clock);
  if (state_.run.Cursor().mblnRequestPending()) {
    using std::chrono::floor;
    using std::chrono::seconds;
    // Both instants are floored to whole seconds before subtracting. For example, a start at 9.9 s
    // and a tick at 13.1 s count as 13 - 9 = 4 elapsed seconds.
    servers_.mintElapsedSecs = static_cast<std::int16_t>(
        (floor<seconds>(clock.WallNow()) - floor<seconds>(servers_.mdtRequestStart)).count());
    display_.ShowTimeOutCaption(
        "Time Out: " + std::to_string(servers_.mintTimeOutSecs - servers_.mintElapsedSecs) +
        " secs");
    if (state_.run.Cursor().mblnBatchRunning) {
      display_.ShowBatchProgress(static_cast<std::int16_t>(state_.run.Cursor().mlngProcessed));
    } else {
      display_.HideBatchProgress();
    }
    // Because of >=, the tick on which elapsed reaches the time-out fails over.
    if (servers_.mintElapsedSecs >= servers_.mintTimeOutSecs) {
      state_.results.mstrAddressMessage[state_.mintSlot] = kServerErrorMessage;
      display_.ShowTimedOut(kServerErrorMessage);
      TryNextServer();
      return;
    }
  }
  display_.ShowContactTime(ContactTime(state_.texts.mstrTimeOffset, now));
}

// This is the common failure path for refusals and time-outs. It shows the cause, advances the run
// with the matching event, asks DecideFailOver, refreshes the status and rewrites the server list
// when the server changed. Then it either re-sends through SendAgain or gives up with the support
// phone. Any std::exception on the way ends in ExchangeFailed instead.
void ServiceClient::TryNextServer() {
  try {
    // The failure's cause: a request still pending has timed out, a completed one left its
    // message for the slot. The message pane shows it, then what follows.
    const bool timed_out = state_.run.Cursor().mblnRequestPending();
    const std::string cause = timed_out ? std::string(kCommunicationError)
                                        : state_.results.mstrAddressMessage[state_.mintSlot];
    display_.ShowCommunicationError(cause);
    // The run advances only after the cause is read, so timed_out reflects the pending flag the
    // failure left.
    state_.run.Advance(timed_out ? RunEvent::kTimedOut : RunEvent::kRefused);
    const FailOver step = DecideFailOver(servers_, display_.AttemptsSetting());
    ShowServerStatus();
    // A step.to of 0 leaves the stored list as it is. Otherwise the new and previous servers are
    // written, and a file failure is shown rather than thrown.
    if (step.to != 0) {
      ShowingFileFailure(
          [&] { WriteServerList(environment_, servers_, state_.texts, step.to, step.from); });
    }

    if (step.retry) {
      display_.ShowTryingNextServer(cause);
      // The old request object is dropped before the re-send. If the re-send posts nothing,
      // Timer1's guard finds no object to poll.
      servers_.mobjXMLHTTP.reset();
      events_.SendAgain(state_.run.Cursor().subject);  // whose send shows the request in the pane
      return;
    }
    display_.ShowServersUnavailable(cause, environment_.settings.SupportPhone());
    events_.ServersGaveUp();
  } catch (const std::exception&) {
    events_.ExchangeFailed();
  }
}

}  // namespace pellumar
