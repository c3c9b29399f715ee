// Sending a verification request: the preparation of the shown contact, the request and
// placeholder files, the asynchronous post to the server in use, and the server indicators.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "view/display/control_helpers.h"
#include "view/display/pane_markup.h"
#include "view/display/result_reset.h"
#include "view/display/verify_form.h"
#include "view/service/file_writers.h"
#include "view/service/request_document.h"
#include "view/service/request_preparation.h"
#include "view/service/service_client.h"
#include "view/state/customer_id.h"
#include "view/state/status_words.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

constexpr int kPollIntervalMs = 600;
constexpr char kRequestFileName[] = "PellumarRequest.xml";
constexpr char kPendingText[] = "Ending Address check request...";

// `imgNet` elements by what a server indicator shows.
constexpr std::int16_t kPictureUsable = 0;
constexpr std::int16_t kPictureBuilding = 1;
constexpr std::int16_t kPicturePosted = 3;
constexpr std::int16_t kPictureNotUsable = 4;
constexpr std::int16_t kPictureInUse = 6;

// The indicator of server 1 or 2.
ui::Image& Indicator(const Panel& panel, std::int16_t server) {
  return server == 1 ? panel.imgNet1 : panel.imgNet2;
}

}  // namespace

void ServiceClient::MarkServerRequested(std::int16_t Server, std::int16_t Element) {
  if (Server != 1 && Server != 2) return;
  auto& indicator = Indicator(panel_, Server);
  indicator.SetPicture(panel_.imgNet[Element].GetPicture());
  indicator.Refresh();
  (Server == 1 ? servers.mblnServer1Requested : servers.mblnServer2Requested) = true;
}

void ServiceClient::ShowServerStatus() {
  const bool requested[] = {servers.mblnServer1Requested, servers.mblnServer2Requested};
  const bool usable[] = {servers.mblnServer1Usable, servers.mblnServer2Usable};
  for (std::int16_t server = 1; server <= 2; ++server) {
    if (requested[server - 1]) continue;
    std::int16_t element = kPictureNotUsable;
    if (usable[server - 1]) {
      element = servers.mintServerInUse == server ? kPictureInUse : kPictureUsable;
    }
    Indicator(panel_, server).SetPicture(panel_.imgNet[element].GetPicture());
  }
  panel_.imgNet1.Refresh();
  panel_.imgNet2.Refresh();
}

void ServiceClient::PrepareVerification() {
  VerifyChecks checks = ReadVerifyChecks(panel_);
  if (!AnyVerificationTicked(checks)) return;
  ClearSlotStatus(state_.results, state_.mintSlot, "");
  ClearSlotResults(state_.results, state_.mintSlot, "");
  display_.SetResultBoxesText("_");
  display_.RefreshResultBoxes();
  auto& phone = panel_.rtbCF_Phone[state_.mintPanel];
  phone.SetBackColor(0xFFFFFF);
  SetFontBold(phone, false);

  ContactBoxes boxes = ReadContactBoxes(panel_, state_.mintPanel);
  PrepareContact(boxes, checks, state_.words, state_.texts, state_.slots, state_.results,
                 state_.mintSlot);
  display_.SetAddressFontBold(false);
  panel_.SetStatusRecord(state_.mintSlot, "");
  if (ClearsStatusPanes(state_.run, servers)) {
    display_.SetStatusPanesBackColor(kResetBackColor);
    display_.ClearStatusPanes();
  }
  ShowContactBoxes(panel_, state_.mintPanel, boxes);
  panel_.chkAddressVerify.SetValue(checks.chkAddressVerify ? ui::vbChecked : ui::vbUnchecked);
}

void ServiceClient::SendVerificationRequest() {
  const VerifyChecks checks = ReadVerifyChecks(panel_);
  if (!AnyVerificationTicked(checks)) return;
  if (IsNotRequested(state_.words, VerifyKind::kAddress) &&
      IsNotRequested(state_.words, VerifyKind::kName) &&
      IsNotRequested(state_.words, VerifyKind::kPhone)) {
    events_.NothingToSend();
    return;
  }
  try {
    // A request holds the tool panel until its exchange ends, so that no run started meanwhile
    // takes its answer (the start-up exchange of My Record runs outside any run).
    events_.ExchangeStarting();
    ContactBoxes boxes = ReadContactBoxes(panel_, state_.mintPanel);
    FillRequestTables(boxes, state_.results, state_.mintSlot);
    ShowContactBoxes(panel_, state_.mintPanel, boxes);
    panel_.Timer1.SetInterval(kPollIntervalMs);

    const std::string request =
        BuildRequestXml(checks, state_.results, state_.texts, state_.mintSlot);
    WriteTextFile(environment_.files, state_.texts.mstrCPERSONALFOLDER, kRequestFileName,
                  MaskCustomerId(request, state_.texts.mstrCustomerID));
    panel_.SetStatusRecord(state_.mintSlot, kPendingText);

    state_.texts.mstrReport.clear();
    AppendFont(state_.texts.mstrReport, kErrorColor, "Verification requested...");
    state_.texts.mstrReport += "<br>";
    display_.SetStatusPane(0, state_.texts.mstrReport);

    servers.mblnServer1Requested = false;
    servers.mblnServer2Requested = false;
    const std::int16_t server = CurrentServer(servers);
    MarkServerRequested(server, kPictureBuilding);
    WriteTextFile(environment_.files, state_.texts.mstrCPERSONALFOLDER, kResponseFileName,
                  BuildPendingResponseXml(servers));

    servers.mobjXMLHTTP = servers.make_request();
    servers.mobjXMLHTTP->Open("POST", servers.mstrCurrentURL, true);
    servers.mobjXMLHTTP->Send(request);

    servers.mintTimeOutSecs = static_cast<std::int16_t>(panel_.SliderTimerTimeOut.Value());
    servers.mdtRequestStart = loop_.Clock().WallNow();
    state_.run.Advance(RunEvent::kSent);

    servers.mblnServer1Requested = false;
    servers.mblnServer2Requested = false;
    MarkServerRequested(server, kPicturePosted);
    if (server != 0) {
      (server == 1 ? servers.mblnServer1Usable : servers.mblnServer2Usable) = true;
      servers.mintServerInUse = server;
    }
    ShowServerStatus();
  } catch (const std::exception&) {
    events_.ExchangeFailed();
  }
}

}  // namespace pellumar
