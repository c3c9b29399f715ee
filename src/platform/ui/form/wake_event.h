#pragma once
// The wake-up of an input source that waits on file descriptors (poll): its descriptor turns
// readable once Signal() is called, from any thread, and stays so until Clear(). A signal given
// before the wait begins is not lost.

namespace platform::ui {

class WakeEvent {
 public:
  // Raises std::system_error when the system has no event to give.
  WakeEvent();
  ~WakeEvent();
  WakeEvent(const WakeEvent&) = delete;
  WakeEvent& operator=(const WakeEvent&) = delete;

  // What to wait on for POLLIN beside the source's own descriptors.
  int Descriptor() const { return fd_; }
  void Signal();
  void Clear();

 private:
  int fd_;
};

}  // namespace platform::ui
