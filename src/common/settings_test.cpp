// The settings: environment variable over default, and the customer identifier's form.

#include "common/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/runtime_errors.h"
#include "support/temp_dir.h"

namespace pellumar {
namespace {

using testing_support::ErrorOf;
using testing_support::ScopedEnv;

struct SettingCase {
  const SettingDefinition& setting;
  std::string (*read)();
  const char* override_value;
};

const SettingCase kCases[] = {
    {settings::kCustomerId, CustomerId, "987654321"},
    {settings::kServer1Host, Server1Host, "127.0.0.1:40001"},
    {settings::kServer2Host, Server2Host, "127.0.0.1:40002"},
    {settings::kServerListKey, ServerListKey, "another key"},
    {settings::kSupportPhone, SupportPhone, "+1 555 0100"},
    {settings::kWebSiteHost, WebSiteHost, "127.0.0.1:8080"},
};

TEST(Settings, EachReadsItsOwnVariableAndFallsBackToItsDefault) {
  for (const SettingCase& c : kCases) {
    const std::string variable(c.setting.variable);
    SCOPED_TRACE(variable);
    {
      ScopedEnv unset(variable, std::nullopt);
      EXPECT_EQ(c.read(), c.setting.default_value);
    }
    {
      ScopedEnv empty(variable, "");
      EXPECT_EQ(c.read(), c.setting.default_value);
    }
    {
      ScopedEnv set(variable, c.override_value);
      EXPECT_EQ(c.read(), c.override_value);
    }
  }
}

TEST(Settings, DefaultsAreTheInstallationsValues) {
  EXPECT_EQ(settings::kServerListKey.default_value, "7qxBevKulm");
  EXPECT_EQ(settings::kWebSiteHost.default_value, "www.quenlor.com");
  ScopedEnv unset("PELLUMAR_CUSTOMER_ID", std::nullopt);
  EXPECT_EQ(ErrorOf(CustomerId), 0) << "the default identifier must itself be valid";
}

TEST(Settings, ValuesComeFromTheEnvironmentsUtf8AsAnsiTexts) {
  ScopedEnv set("PELLUMAR_SERVER_LIST_KEY", "cl\xC3\xA9");
  EXPECT_EQ(ServerListKey(), "cl\xE9");
}

TEST(Settings, ACustomerIdentifierOtherThanNineDigitsIsRefusedWithoutShowingIt) {
  for (const char* bad :
       {"12345678", "1234567890", "12345678a", " 12345678", "123-45678", "1234567\xD9\xA0"}) {
    SCOPED_TRACE(bad);
    ScopedEnv set("PELLUMAR_CUSTOMER_ID", bad);
    try {
      CustomerId();
      ADD_FAILURE() << "accepted";
    } catch (const platform::text::RuntimeError& error) {
      EXPECT_EQ(error.Number(), platform::text::kInvalidCall);
      EXPECT_NE(error.Description().find("PELLUMAR_CUSTOMER_ID"), std::string::npos);
      EXPECT_EQ(error.Description().find(bad), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace pellumar
