// What the service client reads from the panel and shows on it during an exchange.

#include <string>
#include <string_view>

#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/timer.h"
#include "view/display/control_display.h"
#include "view/display/control_helpers.h"
#include "view/display/html_to_rtf.h"
#include "view/display/pane_markup.h"
#include "view/display/result_reset.h"
#include "view/display/status_report.h"
#include "view/display/verify_form.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

// The indicator of server 1 or 2.
ui::Image& Indicator(const Panel& panel, std::int16_t server) {
  // Any server number other than 1, such as 0 or 3, selects the second indicator.
  return server == 1 ? panel.imgNet1 : panel.imgNet2;
}

// The message pane's plain text for an exchange that failed for `cause`.
std::string FailureText(std::string_view cause) { return "ERROR:" + std::string(cause); }

}  // namespace

VerifyChecks ControlDisplay::TickedChecks() const { return ReadVerifyChecks(panel); }

ContactBoxes ControlDisplay::ShownContact() const {
  // Reads the contact boxes of the panel row chosen by state_.mintPanel, the same row that the
  // result and name box methods below write to.
  return ReadContactBoxes(panel, state_.mintPanel);
}

std::int16_t ControlDisplay::TimeOutSetting() const {
  return static_cast<std::int16_t>(panel.SliderTimerTimeOut.Value());
}

int ControlDisplay::AttemptsSetting() const { return panel.SliderRequestsAttempts.Value(); }

// Each result box gets "_" as its empty marker before the repaint, and the current row's phone box
// loses any white-free background or bold left from an earlier marking.
void ControlDisplay::ResetResultBoxes() {
  SetResultBoxesText("_");
  RefreshResultBoxes();
  auto& phone = panel.rtbCF_Phone[state_.mintPanel];
  phone.SetBackColor(ui::draw::kWhite);
  SetFontBold(phone, false);
}

void ControlDisplay::ResetStatusPanes() {
  // The back color is set before the panes are cleared, so the emptied panes already show the
  // reset color.
  SetStatusPanesBackColor(kResetBackColor);
  ClearStatusPanes();
}

void ControlDisplay::ShowContact(const ContactBoxes& boxes) {
  ShowContactBoxes(panel, state_.mintPanel, boxes);
}

void ControlDisplay::TickAddressVerify(bool ticked) {
  panel.chkAddressVerify.SetValue(ticked ? ui::vbChecked : ui::vbUnchecked);
}

void ControlDisplay::SetStatusRecord(std::string_view record) {
  panel.SetStatusRecord(state_.mintSlot, record);
}

void ControlDisplay::SetPollInterval(int milliseconds) { panel.Timer1.SetInterval(milliseconds); }

// Compares picture handles, not images: the index of the first of imgNet[0..3] whose picture the
// indicator holds is returned. For example, an indicator showing imgNet[2]'s picture gives 2, and
// one showing none of them gives -1.
std::int16_t ControlDisplay::ShownServerPicture(std::int16_t server) const {
  const ui::Image& indicator = Indicator(panel, server);
  for (std::int16_t element = 0; element <= 3; ++element) {
    if (ui::PictureHandle(panel.imgNet[element].GetPicture()) ==
        ui::PictureHandle(indicator.GetPicture())) {
      return element;
    }
  }
  return -1;
}

void ControlDisplay::ShowServerPicture(std::int16_t server, std::int16_t element) {
  auto& indicator = Indicator(panel, server);
  // element indexes imgNet directly, with no range check of its own; the result is the value
  // ShownServerPicture later reports for this server.
  indicator.SetPicture(panel.imgNet[element].GetPicture());
  indicator.Refresh();
}

void ControlDisplay::ShowServerPictures(std::int16_t server1, std::int16_t server2) {
  // elements[0] belongs to server 1 and elements[1] to server 2. ShowServerPictures(kKeepPicture,
  // 2) changes only imgNet2, yet both indicators are repainted.
  const std::int16_t elements[] = {server1, server2};
  for (std::int16_t server = 1; server <= 2; ++server) {
    const std::int16_t element = elements[server - 1];
    if (element != kKeepPicture) {
      Indicator(panel, server).SetPicture(panel.imgNet[element].GetPicture());
    }
  }
  panel.imgNet1.Refresh();
  panel.imgNet2.Refresh();
}

void ControlDisplay::SetResultBox(ResultBox box, std::string_view text) {
  // Writes to the row given by state_.mintPanel, so the row must be chosen before results are
  // shown.
  panel.Box(box)[state_.mintPanel].SetText(text);
}

void ControlDisplay::MarkNameBox(std::optional<bool> bold,
                                 std::optional<ui::draw::Color> fore_color,
                                 std::optional<ui::draw::Color> back_color) {
  // An empty optional leaves that attribute alone: MarkNameBox(true, std::nullopt, color) bolds
  // the name and sets only its background.
  auto& name_box = panel.Box(ContactBox::kName)[state_.mintPanel];
  if (bold) SetFontBold(name_box, *bold);
  if (fore_color) name_box.SetForeColor(*fore_color);
  if (back_color) name_box.SetBackColor(*back_color);
}

void ControlDisplay::ShowRequestSent() {
  std::string markup;
  // Followed by a line break in the markup; the pane is repainted through SetStatusPane.
  AppendFont(markup, kErrorColor, "Verification requested...");
  markup += "<br>";
  SetStatusPane(kMessagePane, markup);
}

void ControlDisplay::ShowAnswerRefused(std::string_view message, bool both_verdict_panes) {
  constexpr std::string_view kVerdict = "ADDRESS_ERROR";
  // Only the first verdict pane depends on the flag; with false it keeps its earlier content while
  // the second always shows the verdict.
  if (both_verdict_panes) panel.rtbStatusType[0].SetText(kVerdict);
  panel.rtbStatusType[1].SetText(kVerdict);
  ShowErrorMessage(message);
}

void ControlDisplay::ShowUnparsableAnswer(std::string_view message) {
  std::string verdict;
  AppendFont(verdict, kErrorColor, "XML Response ERROR", /*bold=*/true);
  // The verdict is wrapped in the shared HTML head and tail before conversion, and the same RTF
  // goes to both verdict panes.
  const std::string rtf =
      HtmlToRtf(state_.texts.mstrHtmlHead + verdict + state_.texts.mstrHtmlTail, false);
  panel.rtbStatusType[0].SetTextRTF(rtf);
  panel.rtbStatusType[1].SetTextRTF(rtf);
  ShowErrorMessage(message);
}

void ControlDisplay::ShowTimedOut(std::string_view message) { ShowErrorMessage(message); }

void ControlDisplay::ShowCommunicationError(std::string_view cause) {
  // Plain text with no Refresh, unlike ShowMessageText, so the pane shows it only at its next
  // repaint.
  panel.rtbStatus[kMessagePane].SetText(FailureText(cause));
}

void ControlDisplay::ShowTryingNextServer(std::string_view cause) {
  // The cause is not escaped: "<Not Found>" gives "ERROR:<Not Found> .Trying again with next
  // server..." as literal text.
  ShowMessageText(FailureText(cause) + " .Trying again with next server...");
}

void ControlDisplay::ShowServersUnavailable(std::string_view cause,
                                            std::string_view support_phone) {
  ShowMessageText(FailureText(cause) +
                  " .All Servers are not available, Please Try Later or Contact Customer "
                  "Support " +
                  std::string(support_phone));
}

void ControlDisplay::ShowErrorMessage(std::string_view message) {
  std::string markup;
  // Escaping keeps characters such as <, > and & in the message as visible text instead of markup.
  AppendFont(markup, kErrorColor, EscapeMarkup(message));
  SetStatusPane(kMessagePane, markup);
}

void ControlDisplay::ShowMessageText(std::string_view text) {
  auto& pane = panel.rtbStatus[kMessagePane];
  // Plain text replaces the pane's markup look entirely.
  pane.SetText(text);
  pane.Refresh();
}

void ControlDisplay::ShowTimeOutCaption(std::string_view caption) {
  panel.lblTimeOut.SetCaption(caption);
  panel.lblTimeOut.Refresh();
}

void ControlDisplay::ShowBatchProgress(std::int16_t done) {
  try {
    // Any platform::text::RuntimeError in this block, such as a record count that is not a number,
    // is swallowed and leaves the bar and caption as they were.
    const std::int16_t total =
        platform::text::CInt(platform::text::Trim(panel.txtRecordsNumber.Text()));
    const std::string caption = ProgressCaption(done, total);
    auto& bar = panel.PrBarRunnning;
    // The bar's value is set before the caption, and the bar is repainted after the label.
    bar.SetValue(done);
    panel.lblPrBarRunnning.SetCaption(caption);
    panel.lblPrBarRunnning.Refresh();
    bar.Refresh();
  } catch (const platform::text::RuntimeError&) {
  }
}

// Only hides the bar; its value and caption stay as they were.
void ControlDisplay::HideBatchProgress() { panel.PrBarRunnning.SetVisible(false); }

void ControlDisplay::ShowContactTime(std::string_view time) {
  // The time goes into the box of the current row, which is repainted right away.
  auto& box = panel.txtCustomerTime[state_.mintPanel];
  box.SetText(time);
  box.Refresh();
}

}  // namespace pellumar
