// The in-process server of the test contact-tab control (see test_tab_control.h).

#include "host/test_control/test_tab_control.h"

#include <memory>
#include <string>

#include "platform/act/busy_state.h"
#include "platform/act/contact_tab_control.h"
#include "platform/com/creation.h"
#include "platform/com/server_module.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/timer.h"
#include "platform/ui/form/form.h"
#include "platform/ui/shell/message_box.h"

namespace pellumar::host::test_control {
namespace {

namespace com = platform::com;
namespace ui = platform::ui;

// Serves one form and answers the host through IContactTabControl and IBusyState. view_ and
// events_ are set only in Place, so the buttons, ShowCompany and the change events need Place to
// have run first. AppClosing(false) clears view_ again.
class TestTabControl final : public com::IUnknown,
                             public platform::act::IContactTabControl,
                             public platform::act::IBusyState {
 public:
  // The form's own Move takes twips, which is 240 by 120 pixels times kTwipsPerPixel. Its
  // children's Move values are in pixels, under the scale mode just set.
  TestTabControl() : form_(std::make_shared<ui::Form>("TestTab")) {
    form_->SetScaleMode(ui::vbPixels);
    form_->Move(0, 0, 240 * ui::kTwipsPerPixel, 120 * ui::kTwipsPerPixel);
    company_ = &form_->Add<ui::TextBox>("txtCompany");
    company_->Move(8, 8, 220, 20);
    note_ = &form_->Add<ui::TextBox>("txtNote");
    note_->Move(8, 36, 220, 20);
    auto& next = form_->Add<ui::Label>("cmdNext");
    next.SetCaption("Next");
    next.Move(8, 64, 60, 20);
    next.on_click = [this] { view_->Invoke(1303, {}); };
    auto& save = form_->Add<ui::Label>("cmdSave");
    save.SetCaption("Save");
    save.Move(80, 64, 60, 20);
    save.on_click = [this] { Save(); };
    auto& work = form_->Add<ui::Label>("cmdWork");
    work.SetCaption("Work");
    work.Move(152, 64, 60, 20);
    // Busy for two ticks: at ticks_ 3 this sets busy_until_tick_ to 5, and IsBusy holds while
    // ticks_ is 3 or 4.
    work.on_click = [this] { busy_until_tick_ = ticks_ + 2; };
    auto& tick = form_->Add<ui::Timer>("tmrTick");
    tick.SetInterval(500);
    tick.on_timer = [this] { ++ticks_; };
  }

  // Returns this, cast to the base that was asked for, so the pointer addresses that interface's
  // part of the object; any other id gets nullptr.
  void* QueryInterface(const com::Guid& iid) override {
    if (iid == com::kIidIUnknown) return static_cast<com::IUnknown*>(this);
    if (iid == IContactTabControl::kIid) return static_cast<IContactTabControl*>(this);
    if (iid == IBusyState::kIid) return static_cast<IBusyState*>(this);
    return nullptr;
  }

  // Order matters here. The application object comes first, and the view is made from what its
  // member 20 returns. Then event member 1 is called with 0 and txtCompany is filled. std::get
  // throws when a result is not a dispatch pointer.
  void Place(std::shared_ptr<platform::act::EventControl> act_events) override {
    events_ = std::move(act_events);
    app_ = com::CreateObject("ACTOLE.APPOBJECT");
    const auto views = std::get<std::shared_ptr<com::IDispatch>>(app_->Invoke(20, {}));
    const com::Variant create[] = {std::int16_t{1}, std::string("CV")};
    view_ = std::get<std::shared_ptr<com::IDispatch>>(views->Invoke(1202, create));
    const com::Variant zero[] = {std::int32_t{0}};
    events_->Invoke(1, zero);
    ShowCompany();
    if (company_->Text() == kAskAtStart) ui::MsgBox("Go on?", ui::vbOKOnly);
  }

  ui::Form& Form() override { return *form_; }

  bool IsBusy() const override { return ticks_ < busy_until_tick_; }

  // These three note their code and refresh txtCompany; the two below only note theirs.
  void ViewChanged(const std::string&) override { Note("11;", true); }
  void ContactChanged(const std::string&) override { Note("13;", true); }
  void PositionChanged(const std::string&) override { Note("14;", true); }
  void RecordChanged() override { Note("21;", false); }
  // With true it only calls event member 2; with false it calls member 28 on the application and
  // releases the view before the application.
  void AppClosing(bool flag) override {
    Note(flag ? "22t;" : "22f;", false);
    if (flag) {
      events_->Invoke(2, {});
    } else {
      app_->Invoke(28, {});
      view_.reset();
      app_.reset();
    }
  }

 private:
  // events_seen_ only grows, for example to "14;13;21;" after three events.
  void Note(const char* event, bool show) {
    events_seen_ += event;
    if (show) ShowCompany();
  }

  void ShowCompany() {
    const com::Variant company[] = {std::int32_t{platform::act::field::kCompany}};
    company_->SetText(std::get<std::string>(view_->Invoke(1315, company)));
  }

  void Write(platform::act::FieldNumber field, const std::string& value) {
    const com::Variant args[] = {std::int32_t{field}, value};
    view_->Invoke(1316, args);
  }

  // Three writes in this order; the tick count goes as decimal text, such as "7".
  void Save() {
    Write(kNoteField, note_->Text());
    Write(kEventsField, events_seen_);
    Write(kTicksField, std::to_string(ticks_));
  }

  std::shared_ptr<ui::Form> form_;
  ui::TextBox* company_;
  ui::TextBox* note_;
  std::shared_ptr<platform::act::EventControl> events_;
  std::shared_ptr<com::IDispatch> app_;
  std::shared_ptr<com::IDispatch> view_;
  std::string events_seen_;
  int ticks_ = 0;
  int busy_until_tick_ = 0;
};

}  // namespace
}  // namespace pellumar::host::test_control

// Built on the first call: one class under its id and ProgID, with threading model "Apartment" and
// no type library, made by CountingFactoryOf<TestTabControl>.
const platform::com::ServerModule& platform::com::ThisServerModule() {
  using pellumar::host::test_control::TestTabControl;
  static const ServerModule module{
      .classes = {{{pellumar::host::test_control::kClsidTestTabControl, "Test contact-tab control",
                    pellumar::host::test_control::kProgIdTestTabControl, "1.0", "Apartment",
                    std::nullopt},
                   &CountingFactoryOf<TestTabControl>}},
      .type_library = std::nullopt};
  return module;
}
