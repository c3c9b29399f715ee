// Any bytes given as pane markup: the converter must not crash, and a document it answers must
// be well formed: its braces balance and only its last brace closes the outermost group.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "view/display/html_to_rtf.h"

namespace {

bool WellFormed(std::string_view rtf) {
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;  // a control symbol or the first letter of a control word
    } else if (rtf[i] == '{') {
      ++depth;
    } else if (rtf[i] == '}' && --depth == 0) {
      return i + 1 == rtf.size();
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool footer = (data[0] & 1) != 0;
  const std::string rtf = pellumar::HtmlToRtf(
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), footer);
  if (!rtf.empty() && !WellFormed(rtf)) __builtin_trap();
  return 0;
}
