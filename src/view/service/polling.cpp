// Response polling: Timer1 collects the pending request's answer and checks it, TimeTimer counts
// the time-out down and shows the contact's local time, and TryNextServer fails over to the other
// server or gives up.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "platform/http/xml_http_request.h"
#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/time/calendar.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "view/display/control_helpers.h"
#include "view/display/html_to_rtf.h"
#include "view/display/pane_markup.h"
#include "view/display/result_reset.h"
#include "view/display/status_record.h"
#include "view/display/status_report.h"
#include "view/display/verify_form.h"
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
using platform::text::RuntimeError;

constexpr char kMyDataElementsFileName[] = "PellumarMyDataElements.xml";
constexpr std::string_view kServerErrorMessage = "Server Error...";
constexpr std::string_view kNotAvailableMessage = "Server not available...";
constexpr std::string_view kUnparsableMessage = "Response cannot be parsed.";
constexpr std::string_view kCommunicationError = "Time out, Communication ERROR";
constexpr std::string_view kTryingAgain = " .Trying again with next server...";
constexpr std::string_view kAllServersNotAvailable =
    " .All Servers are not available, Please Try Later or Contact Customer Support";

std::string RedMarkup(std::string_view text) {
  std::string markup;
  AppendFont(markup, kErrorColor, text);
  return markup;
}

// The picture Timer1 moves the asked server's indicator to while the request is under way.
std::int16_t NextWaitingPicture(int ready_state, std::int16_t server, std::int16_t now) {
  switch (ready_state) {
    case platform::http::XmlHttpRequest::kUninitialized:
    case platform::http::XmlHttpRequest::kOpened: return now == 1 ? 0 : 1;
    case platform::http::XmlHttpRequest::kHeadersReceived: return now == 3 ? 1 : 3;
    default:
      if (server == 1) return 1;
      return now == 1 ? 2 : now == 2 ? 3 : 1;
  }
}

// The `imgNet` element whose picture the indicator shows, or -1.
std::int16_t ShownElement(const Panel& panel, const ui::Image& indicator) {
  for (std::int16_t element = 0; element <= 3; ++element) {
    if (ui::PictureHandle(panel.imgNet[element].GetPicture()) ==
        ui::PictureHandle(indicator.GetPicture())) {
      return element;
    }
  }
  return -1;
}

// "hh:mm AM" / "hh:mm PM" of a time of day given in minutes from midnight.
std::string TwelveHourClock(int minutes) {
  minutes = ((minutes % 1440) + 1440) % 1440;
  const int hour = minutes / 60;
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  return platform::text::FormatDigits(twelve, 2) + ":" +
         platform::text::FormatDigits(minutes % 60, 2) + (hour < 12 ? " AM" : " PM");
}

// The local time of the contact: the time of day moved by the whole hours of `offset`.
std::string ContactTime(std::string_view offset, const platform::time::CalendarTime& now) {
  if (offset.empty() || offset == "_" || offset == " ") return "_";
  const double hours = platform::text::RoundHalfEven(platform::text::Val(offset));
  return TwelveHourClock(now.hour * 60 + now.minute + static_cast<int>(hours) * 60);
}

}  // namespace

void ServiceClient::Timer1_Timer() {
  // A re-send that sent nothing leaves no request object to poll.
  if (!state_.run.cursor.mblnRequestPending() || !servers.mobjXMLHTTP) return;
  const std::int16_t server = CurrentServer(servers);
  const int ready_state = servers.mobjXMLHTTP->ReadyState();
  if (ready_state != platform::http::XmlHttpRequest::kDone) {
    if (server != 0) {
      const auto& indicator = server == 1 ? panel_.imgNet1 : panel_.imgNet2;
      MarkServerRequested(server,
                          NextWaitingPicture(ready_state, server, ShownElement(panel_, indicator)));
    }
    ShowServerStatus();
    return;
  }

  state_.run.Advance(RunEvent::kAnswered);
  loop_.SetScreenMousePointer(ui::vbDefault);
  panel_.Timer1.SetInterval(0);
  const std::string status_text =
      MaskCustomerId(servers.mobjXMLHTTP->StatusText(), state_.texts.mstrCustomerID);
  const std::string answer =
      MaskCustomerId(servers.mobjXMLHTTP->ResponseText(), state_.texts.mstrCustomerID);
  servers.mobjXMLHTTP.reset();
  servers.mblnServer1Requested = false;
  servers.mblnServer2Requested = false;
  MarkServerRequested(server, 0);
  ShowServerStatus();

  if (state_.run.cursor.mblnMyRecordRequest() && !platform::text::Trim(answer).empty()) {
    WriteTextFile(environment_.files, state_.texts.mstrCPERSONALFOLDER, kMyDataElementsFileName,
                  answer);
  }
  WriteTextFile(environment_.files, state_.texts.mstrCPERSONALFOLDER, kResponseFileName, answer);

  // What a refused answer leaves behind: the message, the status-record box, the verdict panes.
  auto refuse = [this](std::string_view message, std::string_view status_box, bool both_panes) {
    state_.results.mstrAddressMessage[state_.mintSlot] = message;
    panel_.SetStatusRecord(state_.mintSlot, status_box);
    SetStatusWord(state_.words, VerifyKind::kAddress, VerifyOutcome::kError);
    if (both_panes) panel_.rtbStatusType[0].SetText("ADDRESS_ERROR");
    panel_.rtbStatusType[1].SetText("ADDRESS_ERROR");
    state_.texts.mstrStatusHtml = RedMarkup(EscapeMarkup(message));
    display_.SetStatusPane(0, state_.texts.mstrStatusHtml);
    TryNextServer();
  };
  if (status_text != "OK") return refuse(status_text, "", true);
  if (platform::text::InStr(1, answer, "Server Error", platform::text::Compare::kText) != 0) {
    return refuse(kServerErrorMessage, "Server Error", true);
  }
  const std::string error_string = GetTagValue(answer, "<ErrorString>", "</ErrorString>");
  if (answer.empty()) return refuse(kNotAvailableMessage, kNotAvailableMessage, false);
  if (error_string != kErrorFindTag && !error_string.empty()) {
    // The service's own words say why it refused.
    return refuse(error_string, kNotAvailableMessage, false);
  }

  if (!ReadVerificationAnswer(answer)) {
    state_.results.mstrAddressMessage[state_.mintSlot] = kUnparsableMessage;
    panel_.SetStatusRecord(state_.mintSlot, kUnparsableAnswerStatus);
    state_.words.mstrAddressVerdict = kFailedVerificationCode;
    state_.words.mstrAddressCode = kFailedVerificationCode;
    state_.texts.mstrStatusHtml.clear();
    AppendFont(state_.texts.mstrStatusHtml, kErrorColor, "XML Response ERROR", true);
    const std::string rtf = HtmlToRtf(
        state_.texts.mstrHtmlHead + state_.texts.mstrStatusHtml + state_.texts.mstrHtmlTail, false);
    panel_.rtbStatusType[0].SetTextRTF(rtf);
    panel_.rtbStatusType[1].SetTextRTF(rtf);
    state_.texts.mstrStatusHtml = RedMarkup(kUnparsableMessage);
    display_.SetStatusPane(0, state_.texts.mstrStatusHtml);
    TryNextServer();
    return;
  }

  events_.AnswerArrived(state_.run.cursor.subject);
}

bool ServiceClient::ReadVerificationAnswer(std::string_view Answer) {
  // The parse starts the detailed report afresh and on emptied codes and messages.
  state_.texts.mstrReport.clear();
  ClearSlotStatus(state_.results, state_.mintSlot, "");
  const VerifyChecks checks = ReadVerifyChecks(panel_);
  const ContactBoxes boxes = ReadContactBoxes(panel_, state_.mintPanel);
  const ParsedResponse parsed =
      ParseVerificationResponse(Answer, state_.texts.mstrCustomerID, state_.mintSlot,
                                VerifyPanel{checks, boxes}, state_.results, state_.words);
  if (parsed.status != "OK") return false;
  for (const ResultBoxText& box : parsed.boxes)
    panel_.Box(box.box)[state_.mintPanel].SetText(box.text);
  auto& name_box = panel_.Box(ContactBox::kName)[state_.mintPanel];
  if (parsed.name_box.bold) SetFontBold(name_box, *parsed.name_box.bold);
  if (parsed.name_box.fore_color) name_box.SetForeColor(*parsed.name_box.fore_color);
  if (parsed.name_box.back_color) name_box.SetBackColor(*parsed.name_box.back_color);
  return true;
}

void ServiceClient::TimeTimer_Timer() {
  const auto& clock = loop_.Clock();
  const platform::time::CalendarTime now = platform::time::LocalCalendarTime(clock);
  if (state_.run.cursor.mblnRequestPending()) {
    using std::chrono::floor;
    using std::chrono::seconds;
    servers.mintElapsedSecs = static_cast<std::int16_t>(
        (floor<seconds>(clock.WallNow()) - floor<seconds>(servers.mdtRequestStart)).count());
    auto& time_out = panel_.lblTimeOut;
    time_out.SetCaption(
        "Time Out: " + std::to_string(servers.mintTimeOutSecs - servers.mintElapsedSecs) + " secs");
    time_out.Refresh();
    auto& bar = panel_.PrBarRunnning;
    if (state_.run.cursor.mblnBatchRunning) {
      // A records box that holds no usable number leaves the progress as it stands.
      try {
        const auto done = static_cast<std::int16_t>(state_.run.cursor.mlngProcessed);
        const std::int16_t total =
            platform::text::CInt(platform::text::Trim(panel_.txtRecordsNumber.Text()));
        const std::string caption = ProgressCaption(done, total);
        bar.SetValue(done);
        auto& label = panel_.lblPrBarRunnning;
        label.SetCaption(caption);
        label.Refresh();
        bar.Refresh();
      } catch (const RuntimeError&) {
      }
    } else {
      bar.SetVisible(false);
    }
    if (servers.mintElapsedSecs >= servers.mintTimeOutSecs) {
      state_.results.mstrAddressMessage[state_.mintSlot] = kServerErrorMessage;
      state_.texts.mstrStatusHtml = RedMarkup(kServerErrorMessage);
      display_.SetStatusPane(0, state_.texts.mstrStatusHtml);
      TryNextServer();
      return;
    }
  }
  auto& customer_time = panel_.txtCustomerTime[state_.mintPanel];
  customer_time.SetText(ContactTime(state_.texts.mstrTimeOffset, now));
  customer_time.Refresh();
}

void ServiceClient::TryNextServer() {
  try {
    // The failure's cause: a request still pending has timed out, a completed one left its
    // message for the slot. The message pane shows it as plain text after "ERROR:", then what
    // follows.
    const bool timed_out = state_.run.cursor.mblnRequestPending();
    const std::string cause = timed_out ? std::string(kCommunicationError)
                                        : state_.results.mstrAddressMessage[state_.mintSlot];
    auto& pane = panel_.rtbStatus[0];
    const std::string failure = "ERROR:" + cause;
    pane.SetText(failure);
    state_.texts.mstrStatusHtml.clear();
    AppendFont(state_.texts.mstrStatusHtml, kErrorColor, "ERROR:", true);
    AppendFont(state_.texts.mstrStatusHtml, kErrorColor, EscapeMarkup(cause));
    state_.run.Advance(timed_out ? RunEvent::kTimedOut : RunEvent::kRefused);
    const FailOver step = DecideFailOver(servers, panel_.SliderRequestsAttempts.Value());
    ShowServerStatus();
    if (step.to != 0) {
      ShowingFileFailure(
          [&] { WriteServerList(environment_, servers, state_.texts, step.to, step.from); });
    }

    if (step.retry) {
      pane.SetText(failure + std::string(kTryingAgain));
      pane.Refresh();
      servers.mobjXMLHTTP.reset();
      events_.SendAgain(state_.run.cursor.subject);  // whose send shows the request in the pane
      return;
    }
    pane.SetText(failure + std::string(kAllServersNotAvailable) + " " +
                 environment_.settings.SupportPhone());
    pane.Refresh();
    events_.ServersGaveUp();
  } catch (const std::exception&) {
    events_.ExchangeFailed();
  }
}

}  // namespace pellumar
