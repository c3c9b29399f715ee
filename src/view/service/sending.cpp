// Sending a verification request: the preparation of the shown contact, the request and
// placeholder files, the asynchronous post to the server in use, and the server indicators.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "view/display/result_reset.h"
#include "view/service/file_writers.h"
#include "view/service/request_document.h"
#include "view/service/request_preparation.h"
#include "view/service/service_client.h"
#include "view/state/status_words.h"

namespace pellumar {
namespace {

// Poll interval in milliseconds, handed to the display just before the request is built and
// posted.
constexpr int kPollIntervalMs = 600;
constexpr char kRequestFileName[] = "PellumarRequest.xml";
constexpr char kPendingText[] = "Ending Address check request...";

// `imgNet` elements by what a server indicator shows.
constexpr std::int16_t kPictureUsable = 0;
// Shown while the request is being built, before the post; kPicturePosted replaces it once Send
// has returned.
constexpr std::int16_t kPictureBuilding = 1;
constexpr std::int16_t kPicturePosted = 3;
// ShowServerStatus picks among these three only for servers not marked as requested.
constexpr std::int16_t kPictureNotUsable = 4;
constexpr std::int16_t kPictureInUse = 6;

}  // namespace

// Only servers 1 and 2 are marked. Any other number, such as 0 from CurrentServer, changes neither
// a picture nor a flag.
void ServiceClient::MarkServerRequested(std::int16_t Server, std::int16_t Element) {
  if (Server != 1 && Server != 2) return;
  display_.ShowServerPicture(Server, Element);
  (Server == 1 ? servers_.mblnServer1Requested : servers_.mblnServer2Requested) = true;
}

void ServiceClient::ShowServerStatus() {
  const bool requested[] = {servers_.mblnServer1Requested, servers_.mblnServer2Requested};
  const bool usable[] = {servers_.mblnServer1Usable, servers_.mblnServer2Usable};
  // kKeepPicture leaves a requested server's indicator as MarkServerRequested last set it.
  std::int16_t elements[] = {ExchangeDisplay::kKeepPicture, ExchangeDisplay::kKeepPicture};
  for (std::int16_t server = 1; server <= 2; ++server) {
    if (requested[server - 1]) continue;
    std::int16_t& element = elements[server - 1];
    // A server that is not usable shows kPictureNotUsable whatever mintServerInUse says. A usable
    // one shows kPictureInUse when it is the server in use, else kPictureUsable.
    element = kPictureNotUsable;
    if (usable[server - 1]) {
      element = servers_.mintServerInUse == server ? kPictureInUse : kPictureUsable;
    }
  }
  display_.ShowServerPictures(elements[0], elements[1]);
}

// Does nothing when no verification is ticked. Otherwise it clears the slot's status and results,
// cleans the shown contact through PrepareContact and shows it again.
void ServiceClient::PrepareVerification() {
  VerifyChecks checks = display_.TickedChecks();
  if (!AnyVerificationTicked(checks)) return;
  ClearSlotStatus(state_.results, state_.mintSlot, "");
  ClearSlotResults(state_.results, state_.mintSlot, "");
  display_.ResetResultBoxes();

  ContactBoxes boxes = display_.ShownContact();
  PrepareContact(boxes, checks, state_.words, state_.slots, state_.results, state_.mintSlot);
  display_.SetAddressFontBold(false);
  display_.SetStatusRecord("");
  if (ClearsStatusPanes(state_.run, servers_)) display_.ResetStatusPanes();
  // The contact is shown before the address check box is set, so a Click handler fired by that
  // change already sees the cleaned boxes.
  display_.ShowContact(boxes);
  display_.TickAddressVerify(checks.chkAddressVerify);
}

void ServiceClient::SendVerificationRequest() {
  const VerifyChecks checks = display_.TickedChecks();
  if (!AnyVerificationTicked(checks)) return;
  // If, after preparation, none of address, name or phone is requested, the run goes on unsent and
  // ExchangeStarting is never called.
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
    ContactBoxes boxes = display_.ShownContact();
    FillRequestTables(boxes, state_.results, state_.mintSlot);
    display_.ShowContact(boxes);
    display_.SetPollInterval(kPollIntervalMs);

    // The full request is what gets posted; only the masked copy, with the customer identifier
    // hidden, is saved to the data folder.
    const std::string request =
        BuildRequestXml(checks, state_.results, state_.texts, state_.mintSlot);
    WriteTextFile(environment_.files, state_.texts.mstrCPERSONALFOLDER, kRequestFileName,
                  MaskedCopy(request, state_.texts.mstrCustomerID));
    display_.SetStatusRecord(kPendingText);

    display_.ShowRequestSent();

    // Requested flags are cleared before the server is marked, so the placeholder response written
    // next names only this request's server.
    ClearServerRequests();
    const std::int16_t server = CurrentServer(servers_);
    MarkServerRequested(server, kPictureBuilding);
    WriteTextFile(environment_.files, state_.texts.mstrCPERSONALFOLDER, kResponseFileName,
                  BuildPendingResponseXml(servers_));

    // A fresh request object comes from the factory on each send. If the factory, Open or Send
    // throws, the catch reports ExchangeFailed and the run never advances to sent.
    servers_.mobjXMLHTTP = servers_.make_request();
    servers_.mobjXMLHTTP->Open("POST", servers_.mstrCurrentURL, true);
    servers_.mobjXMLHTTP->Send(request);

    servers_.mintTimeOutSecs = display_.TimeOutSetting();
    servers_.mdtRequestStart = loop_.Clock().WallNow();
    state_.run.Advance(RunEvent::kSent);

    // The posted picture replaces the building one. Server 0 leaves the usable flags and
    // mintServerInUse as they were, and ShowServerStatus then redraws only servers not marked
    // requested.
    ClearServerRequests();
    MarkServerRequested(server, kPicturePosted);
    if (server != 0) {
      (server == 1 ? servers_.mblnServer1Usable : servers_.mblnServer2Usable) = true;
      servers_.mintServerInUse = server;
    }
    ShowServerStatus();
  } catch (const std::exception&) {
    events_.ExchangeFailed();
  }
}

}  // namespace pellumar
