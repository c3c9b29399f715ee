#include "platform/ui/form/wake_event.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace platform::ui {

WakeEvent::WakeEvent() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "no wake-up event");
}

WakeEvent::~WakeEvent() { close(fd_); }

void WakeEvent::Signal() {
  const std::uint64_t one = 1;
  // A full counter already wakes the wait; nothing is lost when this write fails.
  [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

void WakeEvent::Clear() {
  std::uint64_t signals = 0;
  [[maybe_unused]] const ssize_t read_back = read(fd_, &signals, sizeof signals);
}

}  // namespace platform::ui
