// Any bytes given as RTF: the reader must not crash, and its runs must cover its text exactly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/rtf/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::ui::rtf::RichText rich =
      platform::ui::rtf::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size));
  std::size_t next = 0;
  for (const platform::ui::rtf::Run& run : rich.runs) {
    if (run.start != next || run.length == 0) __builtin_trap();
    next += run.length;
  }
  if (next != rich.text.size()) __builtin_trap();
  return 0;
}
