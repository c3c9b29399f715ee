#pragma once
// The colours a contact or result box takes with the address type.

#include <cstdint>

namespace pellumar {

enum class LookGroup : std::uint8_t {
  kAddress,  // the address frames' back and text colours
  kPhone,    // the phone frames' back colour
  kNone,     // its designed colours
};

}  // namespace pellumar
