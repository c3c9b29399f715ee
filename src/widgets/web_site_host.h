#pragma once
// The setting WebSiteHost: the host name of the maker's web site, which serves the support,
// online-help and survey pages of the About box and the Feedback window.

#include <cstdlib>
#include <string>
#include <string_view>

namespace pellumar {

inline constexpr std::string_view kDefaultWebSiteHost = "www.quenlor.com";

// $PELLUMAR_WEB_SITE_HOST when it is set and not empty (tests and the demo point it at
// loopback), else kDefaultWebSiteHost. Read at each call.
inline std::string WebSiteHost() {
  const char* host = std::getenv("PELLUMAR_WEB_SITE_HOST");
  return host != nullptr && *host != '\0' ? std::string(host) : std::string(kDefaultWebSiteHost);
}

}  // namespace pellumar
