#pragma once
// ACT!'s events, as its event control raises them to the control that holds it.

#include <cstdint>
#include <string>

namespace platform::act {

// Numbers of the events in the event control's event list.
enum class EventId : std::int32_t {
  kViewChanged = 11,      // the user switched views; argument: the new view's name
  kContactChanged = 13,   // the user moved to another contact; argument: its record identifier
  kPositionChanged = 14,  // the current contact changed; argument: its record identifier
  kRecordChanged = 21,    // a field of a contact was written; no argument
  kAppClosing = 22,       // ACT! closes: first with true, then with false
};

// The holder of an event control. Each handler runs synchronously inside the call that made the
// change, after the change is committed; a handler may call ACT! again, and events that call
// raises are delivered at once, nested in the handler.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void ViewChanged(const std::string& view_name) = 0;
  virtual void ContactChanged(const std::string& record_id) = 0;
  virtual void PositionChanged(const std::string& record_id) = 0;
  virtual void RecordChanged() = 0;
  virtual void AppClosing(bool flag) = 0;
};

}  // namespace platform::act
