#pragma once
// ACT!'s contact view as a window: a card with the current contact's main fields and ACT!'s
// own tabs of home address and user fields, which the user edits (ACT! writes a field when the
// user leaves it, when the window turns to another form, and before a move), the record
// navigation (first, previous, next, last and "n of m") and the lookup, and a tab for each
// view-tab file, whose page shows what that tab hosts. It is ACT!'s window on the session's
// lookup and follows ACT!'s events, so every move, lookup and field write shows at once, whether
// the user or a control made it. Its boxes are Unicode: the user types, pastes and looks up any
// text, which ACT! stores as it is.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/act/event_control.h"
#include "platform/act/events.h"
#include "platform/act/fields.h"
#include "platform/act/session.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
class Label;
class TabControl;
class TextBox;
}  // namespace platform::ui

namespace pellumar::host {

class ContactView final : public platform::act::EventSink {
 public:
  // The view of `session` on `loop`, with a tab for each of `tab_titles` (ANSI) whose page holds
  // `page_width` x `page_height` pixels; loaded, not shown.
  ContactView(std::shared_ptr<platform::act::Session> session, platform::ui::EventLoop& loop,
              const std::vector<std::string>& tab_titles, int page_width, int page_height);
  ~ContactView() override;
  ContactView(const ContactView&) = delete;
  ContactView& operator=(const ContactView&) = delete;

  platform::ui::Form& Window() const { return *form_; }
  // The control over which tab `index`'s page shows what it hosts.
  const platform::ui::Control& PageSite(int index) const;
  // Shows `text` on tab `index`'s page in place of what it could not host.
  void ShowPageError(int index, std::string_view text);

  // Writes the field being edited into ACT! when its text changed.
  void CommitEdit();

  void ViewChanged(const std::string& view_name) override;
  void ContactChanged(const std::string& record_id) override;
  void PositionChanged(const std::string& record_id) override;
  void RecordChanged() override;
  void AppClosing(bool flag) override;

 private:
  struct FieldBox {
    platform::act::FieldNumber field;
    platform::ui::TextBox* box;
    std::string shown;  // the value as ACT! gave it (UTF-8)
  };

  void AddNavigation();
  void AddLookup();
  // A column of labelled field boxes from (left, top), on the form or on a tab's page.
  void AddFields(std::span<const platform::act::FieldNumber> numbers, platform::ui::Control* page,
                 int index, int left, int top);
  // The card, ACT!'s own tabs of fields, and a tab for each view-tab file; sizes the form.
  void AddTabs(const std::vector<std::string>& tab_titles, int page_width, int page_height);
  // Reads the current contact into the card, with its place in the lookup.
  void ShowContact();
  // Writes any edit, then does what the user asked of ACT!; the session shows where it led.
  template <typename Action>
  void Act(Action action);
  void Lookup();

  std::shared_ptr<platform::act::Session> session_;
  std::shared_ptr<platform::ui::Form> form_;
  std::shared_ptr<platform::act::EventControl> events_;
  std::vector<FieldBox> fields_;
  platform::ui::Label* position_ = nullptr;
  platform::ui::TabControl* tabs_ = nullptr;
  std::vector<platform::ui::Control*> sites_;
  bool closed_ = false;
};

}  // namespace pellumar::host
