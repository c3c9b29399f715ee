// A view-tab file of any text: the reader answers a contact tab with a start URL or none, and
// the start URL's local path, when it names one, is never empty.
#include <cstddef>
#include <cstdint>

#include "fuzz_checks.h"
#include "host/view_tab.h"

using pellumar::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto tab = pellumar::host::ParseViewTab(pellumar::fuzz::AsText(data, size));
  if (!tab) return 0;
  Require(!tab->start_url.empty());
  const auto path = pellumar::host::StartPagePath(tab->start_url);
  Require(!path || !path->empty());
  return 0;
}
