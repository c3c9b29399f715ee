#pragma once
// The installation's settings, in one place. Each is read from its environment variable at every
// call (tests and the demo point them at loopback); a variable that is unset or empty gives the
// setting's default. Values are texts of the system (ANSI); the environment's UTF-8 is converted.
//
// The customer identifier and the server-list key are secrets: nothing may log them, show them
// or write them unmasked.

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

}  // namespace settings

// The setting's value: its environment variable when set and not empty, else its default.
std::string SettingValue(const SettingDefinition& setting);

// The customer identifier. Raises run-time error 5 (invalid call) when the variable holds
// anything but nine digits; the message names the variable, never the value.
std::string CustomerId();
std::string Server1Host();
std::string Server2Host();
std::string ServerListKey();
std::string SupportPhone();
std::string WebSiteHost();

}  // namespace pellumar
