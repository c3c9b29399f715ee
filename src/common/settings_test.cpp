// The settings: defaults, values given by a test, the environment read once, and the customer
// identifier's form.

#include "common/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/runtime_errors.h"
#include "support/temp_dir.h"

namespace pellumar {
namespace {

using testing_support::ScopedEnv;

// One row per setting: its definition, the variable name it must carry, an accessor that reads it,
// its expected default and a value other than the default; the rows list the six settings of
// settings::kAll in the same order.
struct SettingCase {
  const SettingDefinition& setting;
  const char* variable;
  // A captureless lambda converts to this function pointer; because it goes through the accessor,
  // reading the customer row also runs CustomerId's check.
  std::string (*read)(const InstallationSettings&);
  const char* default_value;
  const char* other_value;
};

// clang-format off
const SettingCase kCases[] = {
    {settings::kCustomerId, "PELLUMAR_CUSTOMER_ID",
     [](const InstallationSettings& s) { return s.CustomerId(); },
     "100200300", "987654321"},
    {settings::kServer1Host, "PELLUMAR_SERVER1_HOST",
     [](const InstallationSettings& s) { return s.Server1Host(); },
     "xml1.corvennadata.com", "127.0.0.1:40001"},
    {settings::kServer2Host, "PELLUMAR_SERVER2_HOST",
     [](const InstallationSettings& s) { return s.Server2Host(); },
     "xml2.corvennadata.com", "127.0.0.1:40002"},
    {settings::kServerListKey, "PELLUMAR_SERVER_LIST_KEY",
     [](const InstallationSettings& s) { return s.ServerListKey(); },
     "7qxBevKulm", "another key"},
    {settings::kSupportPhone, "PELLUMAR_SUPPORT_PHONE",
     [](const InstallationSettings& s) { return s.SupportPhone(); },
     "1-800-555-0199", "+1 555 0100"},
    {settings::kWebSiteHost, "PELLUMAR_WEB_SITE_HOST",
     [](const InstallationSettings& s) { return s.WebSiteHost(); },
     "www.quenlor.com", "127.0.0.1:8080"},
};
// clang-format on

TEST(Settings, EachStartsAtItsDefaultAndTakesTheValueGivenToItAlone) {
  const InstallationSettings defaults;
  for (const SettingCase& c : kCases) {
    SCOPED_TRACE(c.variable);
    // Comparing the name here means a renamed environment variable fails this test.
    EXPECT_EQ(c.setting.variable, c.variable);
    EXPECT_EQ(c.read(defaults), c.default_value);
    const InstallationSettings given = defaults.With(c.setting, c.other_value);
    EXPECT_EQ(c.read(given), c.other_value);
    // Every other setting must keep its default, so With changes only the slot of the setting it
    // is given.
    for (const SettingCase& other : kCases) {
      if (&other == &c) continue;
      EXPECT_EQ(other.read(given), other.default_value) << other.variable;
    }
    // Giving an empty value afterwards must restore the default.
    EXPECT_EQ(c.read(given.With(c.setting, "")), c.default_value);
  }
}

TEST(Settings, FromTheEnvironmentEachReadsItsOwnVariableOnceAndFallsBackToItsDefault) {
  for (const SettingCase& c : kCases) {
    SCOPED_TRACE(c.variable);
    {
      // An unset variable and an empty one must both leave the default.
      ScopedEnv unset(c.variable, std::nullopt);
      EXPECT_EQ(c.read(InstallationSettings::FromEnvironment()), c.default_value);
    }
    {
      ScopedEnv empty(c.variable, "");
      EXPECT_EQ(c.read(InstallationSettings::FromEnvironment()), c.default_value);
    }
    ScopedEnv set(c.variable, c.other_value);
    const InstallationSettings read = InstallationSettings::FromEnvironment();
    EXPECT_EQ(c.read(read), c.other_value);
    // Changing the environment after the read must not change the object already read:
    // FromEnvironment takes its values once.
    ScopedEnv changed(c.variable, std::nullopt);
    EXPECT_EQ(c.read(read), c.other_value);
  }
}

TEST(Settings, ValuesComeFromTheEnvironmentsUtf8AsAnsiTexts) {
  // The two-byte UTF-8 sequence must come back as the single ANSI byte.
  ScopedEnv set("PELLUMAR_SERVER_LIST_KEY", "cl\xC3\xA9");
  EXPECT_EQ(InstallationSettings::FromEnvironment().ServerListKey(), "cl\xE9");
}

TEST(Settings, ACustomerIdentifierOtherThanNineDigitsIsRefusedWithoutShowingIt) {
  // Too short, too long, a letter, a leading blank, a dash, and a trailing two-byte sequence that
  // brings the length to nine without being ASCII digits.
  for (const char* bad :
       {"12345678", "1234567890", "12345678a", " 12345678", "123-45678", "1234567\xD9\xA0"}) {
    SCOPED_TRACE(bad);
    const InstallationSettings given = InstallationSettings().With(settings::kCustomerId, bad);
    try {
      given.CustomerId();
      ADD_FAILURE() << "accepted";
    } catch (const platform::text::RuntimeError& error) {
      EXPECT_EQ(error.Number(), platform::text::kInvalidCall);
      // The whole description is compared, so it cannot carry the rejected value.
      EXPECT_EQ(error.Description(),
                "The setting PELLUMAR_CUSTOMER_ID must hold the nine-digit customer identifier.");
    }
  }
}

TEST(Settings, OnlyTheSystemsSettingsCanBeGiven) {
  // A definition outside settings::kAll is refused with error 5 when With looks up its slot.
  const SettingDefinition unknown{"PELLUMAR_UNKNOWN", "x"};
  EXPECT_EQ(testing_support::ErrorOf([&] { InstallationSettings().With(unknown, "y"); }),
            platform::text::kInvalidCall);
}

}  // namespace
}  // namespace pellumar
