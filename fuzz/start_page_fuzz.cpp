// A contact-view tab's start page of any text: the class-id lookup answers an id or none, and
// finds the same id again when the page is written in other letter cases.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"
#include "host/start_page.h"

using pellumar::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string html(pellumar::fuzz::AsText(data, size));
  const auto id = pellumar::host::FindControlClassId(html);
  for (char& c : html) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  Require(pellumar::host::FindControlClassId(html) == id);
  return 0;
}
