#pragma once
// The Pellumar control's panel: every control of the designed layout (panel_layout.h), built
// once onto the control's form with its design-time state, and the controls the control's
// procedures use bound once to the members below. A control the layout lacks fails the panel's
// building, never a procedure. Control arrays are indexed as the procedures index them: the
// contact and result boxes, their labels and the frames by `mintPanel`, `txtStatus` by the address
// slot, the panes by pane.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/timer.h"
#include "platform/ui/form/form.h"
#include "view/display/control_array.h"
#include "view/state/contact_box_table.h"
#include "view/state/result_box_table.h"
#include "widgets/button/ch_button.h"

namespace pellumar {

class Panel {
 public:
  // Builds the layout onto `form`, which must hold no controls yet, sizes the form to the
  // panel's surface and binds the members.
  explicit Panel(platform::ui::Form& form);
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // The chButton of the panel's button `name` ("cmdVerify", ...), for walks over the layout;
  // run-time error 340 when the panel has no such button.
  chButton& Button(std::string_view name) const;

  // --- The contact and result boxes of the tables, and their labels ---
  // A contact text box (every contact box but the phone's, `rtbCF_Phone`).
  const ControlArray<platform::ui::TextBox, 1>& Box(ContactBox box) const;
  const ControlArray<platform::ui::Label, 1>& Label(ContactBox box) const;
  // A result box of a control array (every one but `txtAddressDistance`).
  const ControlArray<platform::ui::TextBox, 1>& Box(ResultBox box) const;
  // The label of a result box that has one.
  const ControlArray<platform::ui::Label, 1>& Label(ResultBox box) const;

  // --- What hidden boxes hold for the rest of the control ---
  // `txtBatch` reads "Y": the Verify button starts a batch.
  bool BatchChosen() const;
  void SetBatchChosen(bool chosen);
  // `txtAutomaticUpdate` reads "Y": every processed answer is written back into ACT!.
  bool AutomaticUpdateChosen() const;
  void SetAutomaticUpdateChosen(bool chosen);
  // `txtStatus(Slot)`: the status record of the address slot, or a passing text.
  const std::string& StatusRecord(int slot) const;
  void SetStatusRecord(int slot, std::string_view record);
  // `txtComboActStatusField(Slot)`: the ACT! field number, as text, that keeps the status
  // record of address type 0 (Business) or 1 (Personal).
  const std::string& StatusFieldCode(int slot) const;
  void SetStatusFieldCode(int slot, std::string_view code);
  // `txtLookupType(0)`: the code the lookup by status searches for.
  const std::string& LookupCode() const;
  void SetLookupCode(std::string_view code);

  // --- The tab control and frames ---
  platform::ui::TabControl& SSTab3;
  ControlArray<platform::ui::Frame, 1> FrAddress;
  ControlArray<platform::ui::Frame, 1> FrAddressRelated;
  ControlArray<platform::ui::Frame, 1> FrPhone;
  ControlArray<platform::ui::Frame, 1> FrPhoneRelated;
  platform::ui::Frame& FrAreaCode;
  platform::ui::Frame& FrProgress;

  // --- Beside the contact and result boxes ---
  ControlArray<platform::ui::RichTextBox, 1> rtbCF_Phone;
  ControlArray<platform::ui::Label, 1> lblPhDistance1;  // "miles", after the phone's distance
  ControlArray<platform::ui::TextBox, 1> txtCustomerTime;
  platform::ui::TextBox& txtAddressDistance;
  platform::ui::TextBox& txtStatusDate;

  // --- The status panes ---
  ControlArray<platform::ui::RichTextBox, 3> rtbStatus;
  ControlArray<platform::ui::RichTextBox, 2> rtbStatusType;

  // --- The tool panel ---
  chButton& cmdVerify;
  chButton& cmdUpdate;
  chButton& cmdContact;
  chButton& cmdLookup0;
  chButton& cmdHelp;
  chButton& cmdAboutUs;
  chButton& cmdFeedback;
  platform::ui::CheckBox& chkBatch;
  platform::ui::CheckBox& chkAutomaticUpdate;
  platform::ui::TextBox& txtRecordsNumber;
  ControlArray<platform::ui::OptionButton, 3> OpAddress;
  ControlArray<platform::ui::ComboBox, 1> ComboLookupType;
  platform::ui::Label& lblPrBarRunnning;
  platform::ui::ProgressBar& PrBarRunnning;
  platform::ui::Label& lblTimeOut;

  // --- The Advanced page ---
  ControlArray<platform::ui::ComboBox, 2> ComboActStatusField;
  chButton& cmdSaveStatus;
  platform::ui::Slider& SliderTimerTimeOut;
  platform::ui::Label& lblSliderTimerTimeOut;
  platform::ui::Slider& SliderRequestsAttempts;
  platform::ui::Label& lblSliderRequestsAttempts;

  // --- Hidden: the verify check boxes, the server indicators and their pictures, the timers ---
  platform::ui::CheckBox& chkAddressVerify;
  platform::ui::CheckBox& chkNameVerify;
  platform::ui::CheckBox& chkPhoneVerify;
  platform::ui::Image& imgNet1;
  platform::ui::Image& imgNet2;
  ControlArray<platform::ui::Image, 7> imgNet;
  platform::ui::Timer& Timer1;
  platform::ui::Timer& TimeTimer;

 private:
  using Buttons = std::vector<std::pair<std::string_view, std::unique_ptr<chButton>>>;
  // Binds the members to the controls of the built `form` and its `buttons`.
  Panel(platform::ui::Form& form, Buttons buttons);

  // The hidden boxes behind the accessors above.
  platform::ui::TextBox& txtBatch;
  platform::ui::TextBox& txtAutomaticUpdate;
  ControlArray<platform::ui::TextBox, 3> txtStatus;
  ControlArray<platform::ui::TextBox, 2> txtComboActStatusField;
  ControlArray<platform::ui::TextBox, 1> txtLookupType;

  // The tables' boxes and labels, by table row.
  std::vector<ControlArray<platform::ui::TextBox, 1>> contact_boxes_;
  std::vector<ControlArray<platform::ui::Label, 1>> contact_labels_;
  std::vector<std::optional<ControlArray<platform::ui::TextBox, 1>>> result_boxes_;
  std::vector<std::optional<ControlArray<platform::ui::Label, 1>>> result_labels_;

  Buttons buttons_;
};

}  // namespace pellumar
