// The settings: environment variable over default, and the customer identifier's form.

#include "common/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/runtime_errors.h"
#include "support/temp_dir.h"

namespace pellumar {
namespace {

using testing_support::ScopedEnv;

struct SettingCase {
  const char* variable;
  std::string (*read)();
  const char* default_value;
  const char* override_value;
};

// clang-format off
const SettingCase kCases[] = {
    {"PELLUMAR_CUSTOMER_ID",     CustomerId,    "100200300",             "987654321"},
    {"PELLUMAR_SERVER1_HOST",    Server1Host,   "xml1.corvennadata.com", "127.0.0.1:40001"},
    {"PELLUMAR_SERVER2_HOST",    Server2Host,   "xml2.corvennadata.com", "127.0.0.1:40002"},
    {"PELLUMAR_SERVER_LIST_KEY", ServerListKey, "7qxBevKulm",            "another key"},
    {"PELLUMAR_SUPPORT_PHONE",   SupportPhone,  "1-800-555-0199",        "+1 555 0100"},
    {"PELLUMAR_WEB_SITE_HOST",   WebSiteHost,   "www.quenlor.com",       "127.0.0.1:8080"},
};
// clang-format on

TEST(Settings, EachReadsItsOwnVariableAndFallsBackToItsDefault) {
  for (const SettingCase& c : kCases) {
    SCOPED_TRACE(c.variable);
    {
      ScopedEnv unset(c.variable, std::nullopt);
      EXPECT_EQ(c.read(), c.default_value);
    }
    {
      ScopedEnv empty(c.variable, "");
      EXPECT_EQ(c.read(), c.default_value);
    }
    {
      ScopedEnv set(c.variable, c.override_value);
      EXPECT_EQ(c.read(), c.override_value);
    }
  }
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
