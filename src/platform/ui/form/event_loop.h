#pragma once
// The user-interface thread's event loop: posted work, input for the forms, timers on an
// injected clock, nested loops for modal forms, and the screen's mouse pointer. One loop is
// current at a time; a loop made in a test becomes current while it lives.
// Forms made on a loop must be destroyed before it.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/time/clock.h"
#include "platform/ui/input/clipboard.h"
#include "platform/ui/input/input.h"

namespace platform::ui {

class Form;

// What the loop runs when its time comes: the timer controls, and the forms' tool-tips.
class Scheduled {
 public:
  virtual ~Scheduled() = default;
  // When it falls due next; nullopt while it waits for nothing.
  virtual std::optional<time::Clock::TimePoint> NextDue() const = 0;
  // Runs it once it is due (the loop calls this).
  virtual void Fire() = 0;
};

// Where an idle loop turns for more to do: the user at a window, or a script playing the user.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called on the loop's thread whenever the loop has nothing to do. Brings the next thing to
  // do (posts input or work, moves a virtual clock on, or acts at once), waiting for it when
  // need be, and returns by `due` (when the next timer falls due) at the latest. Answers false
  // when nothing can ever come again.
  virtual bool Supply(std::optional<time::Clock::TimePoint> due) = 0;
  // Called from any thread when work is posted: a Supply that waits should return soon.
  virtual void Wake() {}
};

class EventLoop {
 public:
  // A loop on a real clock: an idle nested loop waits for posted work, input or the next timer.
  explicit EventLoop(time::Clock& clock);
  // A loop on a virtual clock: an idle nested loop moves the clock on to the next timer, so a
  // modal form can be closed from a timer in a test; with no timer left it throws. An input
  // source, when set, is asked instead.
  explicit EventLoop(time::VirtualClock& clock);
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // The current loop: the newest one alive, else a process-wide loop on the system clock.
  static EventLoop& Current();

  time::Clock& Clock() const { return clock_; }

  // Queues work to run on the loop's thread at its next pass. Safe from any thread.
  void Post(std::function<void()> work);
  // Queues an input message for a form. Safe from any thread; the form must outlive the message
  // or be unloaded first (messages for a form that is gone are dropped).
  void PostInput(Form& form, const InputMessage& message);

  // The pending-input test: true while a key or mouse-button message waits to be handled.
  bool HasPendingInput() const;

  // One pass (DoEvents): runs the work and input queued before the pass began, in that order,
  // then each due timer once. Handlers may call DoEvents again.
  void DoEvents();

  // When the next running timer falls due on the loop's clock; nullopt when no timer runs.
  std::optional<time::Clock::TimePoint> NextTimerDue() const;

  // A nested loop: passes until `done` answers true, waiting when there is nothing to do: on the
  // input source when one is set, else as the constructors say. Throws std::logic_error when
  // nothing can ever come (the source is spent, or a virtual clock has no timer left).
  void RunUntil(const std::function<bool()>& done);

  // Makes `source` (not owned; nullptr for none) the place an idle loop waits on, and answers
  // the one it replaces.
  InputSource* SetInputSource(InputSource* source) { return source_.exchange(source); }

  // Sends keystrokes (in the notation of keys.h, "{Tab}", "+{Tab}", "%{Down}") to the control
  // that has the focus on the active form, without waiting for them to be handled; run-time
  // error 5 for keys the notation does not allow.
  void SendKeys(std::string_view keys);

  // The clipboard the controls cut, copy and paste through: the loop's own in memory unless
  // SetClipboard gave another.
  ui::Clipboard& Clipboard() const { return *clipboard_; }
  // Makes `clipboard` (not owned; nullptr: the loop's own) the clipboard, and answers the one it
  // replaces.
  ui::Clipboard* SetClipboard(ui::Clipboard* clipboard);

  // The screen's mouse pointer (one of MousePointer).
  int ScreenMousePointer() const { return screen_mouse_pointer_; }
  void SetScreenMousePointer(int pointer) { screen_mouse_pointer_ = pointer; }

  // The form that takes keystrokes: the innermost modal form, else the visible form shown or
  // clicked last; nullptr when none is shown.
  Form* ActiveForm() const;
  // Every form made on the loop and not yet destroyed, the one activated last at the back.
  const std::vector<Form*>& Forms() const { return forms_; }

  // --- For forms and timers ---
  void AddForm(Form& form);
  void RemoveForm(Form& form);
  // Makes `form` the one shown or clicked last; the forms it is embedded in learn that the focus
  // of their window went into it (Form::SetFocusInEmbeddedForm).
  void Activate(Form& form);
  // The active form may have changed since it was `had` (a form was hidden): the forms that
  // took and lost the keyboard show it.
  void KeyboardMayHaveMoved(Form* had);
  // Runs a nested loop for the form until it is hidden or unloaded; input for other forms is
  // dropped meanwhile.
  void RunModal(Form& form);
  void AddTimer(Scheduled& timer);
  void RemoveTimer(Scheduled& timer);

 private:
  struct PendingInput {
    Form* form;
    InputMessage message;
  };

  EventLoop(time::Clock& clock, bool virtual_clock);
  bool IsLive(const Form* form) const;
  bool AcceptsInput(const Form& form) const;
  void RunDueTimers();
  // Waits for something to do; false when nothing can ever come.
  bool WaitForWork();
  // Wakes a wait for work (posted work or input arrived).
  void Wake();

  time::Clock& clock_;
  bool virtual_clock_;
  EventLoop* previous_;
  std::atomic<InputSource*> source_ = nullptr;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> work_;
  std::deque<PendingInput> input_;

  std::vector<Form*> forms_;  // the form activated last at the back
  std::vector<Form*> modal_stack_;
  std::vector<Scheduled*> timers_;
  int screen_mouse_pointer_ = vbDefault;
  MemoryClipboard own_clipboard_;
  ui::Clipboard* clipboard_ = &own_clipboard_;
};

}  // namespace platform::ui
