/*
 * Exercises modRegistry's ParseRootKey, ReadKeyValue, WriteKeyValue, EnumKeys, EnumValues and
 * DeleteKey against a Storage that pairs an in-memory registry with an in-memory file system, so
 * each test starts from an empty registry and a profiles folder holding one INI file. The
 * fixture's Put, Raw and KeyExists reach the registry directly, to set up values with exact types
 * and bytes and to check what a call left behind. Most tests are tables of cases run in order and
 * labelled for failure output. The last test drives the process's own registry file and the disk
 * instead.
 */
#include "registry/mod_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/disk_file_system.h"
#include "platform/files/files.h"
#include "platform/files/memory_file_system.h"
#include "platform/registry/registry.h"
#include "support/temp_dir.h"

namespace pellumar::modRegistry {
namespace {

namespace reg = platform::registry;
using namespace std::string_literals;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// The sub key most cases use, relative to the hive each case names.
constexpr const char* kKey = "Software\\Quenlor\\Test";

// Fixture members are rebuilt for every TEST_F, so values written by one test are never seen by
// another.
class ModRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(files_.CreateFolder(dir_));
    // The INI file uses CRLF line ends, and later tests compare whole file texts, so every write
    // must keep those line ends.
    ASSERT_TRUE(files_.WriteWholeFile(ini_, "[Main]\r\nName=Quenlor\r\nCount=42\r\n"));
  }

  // Stores a value with its raw type and bytes below HKCU.
  void Put(std::string_view key_path, std::string_view name, reg::ValueType type,
           const std::string& bytes) {
    reg::HKey key{};
    // CreateKey makes the key path, so Put can target nested keys that no test has made yet; a
    // status of 0 means success here, as for the other registry calls.
    ASSERT_EQ(registry_.CreateKey(reg::kCurrentUser, key_path, reg::kAllAccess, &key), 0);
    ASSERT_EQ(
        registry_.SetValue(key, name, type,
                           {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}),
        0);
    registry_.CloseKey(key);
  }

  // The raw type and bytes of a value below HKCU, or "missing".
  std::string Raw(std::string_view key_path, std::string_view name) {
    reg::HKey key{};
    if (registry_.OpenKey(reg::kCurrentUser, key_path, reg::kQueryValue, &key) != 0)
      return "no key";
    // 64 bytes holds every value these tests store; QueryValue reports the used length in size, so
    // only that many bytes are returned.
    std::vector<std::uint8_t> data(64);
    reg::ValueType type{};
    std::uint32_t size = 0;
    const auto status = registry_.QueryValue(key, name, &type, data, &size);
    registry_.CloseKey(key);
    // A missing key gives "no key" and a missing value "missing", so checks can tell them apart;
    // otherwise the type number and raw bytes are joined, e.g. "x y" stored with its NUL gives
    // "1:x y" followed by that NUL.
    if (status != 0) return "missing";
    return std::to_string(static_cast<int>(type)) + ":" +
           std::string(data.begin(), data.begin() + size);
  }

  bool KeyExists(std::string_view key_path) {
    reg::HKey key{};
    if (registry_.OpenKey(reg::kCurrentUser, key_path, reg::kQueryValue, &key) != 0) return false;
    registry_.CloseKey(key);
    return true;
  }

  platform::files::MemoryFileSystem files_;
  reg::Registry registry_{reg::Registry::InMemory{}};
  // Members initialize in declaration order, so storage_ is built only after registry_ and files_
  // exist.
  const Storage storage_{registry_, files_};
  std::string dir_ = "/profiles";
  // Relies on dir_ being declared, and so initialized, before it.
  std::string ini_ = dir_ + "/test.ini";
};

TEST_F(ModRegistry, ParseRootKey) {
  // Makes the hidden-file case below name an existing file, so its 0 comes from the leading dot,
  // not from absence.
  ASSERT_TRUE(files_.WriteWholeFile(dir_ + "/.hidden.ini", "[S]\r\n"));
  struct Case {
    const char* what;
    std::string root;
    std::int32_t expected;
  };
  // Short hive names map to their handle values in any case, and an existing visible INI file maps
  // to 1 (kIniFile). Everything else maps to 0, including the long hive name and a path cut by a
  // NUL. The s suffix keeps that NUL inside the string, so ParseRootKey sees a longer path than
  // ini_.
  const Case cases[] = {
      {"current user", "HKCU", std::int32_t(0x80000001u)},
      {"lower case", "hkcu", std::int32_t(0x80000001u)},
      {"local machine", "HKLM", std::int32_t(0x80000002u)},
      {"users", "HKU", std::int32_t(0x80000003u)},
      {"dynamic data", "HKDD", std::int32_t(0x80000006u)},
      {"current config", "HKCC", std::int32_t(0x80000005u)},
      {"classes root in mixed case", "Hkcr", std::int32_t(0x80000000u)},
      {"an INI file", ini_, 1},
      {"a folder", dir_, 0},
      {"a missing file", dir_ + "/absent.ini", 0},
      {"a hidden file", dir_ + "/.hidden.ini", 0},
      {"nothing", "", 0},
      {"a hive's long name", "HKEY_CURRENT_USER", 0},
      {"a path with a NUL", ini_ + "\0x"s, 0},
  };
  // One loop runs every case, so c.what names the one that failed.
  for (const Case& c : cases) EXPECT_EQ(ParseRootKey(files_, c.root), c.expected) << c.what;
}

TEST_F(ModRegistry, ReadKeyValue) {
  // The s suffix stores the trailing NUL as a byte; "bare" below has none, and both read back
  // without it.
  Put(kKey, "text", reg::ValueType::kSz, "hello\0"s);
  Put(kKey, "bare", reg::ValueType::kSz, "abc");
  Put(kKey, "empty", reg::ValueType::kSz, "");
  // These are the same four bytes WriteKeyValue stores for 100000 below, so reading and writing
  // agree on the layout.
  Put(kKey, "dword", reg::ValueType::kDword, "\xa0\x86\x01\x00"s);
  Put(kKey, "minus", reg::ValueType::kDword, "\xff\xff\xff\xff");
  // Binary values of several lengths. Per the cases, a one-byte value reads as a number and
  // two-byte values read as Booleans. A five-byte value read as a number, or a four-byte number
  // read as a Boolean, is refused with 234 and the default.
  Put(kKey, "five", reg::ValueType::kBinary, "12345");
  Put(kKey, "seven", reg::ValueType::kBinary, "\x07");
  Put(kKey, "on", reg::ValueType::kBinary, "\xff\xff");
  Put(kKey, "off", reg::ValueType::kBinary, "\x00\x00"s);
  struct Case {
    const char* what;
    std::string root;
    const char* sub_key;
    const char* name;
    const char* type;
    RegistryValue default_value;
    RegistryValue expected;
    std::int32_t code;
  };
  // The default each case passes in; cases expect it back whenever nothing was read, whatever the
  // code.
  const RegistryValue d = "default"s;
  // Names and roots match in any case, and an empty text counts as nothing read, returning the
  // default with 0. A missing value, a missing key or another hive answers 2, an unknown root 99
  // and the dynamic data hive 6, each with the default. An unknown or empty type letter returns
  // the default with 0. In an INI file a missing text gives the default as text, so true becomes
  // "True", while a missing number gives 0 rather than the default.
  const Case cases[] = {
      {"text, names in any case", "hkcu", kKey, "TEXT", "S", d, "hello"s, 0},
      {"text without its NUL", "HKCU", kKey, "bare", "s", d, "abc"s, 0},
      {"empty text", "HKCU", kKey, "empty", "S", d, d, 0},
      {"missing value", "HKCU", kKey, "missing", "S", d, d, 2},
      {"missing key", "HKCU", "Software\\Missing", "text", "S", d, d, 2},
      {"other hive", "HKLM", kKey, "text", "S", d, d, 2},
      {"unknown root", "NoSuchRoot", kKey, "text", "S", d, d, 99},
      {"dynamic data hive", "HKDD", kKey, "text", "S", d, d, 6},
      {"number", "HKCU", kKey, "dword", "D", d, std::int32_t{100000}, 0},
      {"negative number", "HKCU", kKey, "minus", "d", d, std::int32_t{-1}, 0},
      {"number from one byte", "HKCU", kKey, "seven", "D", d, std::int32_t{7}, 0},
      {"number from five bytes", "HKCU", kKey, "five", "D", d, d, 234},
      {"Boolean from four bytes", "HKCU", kKey, "dword", "B", d, d, 234},
      {"Boolean true", "HKCU", kKey, "on", "B", d, true, 0},
      {"Boolean false", "HKCU", kKey, "off", "B", d, false, 0},
      {"unknown type letter", "HKCU", kKey, "text", "X", d, d, 0},
      {"no type letter", "HKCU", kKey, "text", "", d, d, 0},
      {"INI text, names in any case", ini_, "main", "NAME", "S", d, "Quenlor"s, 0},
      {"INI missing text", ini_, "Main", "Missing", "S", d, d, 0},
      {"INI missing text with a Boolean default", ini_, "Main", "Missing", "S", true, "True"s, 0},
      {"INI number", ini_, "Main", "Count", "D", d, std::int32_t{42}, 0},
      {"INI missing number", ini_, "Main", "Missing", "B", d, std::int32_t{0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from a value no case expects, so a case wanting the default proves the call wrote
    // result instead of leaving it alone.
    RegistryValue result = "stale"s;
    EXPECT_EQ(ReadKeyValue(storage_, c.root, c.sub_key, c.name, c.type, c.default_value, result),
              c.code);
    EXPECT_EQ(result, c.expected);
  }
}

TEST_F(ModRegistry, WriteKeyValue) {
  struct Case {
    const char* what;
    std::string root;
    const char* name;
    const char* type;
    RegistryValue value;
    std::int32_t code;
    std::string stored;  // type number and bytes of the value afterwards
  };
  // A text is stored with a NUL added as type 1, a number as four bytes of type 4 and a Boolean as
  // two bytes of type 3. Text values are converted first, so "12.5" is rounded to 12. A word, or a
  // number too large, returns 87 and stores nothing. An unknown type letter answers 0 yet stores
  // nothing, and an unknown root answers 99. The failing cases see "missing" rather than "no key"
  // only because the first case created kKey, so the order matters.
  const Case cases[] = {
      {"text with its NUL", "HKCU", "s", "S", "x y"s, 0, "1:x y\0"s},
      {"number", "HKCU", "n", "D", std::int32_t{100000}, 0, "4:\xa0\x86\x01\x00"s},
      {"number from a text, rounded", "HKCU", "half", "d", "12.5"s, 0, "4:\x0c\x00\x00\x00"s},
      {"Boolean true", "HKCU", "yes", "B", true, 0, "3:\xff\xff"},
      {"Boolean false from a text", "HKCU", "no", "b", "0"s, 0, "3:\x00\x00"s},
      {"number from a word", "HKCU", "bad", "D", "abc"s, 87, "missing"},
      {"number too large", "HKCU", "huge", "D", "99999999999"s, 87, "missing"},
      {"Boolean from a word", "HKCU", "notbool", "B", "maybe"s, 87, "missing"},
      {"unknown type letter", "HKCU", "other", "X", "1"s, 0, "missing"},
      {"unknown root", "Junk", "junk", "S", "1"s, 99, "missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WriteKeyValue(storage_, c.root, kKey, c.name, c.type, c.value), c.code);
    EXPECT_EQ(Raw(kKey, c.name), c.stored);
  }
  RegistryValue back;
  // A byte above 127 survives the write and the read unchanged: texts pass through as bytes.
  ASSERT_EQ(WriteKeyValue(storage_, "HKCU", kKey, "round", "S", "\xe4 trip"s), 0);
  EXPECT_EQ(ReadKeyValue(storage_, "HKCU", kKey, "round", "S", ""s, back), 0);
  EXPECT_EQ(back, RegistryValue("\xe4 trip"s));
}

TEST_F(ModRegistry, WriteCreatesTheKeyEvenForAnUnknownType) {
  // The key is created before the type letter is checked, so the call succeeds and the key exists,
  // yet no value is stored.
  EXPECT_EQ(WriteKeyValue(storage_, "HKCU", "Software\\New\\Deep", "v", "X", "1"s), 0);
  EXPECT_TRUE(KeyExists("Software\\New\\Deep"));
  EXPECT_EQ(Raw("Software\\New\\Deep", "v"), "missing");
}

TEST_F(ModRegistry, WriteToIniFile) {
  // Numbers cannot be written to an INI file (99). Texts can, and a Boolean given with a text type
  // letter is written as "True".
  EXPECT_EQ(WriteKeyValue(storage_, ini_, "Main", "Count", "D", std::int32_t{7}), 99);
  EXPECT_EQ(WriteKeyValue(storage_, ini_, "Main", "Name", "S", "New"s), 0);
  EXPECT_EQ(WriteKeyValue(storage_, ini_, "Extra", "Flag", "s", true), 0);
  // The existing entry is replaced in place, Count keeps its line, and a new section is appended
  // at the end with CRLF line ends.
  EXPECT_EQ(files_.ReadWholeFile(ini_),
            "[Main]\r\nName=New\r\nCount=42\r\n[Extra]\r\nFlag=True\r\n");
  // A file that may not be changed: the failed write is reported.
  const std::string unwritable = dir_ + "/kept.ini";
  ASSERT_TRUE(files_.WriteWholeFile(unwritable, "[Main]\r\n"));
  ASSERT_TRUE(files_.MakeReadOnly(unwritable));
  // Confirms the read-only file is still recognised as an INI root, so the 5 below comes from the
  // write itself.
  ASSERT_EQ(ParseRootKey(files_, unwritable), kIniFile);
  EXPECT_EQ(WriteKeyValue(storage_, unwritable, "Main", "Name", "S", "New"s), 5);
  EXPECT_EQ(files_.ReadWholeFile(unwritable), "[Main]\r\n");
}

// A line break would add lines of its own (here a section and a key): refused as a bad argument.
TEST_F(ModRegistry, IniWriteRefusesATextThatWouldSplitIntoLines) {
  const std::string before = *files_.ReadWholeFile(ini_);
  // A line break in either the value or the key name returns 87 before anything is written.
  EXPECT_EQ(WriteKeyValue(storage_, ini_, "Main", "Name", "S", "a\n[Evil]\nx=1"s), 87);
  EXPECT_EQ(WriteKeyValue(storage_, ini_, "Main", "Na\r\nme", "S", "v"s), 87);
  EXPECT_EQ(files_.ReadWholeFile(ini_), before);
  // The registry holds such a text whole.
  EXPECT_EQ(WriteKeyValue(storage_, "HKCU", "Software\\Lines", "v", "S", "a\n[Evil]\nx=1"s), 0);
  RegistryValue result;
  EXPECT_EQ(ReadKeyValue(storage_, "HKCU", "Software\\Lines", "v", "S", ""s, result), 0);
  // The value read back keeps its line breaks.
  EXPECT_EQ(ToText(result), "a\n[Evil]\nx=1");
}

TEST_F(ModRegistry, IniPathsAreAnsiTexts) {
  // On the file system the folder is named in UTF-8, while the root below spells it in ANSI, so
  // each call must convert the root before it touches a file.
  ASSERT_TRUE(files_.CreateFolder(dir_ + "/Einstellungen \xc3\xa4"));  // UTF-8 file names
  ASSERT_TRUE(
      files_.WriteWholeFile(dir_ + "/Einstellungen \xc3\xa4/a.ini", "[Main]\r\nName=Quenlor\r\n"));
  const std::string root = dir_ + "/Einstellungen \xe4/a.ini";  // the same path as ANSI text
  EXPECT_EQ(ParseRootKey(files_, root), kIniFile);
  RegistryValue result;
  EXPECT_EQ(ReadKeyValue(storage_, root, "Main", "Name", "S", ""s, result), 0);
  EXPECT_EQ(result, RegistryValue("Quenlor"s));
  EXPECT_EQ(WriteKeyValue(storage_, root, "Main", "Name", "S", "New"s), 0);
  std::string list;
  EXPECT_EQ(EnumValues(storage_, root, "Main", list), 0);
  // The list from an INI section puts a NUL after each entry, with no closing extra NUL.
  EXPECT_EQ(list, "Name=New\0"s);
}

TEST_F(ModRegistry, EnumKeysAndEnumValues) {
  Put("Software\\Enum\\beta", "v", reg::ValueType::kSz, "1");
  // The leading blanks are dropped by EnumKeys, as the first case expects.
  Put("Software\\Enum\\  Alpha", "v", reg::ValueType::kSz, "1");
  Put("Software\\Leaf", "v", reg::ValueType::kSz, "1");
  Put("Software\\Values", "a", reg::ValueType::kSz, "x\0"s);
  Put("Software\\Values", "n", reg::ValueType::kDword, "\x05\x00\x00\x00"s);
  // The three-byte binary and the multi-text value are left out of EnumValues' list, while the
  // one-byte binary b is listed as a number.
  Put("Software\\Values", "skipped", reg::ValueType::kBinary, "abc");
  Put("Software\\Values", "multi", reg::ValueType::kMultiSz, "m\0\0"s);
  Put("Software\\Values", "k", reg::ValueType::kDword, "\xe8\x03\x00\x00"s);
  Put("Software\\Values", "b", reg::ValueType::kBinary, "\x07");
  Put("Software\\Values", "bare", reg::ValueType::kSz, "no nul");
  Put("Software\\Empty\\Sub", "v", reg::ValueType::kSz, "1");
  Put("Software\\Broken", "first", reg::ValueType::kSz, "ok\0"s);
  // A number value that cannot be read, placed after a readable one, so enumeration stops partway.
  Put("Software\\Broken", "wide", reg::ValueType::kDword, "12345");
  using Enumeration =
      std::int32_t (*)(const Storage&, std::string_view, std::string_view, std::string&);
  struct Case {
    const char* what;
    Enumeration enumerate;
    std::string root;
    const char* sub_key;
    std::string list_before;
    std::int32_t code;
    std::string list_after;
  };
  // Registry lists put a NUL after each name and end with an extra NUL. An empty result is
  // therefore two NULs on an empty list but a single NUL appended to a non-empty one. Registry
  // results are appended to the text given, which an error leaves untouched. INI sections have no
  // subkeys (6), but their values replace the given text, with no closing NUL and an empty text
  // for a missing section. Values stop at an unreadable one with 234, keeping the earlier entries
  // without the closing NUL.
  const Case cases[] = {
      {"subkeys, leading blanks dropped", EnumKeys, "HKCU", "Software\\Enum", "", 0,
       "Alpha\0beta\0\0"s},
      {"subkeys after a list", EnumKeys, "HKCU", "Software\\Enum", "keep", 0,
       "keep"s + "Alpha\0beta\0\0"s},
      {"no subkeys", EnumKeys, "HKCU", "Software\\Leaf", "", 0, "\0\0"s},
      {"no subkeys after a list", EnumKeys, "HKCU", "Software\\Leaf", "keep", 0, "keep\0"s},
      {"subkeys of a missing key", EnumKeys, "HKCU", "Software\\Missing", "keep", 2, "keep"},
      {"subkeys of an INI file", EnumKeys, ini_, "Main", "keep", 6, "keep"},
      {"subkeys of an unknown root", EnumKeys, "Junk", "Main", "keep", 99, "keep"},
      {"values of text and numbers only", EnumValues, "HKCU", "Software\\Values", "", 0,
       "a=x\0n=5\0k=1000\0b=7\0bare=no nul\0\0"s},
      {"no values", EnumValues, "HKCU", "Software\\Empty", "", 0, "\0\0"s},
      {"values up to an unreadable one", EnumValues, "HKCU", "Software\\Broken", "", 234,
       "first=ok\0"s},
      {"values of a missing key", EnumValues, "HKCU", "Software\\Missing", "keep", 2, "keep"},
      {"entries of an INI section", EnumValues, ini_, "MAIN", "replaced", 0,
       "Name=Quenlor\0Count=42\0"s},
      {"entries of a missing INI section", EnumValues, ini_, "Nope", "replaced", 0, ""},
      {"values of an unknown root", EnumValues, "Junk", "Main", "keep", 99, "keep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from its own copy, showing whether the call appends, replaces or leaves the
    // list.
    std::string list = c.list_before;
    EXPECT_EQ(c.enumerate(storage_, c.root, c.sub_key, list), c.code);
    EXPECT_EQ(list, c.list_after);
  }
}

TEST_F(ModRegistry, DeleteKey) {
  Put("Software\\Del\\Gone", "v", reg::ValueType::kSz, "1");
  Put("Software\\Del\\Parent\\Child", "v", reg::ValueType::kSz, "1");
  struct Case {
    const char* what;
    std::string root;
    const char* sub_key;
    const char* key_name;
    std::int32_t code;
  };
  // Deleting an absent key, or a key below an absent key, answers 0, so the second case, which
  // relies on the first, also succeeds. An empty key name answers 87, and a key with subkeys
  // answers 5 and is kept. An INI root answers 6 and leaves the file alone, and an unknown root
  // answers 99.
  const Case cases[] = {
      {"a key", "HKCU", "Software\\Del", "Gone", 0},
      {"the same key again", "HKCU", "Software\\Del", "Gone", 0},
      {"below a missing key", "HKCU", "Software\\Missing", "Gone", 0},
      {"no key name", "HKCU", "Software\\Del", "", 87},
      {"a key with subkeys", "HKCU", "Software\\Del", "Parent", 5},
      {"an INI section", ini_, "Main", "Name", 6},
      {"below an unknown root", "Junk", "Software", "Del", 99},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeleteKey(storage_, c.root, c.sub_key, c.key_name), c.code) << c.what;
  EXPECT_FALSE(KeyExists("Software\\Del\\Gone"));
  // The refused delete left the child, and so its parent, in place.
  EXPECT_TRUE(KeyExists("Software\\Del\\Parent\\Child"));
  EXPECT_EQ(files_.ReadWholeFile(ini_), "[Main]\r\nName=Quenlor\r\nCount=42\r\n");
}

// The operations on the process's own storage: the registry file the environment names, and files
// on the disk.
TEST(ModRegistryOnTheProcessStorage, ReachTheEnvironmentsRegistryFileAndTheDisk) {
  // TempDir gives this test its own folder, and ScopedEnv sets the variable only while this test
  // runs.
  TempDir dir;
  ScopedEnv store("PELLUMAR_REGISTRY", dir / "registry.db");
  const Storage process{reg::ProcessRegistry(), platform::files::DiskFileSystem::Instance()};
  ASSERT_EQ(WriteKeyValue(process, "HKCU", kKey, "v", "S", "stored"s), 0);
  std::string text;
  // ReadString takes the hive inside one path; reading the value this way shows that WriteKeyValue
  // reached the same store.
  ASSERT_EQ(reg::ReadString("HKCU\\Software\\Quenlor\\Test", "v", &text), 0);
  EXPECT_EQ(text, "stored");
  RegistryValue result;
  EXPECT_EQ(ReadKeyValue(process, "HKCU", kKey, "v", "S", ""s, result), 0);
  EXPECT_EQ(result, RegistryValue("stored"s));
  std::string list;
  // In the fresh store only Test exists below Software\Quenlor, so the list holds that one name.
  EXPECT_EQ(EnumKeys(process, "HKCU", "Software\\Quenlor", list), 0);
  EXPECT_EQ(list, "Test\0\0"s);
  const std::string ini = dir / "real.ini";
  // The same Storage also serves INI roots that are real files on disk.
  ASSERT_TRUE(platform::files::WriteWholeFile(ini, "[Main]\r\nName=Quenlor\r\n"));
  EXPECT_EQ(ReadKeyValue(process, ini, "Main", "Name", "S", ""s, result), 0);
  EXPECT_EQ(result, RegistryValue("Quenlor"s));
  EXPECT_EQ(WriteKeyValue(process, ini, "Main", "Name", "S", "New"s), 0);
  // The disk file keeps its CRLF ends, and its one entry is replaced in place.
  EXPECT_EQ(platform::files::ReadWholeFile(ini), "[Main]\r\nName=New\r\n");
}

}  // namespace
}  // namespace pellumar::modRegistry
