#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace platform::registry {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class Registry : public ::testing::Test {
 protected:
  // Opens (creating) a key below HKCU with every right; fails the test otherwise.
  HKey Create(std::string_view path) {
    HKey key{};
    EXPECT_EQ(CreateKey(kCurrentUser, path, kAllAccess, &key), kSuccess) << path;
    return key;
  }

  // Every value of the key as "name=type:data".
  std::vector<std::string> Values(HKey key) {
    std::vector<std::string> items;
    std::string name;
    ValueType type;
    std::uint32_t size;
    for (std::uint32_t i = 0; EnumValue(key, i, &name, &type, &size) == kSuccess; ++i) {
      std::vector<std::uint8_t> data(size);
      EXPECT_EQ(QueryValue(key, name, nullptr, data, &size), kSuccess);
      items.push_back(name + "=" + std::to_string(static_cast<int>(type)) + ":" +
                      std::string(data.begin(), data.end()));
    }
    return items;
  }

  std::vector<std::string> SubKeys(HKey key) {
    std::vector<std::string> names;
    std::string name;
    for (std::uint32_t i = 0; EnumKey(key, i, &name) == kSuccess; ++i) names.push_back(name);
    return names;
  }

  TempDir dir_;
  ScopedEnv store_{"PELLUMAR_REGISTRY", dir_ / "registry.db"};
};

TEST_F(Registry, ValuesKeepTypeAndBytesAndNamesIgnoreCase) {
  const HKey key = Create("Software\\Quenlor\\Test");
  const std::vector<std::uint8_t> dword{0xA0, 0x86, 0x01, 0x00};
  ASSERT_EQ(SetValue(key, "Text", ValueType::kSz, Bytes(std::string("abc\0", 4))), kSuccess);
  ASSERT_EQ(SetValue(key, "Number", ValueType::kDword, dword), kSuccess);
  ASSERT_EQ(SetValue(key, "Raw", ValueType(42), Bytes(std::string("\xff\x00\x01", 3))), kSuccess);
  ASSERT_EQ(SetValue(key, "", ValueType::kSz, Bytes(std::string("d\0", 2))), kSuccess);
  ASSERT_EQ(SetValue(key, "Empty", ValueType::kBinary, {}), kSuccess);
  EXPECT_EQ(CloseKey(key), kSuccess);

  HKey again{};
  ASSERT_EQ(OpenKey(kCurrentUser, "SOFTWARE\\quenlor\\TEST", kQueryValue, &again), kSuccess);
  std::uint8_t buffer[8] = {};
  ValueType type{};
  std::uint32_t size = 0;
  ASSERT_EQ(QueryValue(again, "NUMBER", &type, buffer, &size), kSuccess);
  EXPECT_EQ(type, ValueType::kDword);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + size), dword);
  ASSERT_EQ(QueryValue(again, "raw", &type, buffer, &size), kSuccess);
  EXPECT_EQ(static_cast<std::uint32_t>(type), 42u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), std::string("\xff\x00\x01", 3));
  ASSERT_EQ(QueryValue(again, "empty", &type, {}, &size), kSuccess);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(
      Values(again),
      (std::vector<std::string>{
          "Text=1:" + std::string("abc\0", 4), "Number=4:" + std::string("\xa0\x86\x01\x00", 4),
          "Raw=42:" + std::string("\xff\x00\x01", 3), "=1:" + std::string("d\0", 2), "Empty=3:"}));
  EXPECT_EQ(CloseKey(again), kSuccess);
}

TEST_F(Registry, SizeProbeAnswersMoreDataAndCopiesNothing) {
  const HKey key = Create("Probe");
  ASSERT_EQ(SetValue(key, "v", ValueType::kSz, Bytes("hello")), kSuccess);
  std::uint32_t size = 0;
  EXPECT_EQ(QueryValue(key, "v", nullptr, {}, &size), kMoreData);
  EXPECT_EQ(size, 5u);
  std::uint8_t small[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(QueryValue(key, "v", nullptr, small, &size), kMoreData);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(small), 4), "xxxx");
  std::uint8_t exact[5];
  EXPECT_EQ(QueryValue(key, "v", nullptr, exact, &size), kSuccess);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(exact), 5), "hello");
  CloseKey(key);
}

TEST_F(Registry, ReplacedValueKeepsItsPlaceAndSubKeysSortIgnoringCase) {
  const HKey key = Create("Order");
  for (const char* name : {"b", "a", "c"}) SetValue(key, name, ValueType::kSz, Bytes(name));
  SetValue(key, "A", ValueType::kSz, Bytes("new"));
  EXPECT_EQ(Values(key), (std::vector<std::string>{"b=1:b", "A=1:new", "c=1:c"}));
  for (const char* name : {"beta", "Alpha", "gamma", "\xc4rger"}) {
    HKey sub{};
    ASSERT_EQ(CreateKey(key, name, kAllAccess, &sub), kSuccess);
    CloseKey(sub);
  }
  HKey same{};
  bool created = true;
  ASSERT_EQ(CreateKey(key, "\xe4RGER", kAllAccess, &same, &created), kSuccess);
  EXPECT_FALSE(created);
  CloseKey(same);
  EXPECT_EQ(SubKeys(key), (std::vector<std::string>{"Alpha", "beta", "gamma", "\xc4rger"}));
  CloseKey(key);
}

TEST_F(Registry, ResultCodes) {
  const HKey parent = Create("Codes\\Child\\Grandchild");
  HKey reader{};
  ASSERT_EQ(OpenKey(kCurrentUser, "Codes", kQueryValue, &reader), kSuccess);
  HKey out{};
  std::string name;
  const std::string long_name(256, 'n');
  struct Case {
    const char* what;
    Status actual;
    Status expected;
  };
  const Case cases[] = {
      {"missing key", OpenKey(kCurrentUser, "Codes\\Nope", kRead, &out), kFileNotFound},
      {"missing value", QueryValue(reader, "nope", nullptr, {}, nullptr), kFileNotFound},
      {"HKDD", OpenKey(kDynData, "", kRead, &out), kInvalidHandle},
      {"unknown handle", OpenKey(HKey{0x1234}, "", kRead, &out), kInvalidHandle},
      {"close unknown", CloseKey(HKey{0x1234}), kInvalidHandle},
      {"leading backslash", OpenKey(kCurrentUser, "\\Codes", kRead, &out), kInvalidParameter},
      {"doubled backslash", CreateKey(kCurrentUser, "Codes\\\\x", kRead, &out), kInvalidParameter},
      {"name too long", CreateKey(kCurrentUser, long_name, kRead, &out), kInvalidParameter},
      {"right missing", SetValue(reader, "v", ValueType::kSz, {}), kAccessDenied},
      {"enumerate without right", EnumKey(reader, 0, &name), kAccessDenied},
      {"delete with subkeys", DeleteKey(kCurrentUser, "Codes\\Child"), kAccessDenied},
      {"delete itself", DeleteKey(reader, ""), kInvalidParameter},
      {"delete missing", DeleteKey(kCurrentUser, "Codes\\Nope"), kFileNotFound},
      {"past last subkey", EnumKey(parent, 0, &name), kNoMoreItems},
      {"past last value", EnumValue(parent, 0, &name, nullptr, nullptr), kNoMoreItems},
      {"delete value missing", DeleteValue(parent, "nope"), kFileNotFound},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
  ASSERT_EQ(DeleteKey(kCurrentUser, "Codes\\Child\\Grandchild"), kSuccess);
  EXPECT_EQ(SetValue(parent, "v", ValueType::kSz, {}), kKeyDeleted);
  EXPECT_EQ(CloseKey(parent), kSuccess);
  EXPECT_EQ(CloseKey(reader), kSuccess);
}

TEST_F(Registry, DeleteTreeRemovesEverythingBelowAndNothingBeside) {
  const HKey deep = Create("Tree\\A\\B");
  SetValue(deep, "v", ValueType::kSz, Bytes("x"));
  CloseKey(deep);
  const HKey beside = Create("Tree2");
  SetValue(beside, "w", ValueType::kSz, Bytes("y"));
  EXPECT_EQ(DeleteTree(kCurrentUser, "Tree"), kSuccess);
  HKey out{};
  EXPECT_EQ(OpenKey(kCurrentUser, "Tree", kRead, &out), kFileNotFound);
  const HKey recreated = Create("Tree\\A\\B");
  EXPECT_TRUE(Values(recreated).empty());
  EXPECT_EQ(Values(beside), (std::vector<std::string>{"w=1:y"}));
  EXPECT_EQ(DeleteTree(kCurrentUser, ""), kInvalidParameter);
  CloseKey(recreated);
  CloseKey(beside);
}

TEST_F(Registry, HivesAreSeparateAndTheStoreFollowsTheEnvironment) {
  ASSERT_EQ(WriteString("HKCU\\Software\\Same", "v", "user"), kSuccess);
  ASSERT_EQ(WriteString("HKEY_LOCAL_MACHINE\\Software\\Same", "v", "machine"), kSuccess);
  std::string text;
  EXPECT_EQ(ReadString("hkcu\\software\\same", "V", &text), kSuccess);
  EXPECT_EQ(text, "user");
  EXPECT_EQ(ReadString("HKLM\\Software\\Same", "v", &text), kSuccess);
  EXPECT_EQ(text, "machine");
  {
    ScopedEnv other("PELLUMAR_REGISTRY", dir_ / "other.db");
    EXPECT_EQ(ReadString("HKCU\\Software\\Same", "v", &text), kFileNotFound);
    EXPECT_EQ(StorePath(), dir_ / "other.db");
  }
  EXPECT_EQ(ReadString("HKCU\\Software\\Same", "v", &text), kSuccess);
  EXPECT_EQ(text, "user");
}

TEST_F(Registry, StorePathDefaultsToTheUsersDataFolder) {
  ScopedEnv no_store("PELLUMAR_REGISTRY", std::nullopt);
  ScopedEnv home("HOME", "/home/u");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data");
    EXPECT_EQ(StorePath(), "/data/pellumar/registry.db");
  }
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(StorePath(), "/home/u/.local/share/pellumar/registry.db");
}

TEST_F(Registry, StringConvenience) {
  ASSERT_EQ(WriteString("HKCR\\CLSID\\{1}\\InprocServer32", "", "/lib/x.so"), kSuccess);
  std::string text;
  ASSERT_EQ(ReadString("HKCR\\CLSID\\{1}\\InprocServer32", "", &text), kSuccess);
  EXPECT_EQ(text, "/lib/x.so");
  const HKey key = Create("Typed");
  SetValue(key, "n", ValueType::kDword, Bytes("1234"));
  SetValue(key, "bare", ValueType::kSz, Bytes("no nul"));
  CloseKey(key);
  EXPECT_EQ(ReadString("HKCU\\Typed", "n", &text), kInvalidParameter);
  ASSERT_EQ(ReadString("HKCU\\Typed", "bare", &text), kSuccess);
  EXPECT_EQ(text, "no nul");
  EXPECT_EQ(ReadString("Nowhere\\Typed", "n", &text), kInvalidParameter);
  EXPECT_EQ(DeleteKeyPath("HKCR\\CLSID\\{1}"), kSuccess);
  EXPECT_EQ(ReadString("HKCR\\CLSID\\{1}\\InprocServer32", "", &text), kFileNotFound);
  EXPECT_EQ(DeleteKeyPath("HKCR\\CLSID\\{1}"), kFileNotFound);
  EXPECT_EQ(DeleteKeyPath("HKCR"), kInvalidParameter);
}

TEST(RegistryStore, RelativeNamesSQLiteTreatsSpeciallyAreOrdinaryFiles) {
  TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  for (const std::string name : {":memory:", "file:registry.db?mode=memory"}) {
    {
      ScopedEnv store("PELLUMAR_REGISTRY", name);
      ASSERT_EQ(WriteString("HKCU\\Software\\Kept", "v", name), kSuccess) << name;
    }
    // The same file by its full path, as another process in another folder sees it.
    ScopedEnv store("PELLUMAR_REGISTRY", dir / name);
    std::string text;
    EXPECT_EQ(ReadString("HKCU\\Software\\Kept", "v", &text), kSuccess) << name;
    EXPECT_EQ(text, name);
  }
  std::filesystem::current_path(previous);
}

TEST(RegistryStore, UnopenableStoreAnswersCantOpen) {
  TempDir dir;
  ScopedEnv blocked("PELLUMAR_REGISTRY", dir.path());  // a folder, not a file
  HKey key{};
  EXPECT_EQ(CreateKey(kCurrentUser, "X", kAllAccess, &key), kCantOpen);
  EXPECT_NE(StatusMessage(kCantOpen).find(dir.path()), std::string::npos);
}

}  // namespace
}  // namespace platform::registry
