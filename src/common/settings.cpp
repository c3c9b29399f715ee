#include "common/settings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"

namespace pellumar {

std::string SettingValue(const SettingDefinition& setting) {
  const std::string variable(setting.variable);
  const char* value = std::getenv(variable.c_str());
  if (value == nullptr || *value == '\0') return std::string(setting.default_value);
  return platform::text::Utf8ToAnsi(value);
}

std::string CustomerId() {
  std::string id = SettingValue(settings::kCustomerId);
  const bool nine_digits = id.size() == 9 && std::all_of(id.begin(), id.end(), [](char c) {
                             return c >= '0' && c <= '9';
                           });
  if (!nine_digits) {
    throw platform::text::RuntimeError(
        platform::text::kInvalidCall, "The setting " + std::string(settings::kCustomerId.variable) +
                                          " must hold the nine-digit customer identifier.");
  }
  return id;
}

std::string Server1Host() { return SettingValue(settings::kServer1Host); }
std::string Server2Host() { return SettingValue(settings::kServer2Host); }
std::string ServerListKey() { return SettingValue(settings::kServerListKey); }
std::string SupportPhone() { return SettingValue(settings::kSupportPhone); }
std::string WebSiteHost() { return SettingValue(settings::kWebSiteHost); }

}  // namespace pellumar
