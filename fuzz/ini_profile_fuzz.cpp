// The INI profile functions on any file content. Reading never fails; writing an entry makes a
// read of it answer the value written and leaves another entry's value as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"
#include "platform/files/memory_file_system.h"
#include "platform/registry/ini_profile.h"

using pellumar::fuzz::Require;
namespace registry = platform::registry;

namespace {

constexpr char kFile[] = "/profile.ini";
constexpr char kSection[] = "Servers";
constexpr char kKey[] = "Host";
constexpr char kOtherKey[] = "Port";
constexpr char kValue[] = "127.0.0.1 x";
// A buffer of 65536 characters, so the reads after the write are not cut short by the buffer size
// the way the fuzzed reads may be.
constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // The buffer size comes first, from 0 to 300; every byte after it becomes the file's content.
  const auto buffer_size = input.ConsumeIntegralInRange<std::size_t>(0, 300);
  platform::files::MemoryFileSystem files;
  Require(files.WriteWholeFile(kFile, input.ConsumeRemainingBytesAsString()));

  // An answer must leave room for its terminator: with a buffer of 0 or 1 it is empty, and a
  // buffer of 10 allows at most 9 characters.
  Require(
      registry::GetPrivateProfileString(files, kSection, kKey, "none", buffer_size, kFile).size() <
      std::max<std::size_t>(buffer_size, 1));
  // A section must leave two places spare: a buffer of 10 allows at most 8 characters, and any
  // buffer below 3 gives an empty answer.
  Require(registry::GetPrivateProfileSection(files, kSection, buffer_size, kFile).size() + 1 <
          std::max<std::size_t>(buffer_size, 2));
  // The integer read only has to survive any content, so its answer goes unchecked.
  registry::GetPrivateProfileInt(files, kSection, kKey, 7, kFile);

  // The other key is read before the write, so the last check can tell whether writing Host
  // changed it.
  const std::string other =
      registry::GetPrivateProfileString(files, kSection, kOtherKey, "", kBufferSize, kFile);
  Require(registry::WritePrivateProfileString(files, kSection, kKey, kValue, kFile) ==
          registry::ProfileWrite::kWritten);
  Require(registry::GetPrivateProfileString(files, kSection, kKey, "", kBufferSize, kFile) ==
          kValue);
  Require(registry::GetPrivateProfileString(files, kSection, kOtherKey, "", kBufferSize, kFile) ==
          other);
  return 0;
}
