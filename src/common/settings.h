#pragma once
// The installation's settings, in one place: InstallationSettings holds their values. Production
// reads them once from the process's environment variables (InstallationSettings::
// FromEnvironment; tests and the demo point them at loopback there); a test gives its values
// instead. A setting whose variable is unset or empty keeps its default. Values are texts of the
// system (ANSI); the environment's UTF-8 is converted.
//
// The customer identifier and the server-list key are secrets: nothing may log them, show them
// or write them unmasked.

#include <array>
#include <string>
#include <string_view>

namespace pellumar {

struct SettingDefinition {
  std::string_view variable;  // the environment variable that overrides the default
  std::string_view default_value;
};

namespace settings {

// The service's account number for this installation: nine digits, sent in every request.
inline constexpr SettingDefinition kCustomerId{"PELLUMAR_CUSTOMER_ID", "100200300"};
// The host names (an optional ":port" included) of the two verification servers.
inline constexpr SettingDefinition kServer1Host{"PELLUMAR_SERVER1_HOST", "xml1.corvennadata.com"};
inline constexpr SettingDefinition kServer2Host{"PELLUMAR_SERVER2_HOST", "xml2.corvennadata.com"};
// The key that enciphers the server-list file.
inline constexpr SettingDefinition kServerListKey{"PELLUMAR_SERVER_LIST_KEY", "7qxBevKulm"};
// The support telephone number that ends the message given when no server answers.
inline constexpr SettingDefinition kSupportPhone{"PELLUMAR_SUPPORT_PHONE", "1-800-555-0199"};
// The host of the maker's web site (support, online-help and survey pages).
inline constexpr SettingDefinition kWebSiteHost{"PELLUMAR_WEB_SITE_HOST", "www.quenlor.com"};

// Every setting, in the order above.
inline constexpr std::array<const SettingDefinition*, 6> kAll{
    &kCustomerId, &kServer1Host, &kServer2Host, &kServerListKey, &kSupportPhone, &kWebSiteHost};

}  // namespace settings

class InstallationSettings {
 public:
  // Every setting at its default.
  InstallationSettings();

  // The settings as the process's environment gives them now.
  static InstallationSettings FromEnvironment();

  // A copy with `setting` (one of settings::kAll) holding `value`; an empty value gives the
  // default, as an empty variable does.
  InstallationSettings With(const SettingDefinition& setting, std::string_view value) const;

  // The customer identifier. Raises run-time error 5 (invalid call) when it is anything but nine
  // digits; the message names the setting's variable, never the value.
  std::string CustomerId() const;
  const std::string& Server1Host() const { return Value(settings::kServer1Host); }
  const std::string& Server2Host() const { return Value(settings::kServer2Host); }
  const std::string& ServerListKey() const { return Value(settings::kServerListKey); }
  const std::string& SupportPhone() const { return Value(settings::kSupportPhone); }
  const std::string& WebSiteHost() const { return Value(settings::kWebSiteHost); }

 private:
  const std::string& Value(const SettingDefinition& setting) const;
  std::string& Value(const SettingDefinition& setting);

  std::array<std::string, settings::kAll.size()> values_;
};

}  // namespace pellumar
