#pragma once
// A byte array of the system, indexed from 0.

#include <cstdint>
#include <vector>

namespace pellumar {

using ByteArray = std::vector<std::uint8_t>;

}  // namespace pellumar
