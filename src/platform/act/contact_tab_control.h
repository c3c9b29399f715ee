#pragma once
// What ACT! needs of a control that a contact-view tab's start page hosts. ACT! creates the
// control by the class id the page names, asks it for this interface, places its event control
// on it and shows its form in the tab. The control reaches ACT!'s automation objects itself, by
// creating "ACTOLE.APPOBJECT".

#include <memory>

#include "platform/act/event_control.h"
#include "platform/act/events.h"
#include "platform/com/guid.h"

namespace platform::ui {
class Form;
}  // namespace platform::ui

namespace platform::act {

// The control is the EventSink of the event control placed on it.
class IContactTabControl : public EventSink {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("{6D1B3F52-8C4E-4A7B-9E21-5F0A3C7D9B14}");

  // Places ACT!'s event control, whose events come to this control's handlers, and starts the
  // control: its start-up runs here. Called once.
  virtual void Place(std::shared_ptr<EventControl> act_events) = 0;
  // The control's form, which the tab shows; ACT!'s user clicks and types on it.
  virtual ui::Form& Form() = 0;
};

}  // namespace platform::act
