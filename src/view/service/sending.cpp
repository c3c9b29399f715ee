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
constexpr char kResponseFileName[] = "PellumarResponse.xml";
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
  auto& indicator = Indicator(panel, Server);
  indicator.SetPicture(panel.imgNet[Element].GetPicture());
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
    Indicator(panel, server).SetPicture(panel.imgNet[element].GetPicture());
  }
  panel.imgNet1.Refresh();
  panel.imgNet2.Refresh();
}

void ServiceClient::PrepareVerification() {
  VerifyChecks checks = ReadVerifyChecks(panel);
  if (!AnyVerificationTicked(checks)) return;
  ClearSlotStatus(results, mintSlot, "");
  ClearSlotResults(results, mintSlot, "");
  SetResultBoxesText("_");
  RefreshResultBoxes();
  auto& phone = panel.rtbCF_Phone[mintPanel];
  phone.SetBackColor(0xFFFFFF);
  SetFontBold(phone, false);

  ContactBoxes boxes = ReadContactBoxes(panel, mintPanel);
  PrepareContact(boxes, checks, words, texts, slots, results, mintSlot);
  SetAddressFontBold(false);
  panel.SetStatusRecord(mintSlot, "");
  if (ClearsStatusPanes(run, servers)) {
    SetStatusPanesBackColor(kResetBackColor);
    ClearStatusPanes();
  }
  ShowContactBoxes(panel, mintPanel, boxes);
  panel.chkAddressVerify.SetValue(checks.chkAddressVerify ? ui::vbChecked : ui::vbUnchecked);
}

void ServiceClient::SendVerificationRequest() {
  const VerifyChecks checks = ReadVerifyChecks(panel);
  if (!AnyVerificationTicked(checks)) return;
  if (IsNotRequested(words, VerifyKind::kAddress) && IsNotRequested(words, VerifyKind::kName) &&
      IsNotRequested(words, VerifyKind::kPhone)) {
    events_.NothingToSend();
    return;
  }
  try {
    // A request holds the tool panel until its exchange ends, so that no run started meanwhile
    // takes its answer (the start-up exchange of My Record runs outside any run).
    events_.ExchangeStarting();
    ContactBoxes boxes = ReadContactBoxes(panel, mintPanel);
    FillRequestTables(boxes, results, mintSlot);
    ShowContactBoxes(panel, mintPanel, boxes);
    panel.Timer1.SetInterval(kPollIntervalMs);

    const std::string request = BuildRequestXml(checks, results, texts, mintSlot);
    WriteTextFile(environment.files, texts.mstrCPERSONALFOLDER, kRequestFileName,
                  MaskCustomerId(request, texts.mstrCustomerID));
    panel.SetStatusRecord(mintSlot, kPendingText);

    texts.mstrReport.clear();
    AppendFont(texts.mstrReport, kErrorColor, "Verification requested...");
    texts.mstrReport += "<br>";
    SetStatusPane(0, texts.mstrReport);

    servers.mblnServer1Requested = false;
    servers.mblnServer2Requested = false;
    const std::int16_t server = CurrentServer(servers);
    MarkServerRequested(server, kPictureBuilding);
    WriteTextFile(environment.files, texts.mstrCPERSONALFOLDER, kResponseFileName,
                  BuildPendingResponseXml(servers));

    servers.mobjXMLHTTP = servers.make_request();
    servers.mobjXMLHTTP->Open("POST", servers.mstrCurrentURL, true);
    servers.mobjXMLHTTP->Send(request);

    servers.mintTimeOutSecs = static_cast<std::int16_t>(panel.SliderTimerTimeOut.Value());
    servers.mdtRequestStart = Form().Loop().Clock().WallNow();
    run.Advance(RunEvent::kSent);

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
