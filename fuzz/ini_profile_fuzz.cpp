// The INI profile functions on any file content. Reading never fails; writing an entry makes a
// read of it answer the value written and leaves another entry's value as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"
#include "platform/registry/ini_profile.h"
#include "scratch_file.h"

using pellumar::fuzz::Require;
namespace registry = platform::registry;

namespace {

constexpr char kSection[] = "Servers";
constexpr char kKey[] = "Host";
constexpr char kOtherKey[] = "Port";
constexpr char kValue[] = "127.0.0.1 x";
constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const pellumar::fuzz::ScratchFile file("profile.ini");
  FuzzedDataProvider input(data, size);
  const auto buffer_size = input.ConsumeIntegralInRange<std::size_t>(0, 300);
  file.Write(input.ConsumeRemainingBytesAsString());

  Require(
      registry::GetPrivateProfileString(kSection, kKey, "none", buffer_size, file.path()).size() <
      std::max<std::size_t>(buffer_size, 1));
  Require(registry::GetPrivateProfileSection(kSection, buffer_size, file.path()).size() + 1 <
          std::max<std::size_t>(buffer_size, 2));
  registry::GetPrivateProfileInt(kSection, kKey, 7, file.path());

  const std::string other =
      registry::GetPrivateProfileString(kSection, kOtherKey, "", kBufferSize, file.path());
  Require(registry::WritePrivateProfileString(kSection, kKey, kValue, file.path()));
  Require(registry::GetPrivateProfileString(kSection, kKey, "", kBufferSize, file.path()) ==
          kValue);
  Require(registry::GetPrivateProfileString(kSection, kOtherKey, "", kBufferSize, file.path()) ==
          other);
  return 0;
}
