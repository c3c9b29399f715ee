/*
 * Exercises the registry's calls and checks each answer: value types and bytes, case-blind names,
 * size probes, enumeration order, result codes, tree deletion and the string helpers, each on a
 * fresh Registry in memory. Then it checks stores on files: sharing between Registry objects, the
 * process's registry following PELLUMAR_REGISTRY at each call, the default store path, and stores
 * that cannot be opened. Tests on files work in temporary folders, and tests that change the
 * working folder set it back at their end.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace platform::registry {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

// Copies the bytes of `text` without adding a NUL, so Bytes("hello") is 5 bytes. A NUL is stored
// only when the string holds one, as std::string("abc\0", 4) does; a plain "abc\0" literal would
// stop at its NUL.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class RegistryCalls : public ::testing::Test {
 protected:
  // Opens (creating) a key below HKCU with every right; fails the test otherwise.
  HKey Create(std::string_view path) {
    HKey key{};
    EXPECT_EQ(registry_.CreateKey(kCurrentUser, path, kAllAccess, &key), kSuccess) << path;
    return key;
  }

  // Every value of the key as "name=type:data".
  std::vector<std::string> Values(HKey key) {
    std::vector<std::string> items;
    std::string name;
    ValueType type;
    std::uint32_t size;
    // Stops at the first index that answers anything but 0, normally 259 past the last value. Each
    // value is then read into a buffer of exactly its size, so QueryValue answers 0, even for an
    // empty value read into an empty buffer.
    for (std::uint32_t i = 0; registry_.EnumValue(key, i, &name, &type, &size) == kSuccess; ++i) {
      std::vector<std::uint8_t> data(size);
      EXPECT_EQ(registry_.QueryValue(key, name, nullptr, data, &size), kSuccess);
      items.push_back(name + "=" + std::to_string(static_cast<int>(type)) + ":" +
                      std::string(data.begin(), data.end()));
    }
    return items;
  }

  // Collects subkey names in enumeration order; the handle needs kEnumerateSubKeys.
  std::vector<std::string> SubKeys(HKey key) {
    std::vector<std::string> names;
    std::string name;
    for (std::uint32_t i = 0; registry_.EnumKey(key, i, &name) == kSuccess; ++i)
      names.push_back(name);
    return names;
  }

  // Each test gets its own empty store in memory, which goes away with the fixture.
  Registry registry_{Registry::InMemory{}};
};

TEST_F(RegistryCalls, ValuesKeepTypeAndBytesAndNamesIgnoreCase) {
  const HKey key = Create("Software\\Quenlor\\Test");
  const std::vector<std::uint8_t> dword{0xA0, 0x86, 0x01, 0x00};
  // The NUL ending REG_SZ data is part of what the caller stores, so this value keeps 4 bytes.
  ASSERT_EQ(registry_.SetValue(key, "Text", ValueType::kSz, Bytes(std::string("abc\0", 4))),
            kSuccess);
  ASSERT_EQ(registry_.SetValue(key, "Number", ValueType::kDword, dword), kSuccess);
  // A type outside ValueType is kept as its number, 42 here, with its data as raw bytes.
  ASSERT_EQ(registry_.SetValue(key, "Raw", ValueType(42), Bytes(std::string("\xff\x00\x01", 3))),
            kSuccess);
  // The empty name sets the key's default value, listed further down as "=1:...".
  ASSERT_EQ(registry_.SetValue(key, "", ValueType::kSz, Bytes(std::string("d\0", 2))), kSuccess);
  ASSERT_EQ(registry_.SetValue(key, "Empty", ValueType::kBinary, {}), kSuccess);
  EXPECT_EQ(registry_.CloseKey(key), kSuccess);

  HKey again{};
  // Key names that differ from the stored ones only in case still find them. kQueryValue alone is
  // enough for reading and enumerating values.
  ASSERT_EQ(registry_.OpenKey(kCurrentUser, "SOFTWARE\\quenlor\\TEST", kQueryValue, &again),
            kSuccess);
  std::uint8_t buffer[8] = {};
  ValueType type{};
  std::uint32_t size = 0;
  ASSERT_EQ(registry_.QueryValue(again, "NUMBER", &type, buffer, &size), kSuccess);
  EXPECT_EQ(type, ValueType::kDword);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + size), dword);
  ASSERT_EQ(registry_.QueryValue(again, "raw", &type, buffer, &size), kSuccess);
  EXPECT_EQ(static_cast<std::uint32_t>(type), 42u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), std::string("\xff\x00\x01", 3));
  // Zero bytes fit into an empty buffer, so this answers 0, not 234, and reports size 0.
  ASSERT_EQ(registry_.QueryValue(again, "empty", &type, {}, &size), kSuccess);
  EXPECT_EQ(size, 0u);
  // Values come back in the order they were first stored, with their names as written, not as
  // queried.
  EXPECT_EQ(
      Values(again),
      (std::vector<std::string>{
          "Text=1:" + std::string("abc\0", 4), "Number=4:" + std::string("\xa0\x86\x01\x00", 4),
          "Raw=42:" + std::string("\xff\x00\x01", 3), "=1:" + std::string("d\0", 2), "Empty=3:"}));
  EXPECT_EQ(registry_.CloseKey(again), kSuccess);
}

TEST_F(RegistryCalls, SizeProbeAnswersMoreDataAndCopiesNothing) {
  const HKey key = Create("Probe");
  ASSERT_EQ(registry_.SetValue(key, "v", ValueType::kSz, Bytes("hello")), kSuccess);
  std::uint32_t size = 0;
  // An empty buffer cannot hold the 5 bytes of "hello", so the call answers 234 and still reports
  // the size.
  EXPECT_EQ(registry_.QueryValue(key, "v", nullptr, {}, &size), kMoreData);
  EXPECT_EQ(size, 5u);
  std::uint8_t small[4] = {'x', 'x', 'x', 'x'};
  // 4 bytes are still too few. Nothing is copied, so the buffer keeps its x's.
  EXPECT_EQ(registry_.QueryValue(key, "v", nullptr, small, &size), kMoreData);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(small), 4), "xxxx");
  std::uint8_t exact[5];
  // A buffer of exactly the data's size is enough.
  EXPECT_EQ(registry_.QueryValue(key, "v", nullptr, exact, &size), kSuccess);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(exact), 5), "hello");
  registry_.CloseKey(key);
}

TEST_F(RegistryCalls, ReplacedValueKeepsItsPlaceAndSubKeysSortIgnoringCase) {
  const HKey key = Create("Order");
  for (const char* name : {"b", "a", "c"})
    registry_.SetValue(key, name, ValueType::kSz, Bytes(name));
  // "A" matches "a" when case is ignored. The data and the spelling change, but the value stays
  // second, after "b".
  registry_.SetValue(key, "A", ValueType::kSz, Bytes("new"));
  EXPECT_EQ(Values(key), (std::vector<std::string>{"b=1:b", "A=1:new", "c=1:c"}));
  // The keys are created in an order other than the enumeration order; the last name begins with a
  // byte outside ASCII.
  for (const char* name : {"beta", "Alpha", "gamma", "\xc4rger"}) {
    HKey sub{};
    ASSERT_EQ(registry_.CreateKey(key, name, kAllAccess, &sub), kSuccess);
    registry_.CloseKey(sub);
  }
  HKey same{};
  bool created = true;
  // A spelling the store folds to the same name finds the existing key, so `created` is set to
  // false.
  ASSERT_EQ(registry_.CreateKey(key, "\xe4RGER", kAllAccess, &same, &created), kSuccess);
  EXPECT_FALSE(created);
  registry_.CloseKey(same);
  // Sorted without regard to case, each with the name as first created; the non-ASCII name comes
  // last, after "gamma".
  EXPECT_EQ(SubKeys(key), (std::vector<std::string>{"Alpha", "beta", "gamma", "\xc4rger"}));
  registry_.CloseKey(key);
}

TEST_F(RegistryCalls, ResultCodes) {
  // Create answers the handle of the deepest key, Grandchild, which is what `parent` holds.
  const HKey parent = Create("Codes\\Child\\Grandchild");
  HKey reader{};
  // `reader` has only kQueryValue, so calls needing kSetValue or kEnumerateSubKeys answer 5.
  ASSERT_EQ(registry_.OpenKey(kCurrentUser, "Codes", kQueryValue, &reader), kSuccess);
  HKey out{};
  std::string name;
  // One character more than the 255 a name may have.
  const std::string long_name(256, 'n');
  struct Case {
    const char* what;
    Status actual;
    Status expected;
  };
  // The calls run while the array is built, in the order written, because a braced list is
  // evaluated left to right. Later cases depend on the keys as earlier ones leave them; for
  // example, Child still has Grandchild when its deletion is tried.
  const Case cases[] = {
      {"missing key", registry_.OpenKey(kCurrentUser, "Codes\\Nope", kRead, &out), kFileNotFound},
      {"missing value", registry_.QueryValue(reader, "nope", nullptr, {}, nullptr), kFileNotFound},
      {"HKDD", registry_.OpenKey(kDynData, "", kRead, &out), kInvalidHandle},
      {"unknown handle", registry_.OpenKey(HKey{0x1234}, "", kRead, &out), kInvalidHandle},
      {"close unknown", registry_.CloseKey(HKey{0x1234}), kInvalidHandle},
      {"leading backslash", registry_.OpenKey(kCurrentUser, "\\Codes", kRead, &out),
       kInvalidParameter},
      {"doubled backslash", registry_.CreateKey(kCurrentUser, "Codes\\\\x", kRead, &out),
       kInvalidParameter},
      {"name too long", registry_.CreateKey(kCurrentUser, long_name, kRead, &out),
       kInvalidParameter},
      {"right missing", registry_.SetValue(reader, "v", ValueType::kSz, {}), kAccessDenied},
      {"enumerate without right", registry_.EnumKey(reader, 0, &name), kAccessDenied},
      {"delete with subkeys", registry_.DeleteKey(kCurrentUser, "Codes\\Child"), kAccessDenied},
      {"delete itself", registry_.DeleteKey(reader, ""), kInvalidParameter},
      {"delete missing", registry_.DeleteKey(kCurrentUser, "Codes\\Nope"), kFileNotFound},
      {"past last subkey", registry_.EnumKey(parent, 0, &name), kNoMoreItems},
      {"past last value", registry_.EnumValue(parent, 0, &name, nullptr, nullptr), kNoMoreItems},
      {"delete value missing", registry_.DeleteValue(parent, "nope"), kFileNotFound},
  };
  // Each mismatch reports the name of its case.
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
  // Grandchild has no subkeys, so DeleteKey succeeds where Child answered 5.
  ASSERT_EQ(registry_.DeleteKey(kCurrentUser, "Codes\\Child\\Grandchild"), kSuccess);
  // The handle to the deleted key stays registered: a write through it answers 1018, yet closing
  // it still answers 0.
  EXPECT_EQ(registry_.SetValue(parent, "v", ValueType::kSz, {}), kKeyDeleted);
  EXPECT_EQ(registry_.CloseKey(parent), kSuccess);
  EXPECT_EQ(registry_.CloseKey(reader), kSuccess);
}

TEST_F(RegistryCalls, DeleteTreeRemovesEverythingBelowAndNothingBeside) {
  const HKey deep = Create("Tree\\A\\B");
  registry_.SetValue(deep, "v", ValueType::kSz, Bytes("x"));
  registry_.CloseKey(deep);
  const HKey beside = Create("Tree2");
  registry_.SetValue(beside, "w", ValueType::kSz, Bytes("y"));
  // Removes Tree, A, B and the value under B in one call. Tree2, whose name begins the same way,
  // is left alone.
  EXPECT_EQ(registry_.DeleteTree(kCurrentUser, "Tree"), kSuccess);
  HKey out{};
  EXPECT_EQ(registry_.OpenKey(kCurrentUser, "Tree", kRead, &out), kFileNotFound);
  // Making the path again gives a key with no values, which shows the old value went with its key.
  const HKey recreated = Create("Tree\\A\\B");
  EXPECT_TRUE(Values(recreated).empty());
  EXPECT_EQ(Values(beside), (std::vector<std::string>{"w=1:y"}));
  // An empty subkey path answers 87, just as DeleteKey does.
  EXPECT_EQ(registry_.DeleteTree(kCurrentUser, ""), kInvalidParameter);
  registry_.CloseKey(recreated);
  registry_.CloseKey(beside);
}

// A hive holds values of its own, through its predefined handle or a handle opened on it.
TEST_F(RegistryCalls, AHiveHoldsValuesOfItsOwn) {
  HKey hive{};
  // CreateKey with an empty path gives a new handle to HKCU itself, which must be closed like any
  // other.
  ASSERT_EQ(registry_.CreateKey(kCurrentUser, "", kAllAccess, &hive), kSuccess);
  ASSERT_EQ(registry_.SetValue(hive, "x", ValueType::kSz, Bytes("top")), kSuccess);
  std::string text;
  // A key path made of the root name alone reaches the same hive, so the value set through the
  // handle can be read back by path.
  ASSERT_EQ(registry_.ReadString("HKCU", "x", &text), kSuccess);
  EXPECT_EQ(text, "top");
  std::string name;
  EXPECT_EQ(registry_.EnumValue(hive, 0, &name, nullptr, nullptr), kSuccess);
  EXPECT_EQ(name, "x");
  EXPECT_EQ(registry_.DeleteValue(hive, "x"), kSuccess);
  EXPECT_EQ(registry_.CloseKey(hive), kSuccess);
  EXPECT_EQ(registry_.ReadString("HKCU", "x", &text), kFileNotFound);
}

TEST_F(RegistryCalls, StringConvenience) {
  // WriteString creates CLSID, {1} and InprocServer32 as needed; the empty value name writes the
  // default value.
  ASSERT_EQ(registry_.WriteString("HKCR\\CLSID\\{1}\\InprocServer32", "", "/lib/x.so"), kSuccess);
  std::string text;
  ASSERT_EQ(registry_.ReadString("HKCR\\CLSID\\{1}\\InprocServer32", "", &text), kSuccess);
  EXPECT_EQ(text, "/lib/x.so");
  const HKey key = Create("Typed");
  // Four bytes of text stored as REG_DWORD; ReadString refuses the value by its type, not by its
  // content.
  registry_.SetValue(key, "n", ValueType::kDword, Bytes("1234"));
  // REG_SZ data without a NUL are returned whole, as "no nul".
  registry_.SetValue(key, "bare", ValueType::kSz, Bytes("no nul"));
  registry_.CloseKey(key);
  EXPECT_EQ(registry_.ReadString("HKCU\\Typed", "n", &text), kInvalidParameter);
  ASSERT_EQ(registry_.ReadString("HKCU\\Typed", "bare", &text), kSuccess);
  EXPECT_EQ(text, "no nul");
  EXPECT_EQ(registry_.ReadString("Nowhere\\Typed", "n", &text), kInvalidParameter);
  EXPECT_EQ(registry_.DeleteKeyPath("HKCR\\CLSID\\{1}"), kSuccess);
  EXPECT_EQ(registry_.ReadString("HKCR\\CLSID\\{1}\\InprocServer32", "", &text), kFileNotFound);
  EXPECT_EQ(registry_.DeleteKeyPath("HKCR\\CLSID\\{1}"), kFileNotFound);
  // A path of a root name alone has an empty subkey, which DeleteKeyPath refuses with 87.
  EXPECT_EQ(registry_.DeleteKeyPath("HKCR"), kInvalidParameter);
}

TEST(RegistryStore, RegistriesOnOneFileShareItsKeysButNotTheirHandles) {
  TempDir dir;
  // Neither the folder nor the file exists yet; the first call that needs the store makes both.
  Registry one(dir / "shared/registry.db");  // the folder is made too
  Registry other(dir / "shared/registry.db");
  EXPECT_EQ(one.StorePath(), dir / "shared/registry.db");
  ASSERT_EQ(one.WriteString("HKCU\\Software\\Shared", "v", "from one"), kSuccess);
  std::string text;
  // A second Registry on the same file sees what the first one committed.
  ASSERT_EQ(other.ReadString("HKCU\\Software\\Shared", "v", &text), kSuccess);
  EXPECT_EQ(text, "from one");
  HKey key{};
  ASSERT_EQ(one.OpenKey(kCurrentUser, "Software\\Shared", kRead, &key), kSuccess);
  // Handles are numbered per Registry, so `other` does not know this one and answers 6. Closing it
  // there does not release it in `one`.
  EXPECT_EQ(other.EnumValue(key, 0, &text, nullptr, nullptr), kInvalidHandle);
  EXPECT_EQ(other.CloseKey(key), kInvalidHandle);
  EXPECT_EQ(one.CloseKey(key), kSuccess);
}

TEST(RegistryStore, EachRegistryInMemoryIsItsOwnAndLeavesNoFile) {
  TempDir dir;
  const auto previous = std::filesystem::current_path();
  // Runs in an empty folder, so any file a store in memory wrote there would show up.
  std::filesystem::current_path(dir.path());
  Registry one{Registry::InMemory{}};
  Registry other{Registry::InMemory{}};
  ASSERT_EQ(one.WriteString("HKCU\\Software\\Own", "v", "one"), kSuccess);
  std::string text;
  // Two stores in memory share nothing, although both report ":memory:" as their path.
  EXPECT_EQ(other.ReadString("HKCU\\Software\\Own", "v", &text), kFileNotFound);
  EXPECT_EQ(one.ReadString("HKCU\\Software\\Own", "v", &text), kSuccess);
  EXPECT_EQ(text, "one");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  std::filesystem::current_path(previous);
}

// The process's registry: the store file the environment names, followed at each call.
class ProcessRegistryTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // Every test of this fixture has the process's registry on a file in its own temporary folder.
  ScopedEnv store_{"PELLUMAR_REGISTRY", dir_ / "registry.db"};
};

TEST_F(ProcessRegistryTest, HivesAreSeparateAndTheStoreFollowsTheEnvironment) {
  ASSERT_EQ(WriteString("HKCU\\Software\\Same", "v", "user"), kSuccess);
  // The long root name selects HKLM, a hive separate from HKCU, so the same path holds two values.
  ASSERT_EQ(WriteString("HKEY_LOCAL_MACHINE\\Software\\Same", "v", "machine"), kSuccess);
  std::string text;
  // The root name, key names and value name all match in any case.
  EXPECT_EQ(ReadString("hkcu\\software\\same", "V", &text), kSuccess);
  EXPECT_EQ(text, "user");
  EXPECT_EQ(ReadString("HKLM\\Software\\Same", "v", &text), kSuccess);
  EXPECT_EQ(text, "machine");
  {
    // While `other` lives, the environment names another file and the very next call uses it, so
    // the read finds nothing there.
    ScopedEnv other("PELLUMAR_REGISTRY", dir_ / "other.db");
    EXPECT_EQ(ReadString("HKCU\\Software\\Same", "v", &text), kFileNotFound);
    EXPECT_EQ(StorePath(), dir_ / "other.db");
    EXPECT_EQ(ProcessRegistry().StorePath(), dir_ / "other.db");
  }
  // Once the variable names registry.db again, the first store and its value are seen again.
  EXPECT_EQ(ReadString("HKCU\\Software\\Same", "v", &text), kSuccess);
  EXPECT_EQ(text, "user");
}

TEST_F(ProcessRegistryTest, AHandleKeepsTheStoreItWasOpenedOn) {
  HKey key{};
  // The handle is opened on registry.db.
  ASSERT_EQ(CreateKey(kCurrentUser, "Software\\Kept", kAllAccess, &key), kSuccess);
  {
    ScopedEnv other("PELLUMAR_REGISTRY", dir_ / "other.db");
    // The write goes through the handle to registry.db, though the environment now names other.db,
    // where the lookup by path below finds nothing.
    ASSERT_EQ(SetValue(key, "v", ValueType::kSz, Bytes("first")), kSuccess);
    std::string text;
    EXPECT_EQ(ReadString("HKCU\\Software\\Kept", "v", &text), kFileNotFound);
  }
  std::string text;
  EXPECT_EQ(ReadString("HKCU\\Software\\Kept", "v", &text), kSuccess);
  EXPECT_EQ(text, "first");
  EXPECT_EQ(CloseKey(key), kSuccess);
}

TEST_F(ProcessRegistryTest, StorePathDefaultsToTheUsersDataFolder) {
  // With PELLUMAR_REGISTRY unset, the data folder decides where the store is.
  ScopedEnv no_store("PELLUMAR_REGISTRY", std::nullopt);
  ScopedEnv home("HOME", "/home/u");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data");
    // An absolute XDG_DATA_HOME is taken as the data folder.
    EXPECT_EQ(StorePath(), "/data/pellumar/registry.db");
  }
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  // Without XDG_DATA_HOME, HOME/.local/share is used.
  EXPECT_EQ(StorePath(), "/home/u/.local/share/pellumar/registry.db");
}

TEST(RegistryStore, RelativeNamesSQLiteTreatsSpeciallyAreOrdinaryFiles) {
  TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  // Names that SQLite would take as a database in memory or as a URI are, for the registry,
  // relative file names in the working folder.
  for (const std::string name : {":memory:", "file:registry.db?mode=memory"}) {
    {
      ScopedEnv store("PELLUMAR_REGISTRY", name);
      ASSERT_EQ(WriteString("HKCU\\Software\\Kept", "v", name), kSuccess) << name;
    }
    // The same file by its full path, as another process in another folder sees it.
    ScopedEnv store("PELLUMAR_REGISTRY", dir / name);
    std::string text;
    // Reads back through the absolute path of the same file; success shows that a real file was
    // written under that name.
    EXPECT_EQ(ReadString("HKCU\\Software\\Kept", "v", &text), kSuccess) << name;
    EXPECT_EQ(text, name);
  }
  std::filesystem::current_path(previous);
}

TEST(RegistryStore, UnopenableStoreAnswersCantOpenAndIsTriedAgain) {
  TempDir dir;
  const std::string path = dir / "store";
  // A folder standing where the file should be makes the open fail.
  ASSERT_TRUE(std::filesystem::create_directory(path));  // a folder, not a file
  Registry registry(path);
  HKey key{};
  EXPECT_EQ(registry.CreateKey(kCurrentUser, "X", kAllAccess, &key), kCantOpen);
  // The message names the store's path.
  EXPECT_NE(registry.StatusMessage(kCantOpen).find(path), std::string::npos);
  ASSERT_TRUE(std::filesystem::remove(path));
  // Once the folder is gone, the next call opens the store, so a failed open is not remembered.
  EXPECT_EQ(registry.CreateKey(kCurrentUser, "X", kAllAccess, &key), kSuccess);
  EXPECT_EQ(registry.CloseKey(key), kSuccess);
}

// The message of a store that failed gives the cause in the system's words.
TEST(RegistryStore, AStoreThatCannotBeOpenedSaysWhy) {
  TempDir dir;
  ASSERT_TRUE(std::ofstream(dir / "file"));
  // A regular file stands where a folder of the path should be, so the folders cannot be made.
  const std::string path = dir / "file/pellumar/registry.db";  // a file stands on the way
  Registry registry(path);
  HKey key{};
  EXPECT_EQ(registry.CreateKey(kCurrentUser, "X", kAllAccess, &key), kCantOpen);
  // The cause is given in the system's own words for that error.
  EXPECT_EQ(registry.StatusMessage(kCantOpen),
            "The registry store " + path + " could not be opened: Not a directory.");
}

TEST(RegistryStore, WithoutAHomeThereIsNoStoreAndTheMessageSaysWhatToSet) {
  ScopedEnv no_store("PELLUMAR_REGISTRY", std::nullopt);
  ScopedEnv no_home("HOME", std::nullopt);
  ScopedEnv no_data("XDG_DATA_HOME", std::nullopt);
  // With none of the three variables set, there is no path at all.
  EXPECT_EQ(StorePath(), "");
  std::string text;
  // The read then answers 1011 instead of reaching any store.
  EXPECT_EQ(ReadString("HKCU\\Software\\X", "v", &text), kCantOpen);
  // The message lists the variables that would name a store.
  EXPECT_EQ(StatusMessage(kCantOpen),
            "The registry store could not be opened: no folder holds it, as HOME is not set "
            "(nor XDG_DATA_HOME or PELLUMAR_REGISTRY).");
}

TEST(RegistryStore, UnopenableProcessStoreAnswersCantOpen) {
  TempDir dir;
  // The variable names the temporary folder itself.
  ScopedEnv blocked("PELLUMAR_REGISTRY", dir.path());  // a folder, not a file
  HKey key{};
  EXPECT_EQ(CreateKey(kCurrentUser, "X", kAllAccess, &key), kCantOpen);
  // The process's registry words the failure with the path it tried.
  EXPECT_NE(StatusMessage(kCantOpen).find(dir.path()), std::string::npos);
}

}  // namespace
}  // namespace platform::registry
