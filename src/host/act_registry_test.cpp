/*
 * Tests PrepareActRegistry against a registry store that PELLUMAR_REGISTRY places in a fresh
 * temporary folder. On a first start it should write both values and make the view-tab folder,
 * whether XDG_DATA_HOME is absolute, unset or relative. Values already in the registry should be
 * kept as they are. When the default folder's name has no ANSI form, it should refuse with an
 * explanatory error and write nothing.
 */
#include "host/act_registry.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "support/temp_dir.h"

namespace pellumar::host {
namespace {

namespace registry = platform::registry;

// Where ACT! keeps the folder of view-tab files and its phone formats.
constexpr const char* kAct = "HKCU\\Software\\Symantec\\ACT!";
// The key and value names are spelled out here rather than taken from act_registry.h, so the test
// checks the names themselves.
constexpr const char* kGeneral = "HKCU\\Software\\Symantec\\ACT!\\General";
constexpr const char* kNetLinks = "NetLinks File Type";
constexpr const char* kPhoneFormats = "Phone Formats";

TEST(ActRegistryTest, FirstStartWritesTheValuesAndMakesTheViewTabFolder) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv store("PELLUMAR_REGISTRY", dir / "registry.db");
  testing_support::ScopedEnv home("HOME", dir / "home");
  // Each case gives XDG_DATA_HOME (nullopt leaves it unset) and the folder expected: an absolute
  // value is used as the data folder, while an unset or relative one falls back to HOME's
  // .local/share.
  const struct {
    std::optional<std::string> data_home;
    std::string folder;
  } cases[] = {
      {dir / "data", dir / "data/pellumar/ACT/NetLinks"},
      {std::nullopt, dir / "home/.local/share/pellumar/ACT/NetLinks"},
      {"relative/data", dir / "home/.local/share/pellumar/ACT/NetLinks"},  // ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data_home.value_or("(unset)"));
    // Removes the folder value that the previous case wrote, so PrepareActRegistry writes the
    // default again instead of keeping the last one.
    registry::DeleteKeyPath(kAct);  // each case is a first start
    // Declared inside the loop body, so each case sets or clears XDG_DATA_HOME only for its own
    // run.
    testing_support::ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    EXPECT_EQ(PrepareActRegistry(), c.folder);
    EXPECT_TRUE(platform::files::FolderExists(c.folder));
    std::string value;
    ASSERT_EQ(registry::ReadString(kAct, kNetLinks, &value), registry::kSuccess);
    EXPECT_EQ(value, c.folder);
    ASSERT_EQ(registry::ReadString(kGeneral, kPhoneFormats, &value), registry::kSuccess);
    EXPECT_EQ(value, "(###) ###-####;,###-####;,###-###-####;");
  }
}

TEST(ActRegistryTest, ValuesAlreadyThereAreKept) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv store("PELLUMAR_REGISTRY", dir / "registry.db");
  const std::string folder = dir / "ACT views";
  // The folder named here is not made beforehand, so the FolderExists check below shows that it is
  // created even when the value is kept.
  ASSERT_EQ(registry::WriteString(kAct, kNetLinks, folder), registry::kSuccess);
  ASSERT_EQ(registry::WriteString(kGeneral, kPhoneFormats, "###-####;"), registry::kSuccess);
  EXPECT_EQ(PrepareActRegistry(), folder);
  EXPECT_TRUE(platform::files::FolderExists(folder));
  std::string formats;
  ASSERT_EQ(registry::ReadString(kGeneral, kPhoneFormats, &formats), registry::kSuccess);
  EXPECT_EQ(formats, "###-####;");
}

// The error names the folder, why it cannot serve and what to do.
TEST(ActRegistryTest, AFolderTheAnsiCodePageCannotNameIsAnError) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv store("PELLUMAR_REGISTRY", dir / "registry.db");
  // An absolute data folder is used as it stands, so the default view-tab folder is built under
  // this name, which the ANSI code page cannot hold.
  testing_support::ScopedEnv data_home("XDG_DATA_HOME", dir / "data\xE6\xBC\xA2");
  try {
    PrepareActRegistry();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "The view-tab folder \"" + dir.path() +
                  "/data\xE6\xBC\xA2/pellumar/ACT/NetLinks\" cannot be named in the ANSI code page "
                  "(Windows-1252): set XDG_DATA_HOME to a folder whose name it can hold, where "
                  "ACT!'s data then lives, or name such a view-tab folder in the registry value "
                  "HKCU\\Software\\Symantec\\ACT!\\NetLinks File Type.");
  }
  // A refused folder leaves the value missing, so a later start that can name its folder still
  // writes it.
  std::string value;
  EXPECT_EQ(registry::ReadString(kAct, kNetLinks, &value), registry::kFileNotFound);
}

}  // namespace
}  // namespace pellumar::host
