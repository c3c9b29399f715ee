#include "support/memory_use.h"

#include <fstream>
#include <string>

namespace testing_support {
namespace {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in bytes; 0 when it cannot be read.
std::size_t StatusBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key, 0) == 0) return std::stoull(line.substr(key.size())) * 1024;  // in kB
  }
  return 0;
}

}  // namespace

PeakMemoryGrowth::PeakMemoryGrowth() {
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
  start_ = StatusBytes("VmRSS:");
}

std::size_t PeakMemoryGrowth::Bytes() const {
  const std::size_t peak = StatusBytes("VmHWM:");
  return peak > start_ ? peak - start_ : 0;
}

}  // namespace testing_support
