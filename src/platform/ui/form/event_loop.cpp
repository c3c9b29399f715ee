/*
 * Runs the user-interface loop. Post and PostInput append to two queues under one mutex, from any
 * thread, and wake a waiting loop. DoEvents drains a snapshot of each queue and then fires the
 * timers that are due. RunUntil repeats passes and blocks in WaitForWork whenever both queues are
 * empty. Loops link through previous_ from g_current, so the newest living loop is current. The
 * order of forms_ and modal_stack_ decides which form is active and which form may take input;
 * forms and timers are held only by pointer.
 */
#include "platform/ui/form/event_loop.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/ui/form/form.h"
#include "platform/ui/input/keys.h"

namespace platform::ui {
namespace {

// Head of the chain of living loops, newest first. Each constructor pushes itself here, and the
// destructor unlinks it.
EventLoop* g_current = nullptr;

}  // namespace

EventLoop::EventLoop(time::Clock& clock) : EventLoop(clock, false) {}

EventLoop::EventLoop(time::VirtualClock& clock) : EventLoop(clock, true) {}

// Both public constructors end here. virtual_clock records whether WaitForWork may cast clock_
// back to a VirtualClock.
EventLoop::EventLoop(time::Clock& clock, bool virtual_clock)
    : clock_(clock), virtual_clock_(virtual_clock), previous_(std::exchange(g_current, this)) {}

EventLoop::~EventLoop() {
  // Loops may end in any order: take this one out of the chain of loops made before.
  EventLoop** link = &g_current;
  while (*link != nullptr && *link != this) link = &(*link)->previous_;
  // A loop that is not found in the chain leaves the chain unchanged.
  if (*link == this) *link = previous_;
}

EventLoop& EventLoop::Current() {
  if (g_current != nullptr) return *g_current;
  // Built only when it is first needed with no loop alive, and kept for the rest of the process.
  static EventLoop process_loop(time::SystemClock::Instance());
  return process_loop;
}

void EventLoop::Post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
  }
  // Wake is called after the lock is released, and it also nudges an input source that is blocked
  // in Supply.
  Wake();
}

void EventLoop::PostInput(Form& form, const InputMessage& message) {
  {
    std::lock_guard lock(mutex_);
    input_.push_back({&form, message});
  }
  Wake();
}

void EventLoop::Wake() {
  wake_.notify_one();
  // source_ is read once into a local, so a concurrent SetInputSource cannot change it between the
  // test and the call.
  if (InputSource* source = source_) source->Wake();
}

bool EventLoop::HasPendingInput() const {
  std::lock_guard lock(mutex_);
  // Mouse moves and any other message that is neither a button nor a key do not count.
  return std::any_of(input_.begin(), input_.end(),
                     [](const PendingInput& pending) { return pending.message.IsButtonOrKey(); });
}

void EventLoop::DoEvents() {
  // The sizes are fixed up front, so items posted by the handlers below wait for the next pass.
  // For example, with two items queued and the first posting a third, this pass runs two.
  std::size_t work_count;
  std::size_t input_count;
  {
    std::lock_guard lock(mutex_);
    work_count = work_.size();
    input_count = input_.size();
  }
  for (; work_count > 0; --work_count) {
    std::function<void()> work;
    {
      std::lock_guard lock(mutex_);
      // The lock is held only while popping, so handlers may Post or call DoEvents. A nested
      // DoEvents may already have emptied the queue, hence the break.
      if (work_.empty()) break;
      work = std::move(work_.front());
      work_.pop_front();
    }
    work();
  }
  for (; input_count > 0; --input_count) {
    PendingInput pending;
    {
      std::lock_guard lock(mutex_);
      if (input_.empty()) break;
      pending = input_.front();
      input_.pop_front();
    }
    // A message is dropped here when its form has been destroyed, or when a modal form other than
    // its own is up.
    if (IsLive(pending.form) && AcceptsInput(*pending.form)) {
      pending.form->Dispatch(pending.message);
    }
  }
  RunDueTimers();
}

void EventLoop::RunUntil(const std::function<bool()>& done) {
  while (!done()) {
    DoEvents();
    // Checked again after the pass, so a pass that closes the modal form returns without waiting.
    if (done()) return;
    bool idle;
    {
      std::lock_guard lock(mutex_);
      idle = work_.empty() && input_.empty();
    }
    // False means nothing can ever arrive, so waiting would block forever.
    if (idle && !WaitForWork()) {
      throw std::logic_error(
          "the event loop waits for something that can never happen: no work, input or timer "
          "is pending, and no more input can come");
    }
  }
}

bool EventLoop::WaitForWork() {
  const std::optional<time::Clock::TimePoint> due = NextTimerDue();
  // A set input source is asked before both the virtual clock and the real clock.
  if (InputSource* source = source_) return source->Supply(due);
  if (virtual_clock_) {
    if (!due) return false;
    auto& clock = static_cast<time::VirtualClock&>(clock_);
    // The clock jumps straight to the next timer. For example, with Now at 0 and a timer due at
    // 1000ms, the clock advances by 1000ms and the next pass fires it.
    if (*due > clock.Now()) clock.Advance(*due - clock.Now());
    return true;
  }
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wake-ups and also work posted before the wait began.
  const auto has_work = [this] { return !work_.empty() || !input_.empty(); };
  if (due) {
    const auto wait = *due - clock_.Now();
    // A due time already past is clamped to zero, so the wait returns at once. A timeout still
    // answers true, and the next pass runs the timer.
    wake_.wait_for(lock, std::max(wait, time::Clock::Duration::zero()), has_work);
  } else {
    wake_.wait(lock, has_work);
  }
  return true;
}

ui::Clipboard* EventLoop::SetClipboard(ui::Clipboard* clipboard) {
  // nullptr falls back to the loop's own clipboard, so clipboard_ is never null.
  return std::exchange(clipboard_, clipboard != nullptr ? clipboard : &own_clipboard_);
}

void EventLoop::SendKeys(std::string_view keys) {
  // Parsing comes before the check for a form.
  const std::vector<KeyStroke> strokes = ParseKeys(keys);
  Form* form = ActiveForm();
  if (form == nullptr) return;
  for (const KeyStroke& stroke : strokes) {
    // The messages are only queued; they take effect at the next DoEvents.
    for (const InputMessage& message : MessagesOf(stroke)) PostInput(*form, message);
  }
}

Form* EventLoop::ActiveForm() const {
  if (!modal_stack_.empty()) return modal_stack_.back();
  // Searching from the back finds the visible form that was activated most recently.
  const auto visible = std::find_if(forms_.rbegin(), forms_.rend(),
                                    [](const Form* form) { return form->Visible(); });
  return visible == forms_.rend() ? nullptr : *visible;
}

void EventLoop::AddForm(Form& form) { forms_.push_back(&form); }

void EventLoop::RemoveForm(Form& form) {
  std::erase(forms_, &form);
  std::erase(modal_stack_, &form);
  std::lock_guard lock(mutex_);
  // Queued input for the form is purged, so DoEvents never dispatches to a form that is gone.
  std::erase_if(input_, [&form](const PendingInput& pending) { return pending.form == &form; });
}

void EventLoop::Activate(Form& form) {
  const auto at = std::find(forms_.begin(), forms_.end(), &form);
  if (at == forms_.end()) return;
  // Read before the rotation: the form at the back was the last one activated and may need
  // on_deactivate. forms_ cannot be empty here, because form was found in it.
  Form* previous = forms_.back();
  Form* had = ActiveForm();
  std::rotate(at, at + 1, forms_.end());
  // The focus of the window the form shows in is the form's, not the forms it is embedded in.
  form.SetFocusInEmbeddedForm(false);
  // Walks outward through each site that embeds the form and marks every enclosing form.
  for (const Control* site = form.Site(); site != nullptr; site = site->Parent().Site()) {
    site->Parent().SetFocusInEmbeddedForm(true);
  }
  KeyboardMayHaveMoved(had);
  // No deactivation happens when the same form is re-activated or when the previous form is
  // hidden.
  if (previous != &form && previous->Visible() && previous->on_deactivate) {
    previous->on_deactivate();
  }
}

void EventLoop::KeyboardMayHaveMoved(Form* had) {
  Form* now = ActiveForm();
  if (now == had) return;
  if (had != nullptr) had->KeyboardChanged();
  if (now != nullptr) now->KeyboardChanged();
}

bool EventLoop::IsLive(const Form* form) const {
  return std::find(forms_.begin(), forms_.end(), form) != forms_.end();
}

bool EventLoop::AcceptsInput(const Form& form) const {
  return modal_stack_.empty() || modal_stack_.back() == &form;
}

void EventLoop::RunModal(Form& form) {
  Form* had = ActiveForm();
  modal_stack_.push_back(&form);
  KeyboardMayHaveMoved(had);
  // Pops the form even when RunUntil throws. It searches from the back, and does nothing if
  // RemoveForm already took the form out.
  struct PopOnExit {
    EventLoop& loop;
    Form& form;
    ~PopOnExit() {
      const auto at = std::find(loop.modal_stack_.rbegin(), loop.modal_stack_.rend(), &form);
      if (at == loop.modal_stack_.rend()) return;
      Form* had = loop.ActiveForm();
      loop.modal_stack_.erase(std::next(at).base());
      loop.KeyboardMayHaveMoved(had);
    }
  } pop{*this, form};
  // The loop ends once the form leaves forms_ or is hidden.
  RunUntil([&] { return !IsLive(&form) || !form.Visible(); });
}

void EventLoop::AddTimer(Scheduled& timer) {
  // Adding a timer twice keeps a single entry.
  if (std::find(timers_.begin(), timers_.end(), &timer) == timers_.end()) {
    timers_.push_back(&timer);
  }
}

void EventLoop::RemoveTimer(Scheduled& timer) { std::erase(timers_, &timer); }

std::optional<time::Clock::TimePoint> EventLoop::NextTimerDue() const {
  std::optional<time::Clock::TimePoint> next;
  for (const Scheduled* timer : timers_) {
    if (const auto due = timer->NextDue(); due && (!next || *due < *next)) next = due;
  }
  return next;
}

void EventLoop::RunDueTimers() {
  // now is sampled once, so a handler that advances the clock makes no further timer due in this
  // pass.
  const auto now = clock_.Now();
  std::vector<Scheduled*> due;
  for (Scheduled* timer : timers_) {
    if (const auto at = timer->NextDue(); at && *at <= now) due.push_back(timer);
  }
  // Earlier due times fire first, for example 300ms before 900ms; stable_sort keeps the order of
  // addition for ties.
  std::stable_sort(due.begin(), due.end(), [](const Scheduled* a, const Scheduled* b) {
    return *a->NextDue() < *b->NextDue();
  });
  for (Scheduled* timer : due) {
    // A handler may have stopped or removed a timer that was due.
    if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) continue;
    // Checked again because an earlier handler may have stopped or restarted this timer.
    if (const auto at = timer->NextDue(); at && *at <= now) timer->Fire();
  }
}

}  // namespace platform::ui
