#pragma once
// What the service client reads from the display and asks it to show during an exchange with
// the verification service. Contact and result boxes are element `mintPanel`, the status record
// element `mintSlot`. Each setter sets its controls' values, which raise their events.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ui/draw/color.h"
#include "view/state/contact_boxes.h"
#include "view/state/result_box_table.h"
#include "view/state/verify_checks.h"

namespace pellumar {

class ExchangeDisplay {
 public:
  // --- What a request is made from ---
  // The verify check boxes as ticked now.
  virtual VerifyChecks TickedChecks() const = 0;
  // The texts of the contact boxes now.
  virtual ContactBoxes ShownContact() const = 0;
  // The time-out slider's seconds and the attempts slider's value.
  virtual std::int16_t TimeOutSetting() const = 0;
  virtual int AttemptsSetting() const = 0;

  // --- Preparing and sending ---
  // The result boxes show "_" and are repainted; the phone box goes white and not bold.
  virtual void ResetResultBoxes() = 0;
  virtual void SetAddressFontBold(bool Bold) = 0;
  // The status panes on the reset back colour, emptied.
  virtual void ResetStatusPanes() = 0;
  // The contact boxes show `boxes`, each repainted.
  virtual void ShowContact(const ContactBoxes& boxes) = 0;
  // The address verify check box is ticked or not (its Click follows).
  virtual void TickAddressVerify(bool ticked) = 0;
  virtual void SetStatusRecord(std::string_view record) = 0;
  // The polling timer's interval; 0 stops it.
  virtual void SetPollInterval(int milliseconds) = 0;
  // The message pane (`rtbStatus` element 0) says that the verification is requested.
  virtual void ShowRequestSent() = 0;

  // --- The server indicators, by `imgNet` element ---
  // Element shown by the indicator of server 1 or 2 among elements 0 to 3, or -1.
  virtual std::int16_t ShownServerPicture(std::int16_t server) const = 0;
  // The indicator of server 1 or 2 shows `element` and is repainted.
  virtual void ShowServerPicture(std::int16_t server, std::int16_t element) = 0;
  // Each indicator shows its element (kKeepPicture leaves it), then both are repainted.
  static constexpr std::int16_t kKeepPicture = -1;
  virtual void ShowServerPictures(std::int16_t server1, std::int16_t server2) = 0;

  // --- The answer ---
  virtual void SetResultBox(ResultBox box, std::string_view text) = 0;
  // The name box's boldness, then fore and back colours; an empty one keeps the box's own.
  virtual void MarkNameBox(std::optional<bool> bold,
                           std::optional<platform::ui::draw::Color> fore_color,
                           std::optional<platform::ui::draw::Color> back_color) = 0;

  // --- What went wrong. `message` and `cause` are plain texts. ---
  // The answer is refused: the verdict panes (`rtbStatusType`) show the address error, both or
  // only the second, and the message pane shows `message` as an error.
  virtual void ShowAnswerRefused(std::string_view message, bool both_verdict_panes) = 0;
  // The answer cannot be parsed: both verdict panes say so, and the message pane shows `message`
  // as an error.
  virtual void ShowUnparsableAnswer(std::string_view message) = 0;
  // No answer came in time: the message pane shows `message` as an error.
  virtual void ShowTimedOut(std::string_view message) = 0;
  // The exchange failed for `cause`: the message pane says so, unrepainted until the fail-over
  // tells what follows.
  virtual void ShowCommunicationError(std::string_view cause) = 0;
  // What follows the failure for `cause`: the request goes to the next server, or no server is
  // left and the user is to try later or call `support_phone`.
  virtual void ShowTryingNextServer(std::string_view cause) = 0;
  virtual void ShowServersUnavailable(std::string_view cause, std::string_view support_phone) = 0;

  // --- The timers' displays ---
  // The time-out label shows `caption` and is repainted.
  virtual void ShowTimeOutCaption(std::string_view caption) = 0;
  // The batch progress at `done` contacts of the records box's number; a records box without a
  // usable number leaves it as it stands.
  virtual void ShowBatchProgress(std::int16_t done) = 0;
  virtual void HideBatchProgress() = 0;
  // The contact's local time box shows `time` and is repainted.
  virtual void ShowContactTime(std::string_view time) = 0;

 protected:
  ~ExchangeDisplay() = default;
};

}  // namespace pellumar
