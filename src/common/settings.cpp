/*
 * Each SettingDefinition is found by its variable name in settings::kAll, and that index picks its
 * slot in values_, so every lookup, the environment read and With all go through one search. A
 * default-constructed object fills each slot from its definition's default. FromEnvironment
 * overwrites only the slots whose variable is set and non-empty, converting UTF-8 to ANSI, and
 * CustomerId checks the value's form before answering it.
 */
#include "common/settings.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"

namespace pellumar {
namespace {

// Matches by variable name, not by address, so any definition carrying a known name finds its
// slot; an unknown name raises error 5.
std::size_t IndexOf(const SettingDefinition& setting) {
  const auto found = std::find_if(
      settings::kAll.begin(), settings::kAll.end(),
      [&](const SettingDefinition* known) { return known->variable == setting.variable; });
  if (found == settings::kAll.end()) {
    throw platform::text::RuntimeError(
        platform::text::kInvalidCall, "There is no setting " + std::string(setting.variable) + ".");
  }
  return static_cast<std::size_t>(std::distance(settings::kAll.begin(), found));
}

}  // namespace

InstallationSettings::InstallationSettings() {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    values_[i] = std::string(settings::kAll[i]->default_value);
  }
}

InstallationSettings InstallationSettings::FromEnvironment() {
  InstallationSettings read;
  for (const SettingDefinition* setting : settings::kAll) {
    const std::string variable(setting->variable);
    const char* value = std::getenv(variable.c_str());
    // An empty variable counts as unset, so the default stays.
    if (value != nullptr && *value != '\0') {
      read.Value(*setting) = platform::text::Utf8ToAnsi(value);
    }
  }
  return read;
}

InstallationSettings InstallationSettings::With(const SettingDefinition& setting,
                                                std::string_view value) const {
  InstallationSettings changed = *this;
  // An empty value brings back the definition's default, as an empty environment variable does.
  changed.Value(setting) = value.empty() ? setting.default_value : value;
  return changed;
}

const std::string& InstallationSettings::Value(const SettingDefinition& setting) const {
  return values_[IndexOf(setting)];
}

std::string& InstallationSettings::Value(const SettingDefinition& setting) {
  return values_[IndexOf(setting)];
}

std::string InstallationSettings::CustomerId() const {
  const std::string& id = Value(settings::kCustomerId);
  // Exactly nine ASCII digits: "12345678", " 12345678" and a text made nine bytes long by a
  // multi-byte character all fail.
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

}  // namespace pellumar
