/*
 * Identifiers that the test server and its tests share: the Greeter class's class id and ProgID,
 * and IGreeter, an interface with one method that greets by name. Its kIid is what lets
 * QueryInterface<IGreeter> find that interface on an object.
 */
#pragma once
// The class that the test server library serves.

#include <string>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

namespace platform::com::testing_server {

inline constexpr Guid kClsidGreeter = MakeGuid("{6C1D2A37-0B5E-4F7A-9C21-3E8D5F4A1B90}");
inline constexpr char kProgIdGreeter[] = "Pellumar.TestGreeter";

class IGreeter {
 public:
  static constexpr Guid kIid = MakeGuid("{6C1D2A37-0B5E-4F7A-9C21-3E8D5F4A1B91}");
  virtual ~IGreeter() = default;
  virtual std::string Greet(const std::string& name) = 0;
};

}  // namespace platform::com::testing_server
