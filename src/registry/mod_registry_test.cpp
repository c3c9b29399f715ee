#include "registry/mod_registry.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "support/temp_dir.h"

namespace pellumar::modRegistry {
namespace {

namespace reg = platform::registry;
using namespace std::string_literals;
using testing_support::ScopedEnv;
using testing_support::TempDir;

constexpr const char* kKey = "Software\\Quenlor\\Test";

class ModRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::files::WriteWholeFile(ini_, "[Main]\r\nName=Quenlor\r\nCount=42\r\n"));
  }

  // Stores a value with its raw type and bytes below HKCU.
  void Put(std::string_view key_path, std::string_view name, reg::ValueType type,
           const std::string& bytes) {
    reg::HKey key{};
    ASSERT_EQ(reg::CreateKey(reg::kCurrentUser, key_path, reg::kAllAccess, &key), 0);
    ASSERT_EQ(reg::SetValue(key, name, type,
                            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}),
              0);
    reg::CloseKey(key);
  }

  // The raw type and bytes of a value below HKCU, or "missing".
  std::string Raw(std::string_view key_path, std::string_view name) {
    reg::HKey key{};
    if (reg::OpenKey(reg::kCurrentUser, key_path, reg::kQueryValue, &key) != 0) return "no key";
    std::vector<std::uint8_t> data(64);
    reg::ValueType type{};
    std::uint32_t size = 0;
    const auto status = reg::QueryValue(key, name, &type, data, &size);
    reg::CloseKey(key);
    if (status != 0) return "missing";
    return std::to_string(static_cast<int>(type)) + ":" +
           std::string(data.begin(), data.begin() + size);
  }

  bool KeyExists(std::string_view key_path) {
    reg::HKey key{};
    if (reg::OpenKey(reg::kCurrentUser, key_path, reg::kQueryValue, &key) != 0) return false;
    reg::CloseKey(key);
    return true;
  }

  TempDir dir_;
  ScopedEnv store_{"PELLUMAR_REGISTRY", dir_ / "registry.db"};
  std::string ini_ = dir_ / "test.ini";
};

TEST_F(ModRegistry, ParseRootKey) {
  ASSERT_TRUE(platform::files::WriteWholeFile(dir_ / ".hidden.ini", "[S]\r\n"));
  struct Case {
    std::string root;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"HKCU", std::int32_t(0x80000001u)},
      {"hkcu", std::int32_t(0x80000001u)},
      {"HKLM", std::int32_t(0x80000002u)},
      {"HKU", std::int32_t(0x80000003u)},
      {"HKDD", std::int32_t(0x80000006u)},
      {"HKCC", std::int32_t(0x80000005u)},
      {"Hkcr", std::int32_t(0x80000000u)},
      {ini_, 1},
      {dir_.path(), 0},
      {dir_ / "absent.ini", 0},
      {dir_ / ".hidden.ini", 0},
      {"", 0},
      {"HKEY_CURRENT_USER", 0},
      {ini_ + "\0x"s, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseRootKey(c.root), c.expected) << c.root;
}

TEST_F(ModRegistry, ReadKeyValue) {
  Put(kKey, "text", reg::ValueType::kSz, "hello\0"s);
  Put(kKey, "bare", reg::ValueType::kSz, "abc");
  Put(kKey, "empty", reg::ValueType::kSz, "");
  Put(kKey, "dword", reg::ValueType::kDword, "\xa0\x86\x01\x00"s);
  Put(kKey, "minus", reg::ValueType::kDword, "\xff\xff\xff\xff");
  Put(kKey, "five", reg::ValueType::kBinary, "12345");
  Put(kKey, "seven", reg::ValueType::kBinary, "\x07");
  Put(kKey, "on", reg::ValueType::kBinary, "\xff\xff");
  Put(kKey, "off", reg::ValueType::kBinary, "\x00\x00"s);
  struct Case {
    std::string root;
    const char* sub_key;
    const char* name;
    const char* type;
    RegistryValue expected;
    std::int32_t code;
  };
  const RegistryValue d = "default"s;
  const Case cases[] = {
      {"hkcu", kKey, "TEXT", "S", "hello"s, 0},
      {"HKCU", kKey, "bare", "s", "abc"s, 0},
      {"HKCU", kKey, "empty", "S", d, 0},
      {"HKCU", kKey, "missing", "S", d, 2},
      {"HKCU", "Software\\Missing", "text", "S", d, 2},
      {"HKLM", kKey, "text", "S", d, 2},
      {"NoSuchRoot", kKey, "text", "S", d, 99},
      {"HKDD", kKey, "text", "S", d, 6},
      {"HKCU", kKey, "dword", "D", std::int32_t{100000}, 0},
      {"HKCU", kKey, "minus", "d", std::int32_t{-1}, 0},
      {"HKCU", kKey, "seven", "D", std::int32_t{7}, 0},
      {"HKCU", kKey, "five", "D", d, 234},
      {"HKCU", kKey, "dword", "B", d, 234},
      {"HKCU", kKey, "on", "B", true, 0},
      {"HKCU", kKey, "off", "B", false, 0},
      {"HKCU", kKey, "text", "X", d, 0},
      {"HKCU", kKey, "text", "", d, 0},
      {ini_, "main", "NAME", "S", "Quenlor"s, 0},
      {ini_, "Main", "Missing", "S", d, 0},
      {ini_, "Main", "Count", "D", std::int32_t{42}, 0},
      {ini_, "Main", "Missing", "B", std::int32_t{0}, 0},
  };
  for (const auto& c : cases) {
    RegistryValue result = "stale"s;
    EXPECT_EQ(ReadKeyValue(c.root, c.sub_key, c.name, c.type, d, result), c.code)
        << c.root << " " << c.name << " " << c.type;
    EXPECT_EQ(result, c.expected) << c.root << " " << c.name << " " << c.type;
  }
  RegistryValue result;
  ReadKeyValue(ini_, "Main", "Missing", "S", true, result);
  EXPECT_EQ(result, RegistryValue("True"s));
}

TEST_F(ModRegistry, WriteKeyValue) {
  struct Case {
    std::string root;
    const char* name;
    const char* type;
    RegistryValue value;
    std::int32_t code;
    std::string stored;  // type number and bytes of the value afterwards
  };
  const Case cases[] = {
      {"HKCU", "s", "S", "x y"s, 0, "1:x y\0"s},
      {"HKCU", "n", "D", std::int32_t{100000}, 0, "4:\xa0\x86\x01\x00"s},
      {"HKCU", "half", "d", "12.5"s, 0, "4:\x0c\x00\x00\x00"s},
      {"HKCU", "yes", "B", true, 0, "3:\xff\xff"},
      {"HKCU", "no", "b", "0"s, 0, "3:\x00\x00"s},
      {"HKCU", "bad", "D", "abc"s, 87, "missing"},
      {"HKCU", "huge", "D", "99999999999"s, 87, "missing"},
      {"HKCU", "notbool", "B", "maybe"s, 87, "missing"},
      {"HKCU", "other", "X", "1"s, 0, "missing"},
      {"Junk", "junk", "S", "1"s, 99, "missing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteKeyValue(c.root, kKey, c.name, c.type, c.value), c.code) << c.name;
    EXPECT_EQ(Raw(kKey, c.name), c.stored) << c.name;
  }
  RegistryValue back;
  ASSERT_EQ(WriteKeyValue("HKCU", kKey, "round", "S", "\xe4 trip"s), 0);
  EXPECT_EQ(ReadKeyValue("HKCU", kKey, "round", "S", ""s, back), 0);
  EXPECT_EQ(back, RegistryValue("\xe4 trip"s));
}

TEST_F(ModRegistry, WriteCreatesTheKeyEvenForAnUnknownType) {
  EXPECT_EQ(WriteKeyValue("HKCU", "Software\\New\\Deep", "v", "X", "1"s), 0);
  EXPECT_TRUE(KeyExists("Software\\New\\Deep"));
  EXPECT_EQ(Raw("Software\\New\\Deep", "v"), "missing");
}

TEST_F(ModRegistry, WriteToIniFile) {
  EXPECT_EQ(WriteKeyValue(ini_, "Main", "Count", "D", std::int32_t{7}), 99);
  EXPECT_EQ(WriteKeyValue(ini_, "Main", "Name", "S", "New"s), 0);
  EXPECT_EQ(WriteKeyValue(ini_, "Extra", "Flag", "s", true), 0);
  EXPECT_EQ(platform::files::ReadWholeFile(ini_),
            "[Main]\r\nName=New\r\nCount=42\r\n[Extra]\r\nFlag=True\r\n");
  // A file that nobody may replace, not even root: the failed write is reported.
  constexpr const char* kUnwritable = "/proc/version";
  ASSERT_EQ(ParseRootKey(kUnwritable), kIniFile);
  EXPECT_EQ(WriteKeyValue(kUnwritable, "Main", "Name", "S", "New"s), 5);
}

TEST_F(ModRegistry, IniPathsAreAnsiTexts) {
  ASSERT_TRUE(platform::files::CreateFolder(dir_ / "Einstellungen \xc3\xa4"));  // UTF-8 on disk
  ASSERT_TRUE(platform::files::WriteWholeFile(dir_ / "Einstellungen \xc3\xa4/a.ini",
                                              "[Main]\r\nName=Quenlor\r\n"));
  const std::string root = dir_ / "Einstellungen \xe4/a.ini";  // the same path as ANSI text
  EXPECT_EQ(ParseRootKey(root), kIniFile);
  RegistryValue result;
  EXPECT_EQ(ReadKeyValue(root, "Main", "Name", "S", ""s, result), 0);
  EXPECT_EQ(result, RegistryValue("Quenlor"s));
  EXPECT_EQ(WriteKeyValue(root, "Main", "Name", "S", "New"s), 0);
  std::string list;
  EXPECT_EQ(EnumValues(root, "Main", list), 0);
  EXPECT_EQ(list, "Name=New\0"s);
}

TEST_F(ModRegistry, EnumKeys) {
  Put("Software\\Enum\\beta", "v", reg::ValueType::kSz, "1");
  Put("Software\\Enum\\  Alpha", "v", reg::ValueType::kSz, "1");
  Put("Software\\Leaf", "v", reg::ValueType::kSz, "1");
  struct Case {
    std::string root;
    const char* sub_key;
    std::string list_before;
    std::int32_t code;
    std::string list_after;
  };
  const Case cases[] = {
      {"HKCU", "Software\\Enum", "", 0, "Alpha\0beta\0\0"s},
      {"HKCU", "Software\\Enum", "keep", 0, "keep"s + "Alpha\0beta\0\0"s},
      {"HKCU", "Software\\Leaf", "", 0, "\0\0"s},
      {"HKCU", "Software\\Leaf", "keep", 0, "keep\0"s},
      {"HKCU", "Software\\Missing", "keep", 2, "keep"},
      {ini_, "Main", "keep", 6, "keep"},
      {"Junk", "Main", "keep", 99, "keep"},
  };
  for (const auto& c : cases) {
    std::string list = c.list_before;
    EXPECT_EQ(EnumKeys(c.root, c.sub_key, list), c.code) << c.sub_key << " " << c.list_before;
    EXPECT_EQ(list, c.list_after) << c.sub_key << " " << c.list_before;
  }
}

TEST_F(ModRegistry, EnumValues) {
  Put("Software\\Values", "a", reg::ValueType::kSz, "x\0"s);
  Put("Software\\Values", "n", reg::ValueType::kDword, "\x05\x00\x00\x00"s);
  Put("Software\\Values", "skipped", reg::ValueType::kBinary, "abc");
  Put("Software\\Values", "multi", reg::ValueType::kMultiSz, "m\0\0"s);
  Put("Software\\Values", "k", reg::ValueType::kDword, "\xe8\x03\x00\x00"s);
  Put("Software\\Values", "b", reg::ValueType::kBinary, "\x07");
  Put("Software\\Values", "bare", reg::ValueType::kSz, "no nul");
  Put("Software\\Empty\\Sub", "v", reg::ValueType::kSz, "1");
  Put("Software\\Broken", "first", reg::ValueType::kSz, "ok\0"s);
  Put("Software\\Broken", "wide", reg::ValueType::kDword, "12345");
  struct Case {
    std::string root;
    const char* sub_key;
    std::string list_before;
    std::int32_t code;
    std::string list_after;
  };
  const Case cases[] = {
      {"HKCU", "Software\\Values", "", 0, "a=x\0n=5\0k=1000\0b=7\0bare=no nul\0\0"s},
      {"HKCU", "Software\\Empty", "", 0, "\0\0"s},
      {"HKCU", "Software\\Broken", "", 234, "first=ok\0"s},
      {"HKCU", "Software\\Missing", "keep", 2, "keep"},
      {ini_, "MAIN", "replaced", 0, "Name=Quenlor\0Count=42\0"s},
      {ini_, "Nope", "replaced", 0, ""},
      {"Junk", "Main", "keep", 99, "keep"},
  };
  for (const auto& c : cases) {
    std::string list = c.list_before;
    EXPECT_EQ(EnumValues(c.root, c.sub_key, list), c.code) << c.sub_key;
    EXPECT_EQ(list, c.list_after) << c.sub_key;
  }
}

TEST_F(ModRegistry, DeleteKey) {
  Put("Software\\Del\\Gone", "v", reg::ValueType::kSz, "1");
  Put("Software\\Del\\Parent\\Child", "v", reg::ValueType::kSz, "1");
  struct Case {
    std::string root;
    const char* sub_key;
    const char* key_name;
    std::int32_t code;
  };
  const Case cases[] = {
      {"HKCU", "Software\\Del", "Gone", 0},     {"HKCU", "Software\\Del", "Gone", 0},
      {"HKCU", "Software\\Missing", "Gone", 0}, {"HKCU", "Software\\Del", "", 87},
      {"HKCU", "Software\\Del", "Parent", 5},   {ini_, "Main", "Name", 6},
      {"Junk", "Software", "Del", 99},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeleteKey(c.root, c.sub_key, c.key_name), c.code) << c.sub_key << " " << c.key_name;
  }
  EXPECT_FALSE(KeyExists("Software\\Del\\Gone"));
  EXPECT_TRUE(KeyExists("Software\\Del\\Parent\\Child"));
  EXPECT_EQ(platform::files::ReadWholeFile(ini_), "[Main]\r\nName=Quenlor\r\nCount=42\r\n");
}

}  // namespace
}  // namespace pellumar::modRegistry
