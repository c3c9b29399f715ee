// A seed file of any text: the reader either raises the ACT! failure or answers a seed, and a
// database made from that seed holds its contacts with their values as they stand.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz_checks.h"
#include "platform/act/errors.h"
#include "platform/act/seed.h"
#include "platform/text/runtime_error.h"

using pellumar::fuzz::Require;
namespace act = platform::act;

namespace {

// The value of `make`, or nullopt when it raises the ACT! failure.
template <class Make>
auto UnlessActFailure(Make make) -> std::optional<decltype(make())> {
  try {
    return make();
  } catch (const platform::text::RuntimeError& error) {
    Require(error.Number() == act::kActFailure);
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto seed =
      UnlessActFailure([=] { return act::ParseSeed(pellumar::fuzz::AsText(data, size)); });
  if (!seed) return 0;
  // A value longer than its field is refused when the contact is added.
  const auto database = UnlessActFailure([&] { return act::CreateSeededDatabase(*seed); });
  if (!database) return 0;

  Require(database->Info().name == seed->info.name && database->Info().user == seed->info.user);
  const auto contacts = database->Contacts();
  Require(contacts.size() == seed->contacts.size());
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    for (const auto& [field, value] : seed->contacts[i]) {
      Require(database->ReadField(contacts[i], field) == value);
    }
  }
  return 0;
}
