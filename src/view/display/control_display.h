#pragma once
// The control's display: its form and panel, the look of each address type, and the procedures
// that show the control's state on the panel, one source file per topic. It is handed the state
// it shows and tells the control what happens through DisplayEvents. Result tables are element
// `mintSlot`, boxes element `mintPanel`.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/draw/color.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "view/display/display_events.h"
#include "view/display/exchange_display.h"
#include "view/display/pane_documents.h"
#include "view/display/panel.h"
#include "view/state/control_state.h"
#include "view/state/look.h"

namespace pellumar {

class PieceList;

class ControlDisplay final : public ExchangeDisplay {
 public:
  // The panel built on a form of `loop`, showing `state`; what happens is told to `events`. The
  // state and the events must outlive the display.
  ControlDisplay(ControlState& state, platform::ui::EventLoop& loop, DisplayEvents& events)
      : state_(state),
        events_(events),
        form_(std::make_shared<platform::ui::Form>("Pellumar", loop)),
        panel(*form_) {}
  ControlDisplay(const ControlDisplay&) = delete;
  ControlDisplay& operator=(const ControlDisplay&) = delete;

  // --- Look per address type (address_look.cpp). Each takes the address type 0 to 3 and
  // raises run-time error 9 for any other; errors reach the caller. ---
  // Plain colours of the contact and result boxes; repaints the phone number black.
  void ApplyFieldColors(std::int16_t Theme);
  // ApplyFieldColors plus the frames' captions and colours and the labels' back colours.
  void ApplyAddressTypeTheme(std::int16_t Theme);
  // Label captions and box tool-tips from `look.mstrPartCaption` / `look.mstrPartToolTip`.
  void ApplyLabelCaptions(std::int16_t Theme);
  void ApplyFieldToolTips(std::int16_t Theme);

  // --- The address boxes and status panes (address_boxes.cpp). Each shows its own error in a
  // message box and ends there. ---
  void SetAddressBackColor(platform::ui::draw::Color BackColor);
  void SetAddressForeColor(platform::ui::draw::Color ForeColor);
  void SetAddressFontBold(bool Bold) override;
  // The five address boxes in black on white.
  void ResetAddressFieldColors();
  // Back colour of both `rtbStatusType` panes and `rtbStatus` elements 0 and 1.
  void SetStatusPanesBackColor(platform::ui::draw::Color BackColor);
  // Empties the five status panes: empty black text, not bold.
  void ClearStatusPanes();

  // --- Resetting the result and contact boxes (result_boxes.cpp); errors reach the caller. ---
  // Every result box and `mstrTimeOffset` take Value.
  void SetResultBoxesText(std::string_view Value);
  void RefreshResultBoxes();
  // The contact boxes, the phone box and the first three status panes show Value in black on
  // the plain back colour, not bold.
  void ClearContactPanel(std::string_view Value);
  void RefreshContactBoxes();

  // --- Status panes and status display (status_display.cpp, field_highlighting.cpp,
  // result_boxes_from_record.cpp); errors reach the caller. ---
  // The status panes (`rtbStatus` elements): messages, the detailed report, and the summary (the
  // Address Status Report, lookup results and My Record's status).
  static constexpr std::int16_t kMessagePane = 0;
  static constexpr std::int16_t kReportPane = 1;
  static constexpr std::int16_t kSummaryPane = 2;
  // The rich-text box shows `mstrHtmlHead`, Markup and `mstrHtmlTail` as rich text and is
  // refreshed.
  void ShowPaneMarkup(platform::ui::RichTextBox& Pane, std::string_view Markup);
  // Pane `Index` of `rtbStatus` shows `mstrHtmlHead`, Markup and `mstrHtmlTail` and is refreshed.
  void SetStatusPane(std::int16_t Index, std::string_view Markup);
  // The summary pane shows an empty document in the plain text colour.
  void ClearSummaryPane();
  // Shows the status record held in `txtStatus(Slot)`: verdict word, run counters (with
  // `CountStatistics` in a Verify run), default address error texts, address box marks, result
  // boxes and the verdict, Last Verified and message panes; then the address corrections, and
  // the result boxes are repainted. An empty text changes nothing; a text without "|" only runs
  // the corrections and the repaint.
  void ShowVerificationStatus(std::int16_t Slot, bool CountStatistics);
  // Marks the address boxes that the address detail code `Code` rejects, or puts them back to
  // their plain look for "!" (not requested).
  void MarkAddressBoxes(std::string_view Code);
  // Items 10 to 36 of a split status record into the result boxes, with the time-zone and
  // gender words, the time offset to My Record and the marks of disagreeing phone results.
  void ShowRecordResultBoxes(const PieceList& Items);

  // --- The status record (status_record_display.cpp) ---
  // After an accepted answer for `mintSlot`: builds the status record into `txtStatus`, shows
  // it, writes the detailed report and the phone box, wants the write-back into ACT! when
  // automatic update is on, and shows the report and the Address Status Report; then tells that
  // the result is shown, or that showing it failed. The run step, which shows the Address Status
  // Report itself right after, passes false to have it built once. True when the result is shown;
  // false when it failed (the run has ended).
  bool ProcessVerificationResult(bool ShowStatusReport = true);
  // In a Verify run: the summary pane shows the Address Status Report; during a batch the
  // progress bar and its label move. Outside one the last run's report stands. Errors reach the
  // caller.
  void ShowAddressStatusReport();

  // --- What the service client reads and shows during an exchange (service_exchange.cpp) ---
  VerifyChecks TickedChecks() const override;
  ContactBoxes ShownContact() const override;
  std::int16_t TimeOutSetting() const override;
  int AttemptsSetting() const override;
  void ResetResultBoxes() override;
  void ResetStatusPanes() override;
  void ShowContact(const ContactBoxes& boxes) override;
  void TickAddressVerify(bool ticked) override;
  void SetStatusRecord(std::string_view record) override;
  void SetPollInterval(int milliseconds) override;
  void ShowRequestSent() override;
  std::int16_t ShownServerPicture(std::int16_t server) const override;
  void ShowServerPicture(std::int16_t server, std::int16_t element) override;
  void ShowServerPictures(std::int16_t server1, std::int16_t server2) override;
  void SetResultBox(ResultBox box, std::string_view text) override;
  void MarkNameBox(std::optional<bool> bold, std::optional<platform::ui::draw::Color> fore_color,
                   std::optional<platform::ui::draw::Color> back_color) override;
  void ShowAnswerRefused(std::string_view message, bool both_verdict_panes) override;
  void ShowUnparsableAnswer(std::string_view message) override;
  void ShowTimedOut(std::string_view message) override;
  void ShowCommunicationError(std::string_view cause) override;
  void ShowTryingNextServer(std::string_view cause) override;
  void ShowServersUnavailable(std::string_view cause, std::string_view support_phone) override;
  void ShowTimeOutCaption(std::string_view caption) override;
  void ShowBatchProgress(std::int16_t done) override;
  void HideBatchProgress() override;
  void ShowContactTime(std::string_view time) override;

  // The form the panel is built on.
  platform::ui::Form& Form() const { return *form_; }

 private:
  // ShowVerificationStatus, appending the detailed report's address section to `report`.
  void ShowVerificationStatus(std::int16_t Slot, bool CountStatistics, std::string& report);
  // With address verification on: writes each returned address value that differs from its
  // box into the box in bold and appends the report's address section to `report`, preceded by
  // the major-error line when `MajorError`.
  void ShowAddressCorrections(bool MajorError, std::string& report);
  // The message pane shows plain `message` in the error colour.
  void ShowErrorMessage(std::string_view message);
  // The message pane shows the plain text `text` and is repainted.
  void ShowMessageText(std::string_view text);

  ControlState& state_;
  DisplayEvents& events_;
  std::shared_ptr<platform::ui::Form> form_;  // before the panel built on it
  PaneDocuments documents_;

 public:
  // The colours and captions of each address type, filled at start-up.
  Look look;
  // The controls of the panel, bound once.
  Panel panel;
};

}  // namespace pellumar
