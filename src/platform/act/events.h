#pragma once
// ACT!'s events, as its event control raises them to the control that holds it.

#include <string>

namespace platform::act {

// The holder of an event control; each handler stands for one event of the event control's event
// list, by the number given. Each handler runs synchronously inside the call that made the
// change, after the change is committed; a handler may call ACT! again, and events that call
// raises are delivered at once, nested in the handler.
class EventSink {
 public:
  virtual ~EventSink() = default;
  // 11: the user switched views; the new view's name.
  virtual void ViewChanged(const std::string& view_name) = 0;
  // 13: the user moved to another contact; its record identifier.
  virtual void ContactChanged(const std::string& record_id) = 0;
  // 14: the current contact changed; its record identifier.
  virtual void PositionChanged(const std::string& record_id) = 0;
  // 21: a field of a contact was written.
  virtual void RecordChanged() = 0;
  // 22: ACT! closes; first with true, then with false.
  virtual void AppClosing(bool flag) = 0;
};

}  // namespace platform::act
