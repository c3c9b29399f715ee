/*
 * Tests the in-process object layer: the text form of GUIDs, a test server library that registers
 * itself in a registry kept in a file under a temporary folder, and object creation by class id or
 * prog id from that registry or from one passed in. It also covers refusing files that are not
 * complete shared objects for this machine, and published class objects that take precedence over
 * registered ones. The ComServer fixture creates the folder, then points the registry variable at
 * a file inside it, then loads the server, so its members must stay in that order.
 */
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/creation.h"
#include "platform/com/server.h"
#include "platform/com/test_server.h"
#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "platform/text/runtime_error.h"
#include "support/runtime_errors.h"
#include "support/temp_dir.h"

namespace platform::com {
namespace {

using testing_server::IGreeter;
using testing_server::kClsidGreeter;
using testing_server::kProgIdGreeter;
using testing_support::ErrorOf;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// ToString writes the braced upper-case form, while ParseGuid accepts either case with or without
// braces. ParseGuid returns std::nullopt for empty text, a digit too few, a non-hex digit, a
// misplaced hyphen or an unclosed brace.
TEST(ComGuid, ParsesAndWritesTheBracedForm) {
  constexpr Guid kCuiml = MakeGuid("{3402ab83-C491-4880-BAC4-5FCF79EB34DF}");
  EXPECT_EQ(ToString(kCuiml), "{3402AB83-C491-4880-BAC4-5FCF79EB34DF}");
  EXPECT_EQ(ParseGuid("{3402AB83-C491-4880-BAC4-5FCF79EB34DF}"), kCuiml);
  EXPECT_EQ(ParseGuid("3402ab83-c491-4880-bac4-5fcf79eb34df"), kCuiml);
  for (const char* bad :
       {"", "{3402AB83-C491-4880-BAC4-5FCF79EB34D}", "{3402AB83-C491-4880-BAC4-5FCF79EB34DG}",
        "{3402AB83C-491-4880-BAC4-5FCF79EB34DF}", "{3402AB83-C491-4880-BAC4-5FCF79EB34DF"}) {
    EXPECT_EQ(ParseGuid(bad), std::nullopt) << bad;
  }
}

// Expects `call` to fail with error 429 and a description that holds `words`.
template <class Call>
void ExpectCannotCreate(Call call, const std::string& words) {
  // Only text::RuntimeError is caught, so any other exception escapes and fails the test.
  try {
    call();
    ADD_FAILURE() << "created an object";
  } catch (const text::RuntimeError& error) {
    EXPECT_EQ(error.Number(), kCantCreateObject);
    EXPECT_NE(error.Description().find(words), std::string::npos) << error.Description();
  }
}

class ComServer : public testing::Test {
 protected:
  // "<missing>" makes a key's absence show up in comparisons; an empty name reads the key's
  // default value.
  std::string Read(const std::string& key, const std::string& name = "") {
    std::string value;
    return registry::ReadString(key, name, &value) == registry::kSuccess ? value : "<missing>";
  }
  // Looks up an exported function by name and calls it; -1 stands for "not exported" and differs
  // from every result the tests compare against.
  HResult Call(const char* entry_point) {
    auto* function = reinterpret_cast<HResult (*)()>(server_.EntryPoint(entry_point));
    return function == nullptr ? -1 : function();
  }

  TempDir dir_;
  // The variable is set for the life of the fixture and points at a file inside dir_, so dir_ must
  // be built first.
  ScopedEnv registry_{"PELLUMAR_REGISTRY", dir_ / "registry.db"};
  ServerLibrary server_ = ServerLibrary::Load(COM_TEST_SERVER);
};

// Neither the class id nor the prog id can create the class before registration, and each failure
// has its own wording. Registration writes the library path, an Apartment threading model and
// links both ways between the prog id and the class id.
TEST_F(ComServer, RegistersCreatesAndUnregisters) {
  ExpectCannotCreate([] { CreateInstance(kClsidGreeter); }, "is not registered");
  ExpectCannotCreate([] { CreateObject(kProgIdGreeter); }, "nor registered");

  ASSERT_EQ(Call(kDllRegisterServer), kOk);
  const std::string key = "HKCR\\CLSID\\" + ToString(kClsidGreeter);
  EXPECT_EQ(Read(key + "\\InprocServer32"), COM_TEST_SERVER);
  EXPECT_EQ(Read(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(Read(key + "\\ProgID"), kProgIdGreeter);
  EXPECT_EQ(Read(std::string("HKCR\\") + kProgIdGreeter + "\\CLSID"), ToString(kClsidGreeter));

  {
    const std::shared_ptr<IUnknown> object = CreateInstance(kClsidGreeter);
    const std::shared_ptr<IGreeter> greeter = QueryInterface<IGreeter>(object);
    ASSERT_TRUE(greeter);
    EXPECT_EQ(greeter->Greet("Ann"), "Hello Ann");
    // kDllCanUnloadNow answers kFalse while any object from the library is alive, and kOk once the
    // scope has released them.
    EXPECT_EQ(Call(kDllCanUnloadNow), kFalse);  // an object is alive
    // The lower-case prog id still finds the class, which shows that prog ids match regardless of
    // case.
    const std::shared_ptr<IDispatch> late = CreateObject("pellumar.testgreeter");
    const std::vector<Variant> args = {std::string("Bo")};
    EXPECT_EQ(std::get<std::string>(late->Invoke(1, args)), "Hello Bo");
    // Operation 1 without its argument fails with kTypeMismatch.
    EXPECT_EQ(ErrorOf([&] { late->Invoke(1, {}); }), text::kTypeMismatch);
  }
  EXPECT_EQ(Call(kDllCanUnloadNow), kOk);

  ASSERT_EQ(Call(kDllUnregisterServer), kOk);
  EXPECT_EQ(Read(key), "<missing>");
  // Unregistering a second time still returns kOk.
  EXPECT_EQ(Call(kDllUnregisterServer), kOk);  // already gone is no error
  ExpectCannotCreate([] { CreateInstance(kClsidGreeter); }, "is not registered");
}

// Creation reads only the registry object it is given. The in-memory registry serves the class,
// while the process registry, still empty, refuses it.
TEST_F(ComServer, CreatesFromTheRegistryItIsGiven) {
  registry::Registry given{registry::Registry::InMemory{}};
  const std::string clsid = ToString(kClsidGreeter);
  ASSERT_EQ(given.WriteString("HKCR\\CLSID\\" + clsid + "\\InprocServer32", "", COM_TEST_SERVER),
            registry::kSuccess);
  ASSERT_EQ(given.WriteString(std::string("HKCR\\") + kProgIdGreeter + "\\CLSID", "", clsid),
            registry::kSuccess);
  EXPECT_TRUE(QueryInterface<IGreeter>(CreateInstance(given, kClsidGreeter)));
  const std::vector<Variant> args = {std::string("Di")};
  EXPECT_EQ(std::get<std::string>(CreateObject(given, kProgIdGreeter)->Invoke(1, args)),
            "Hello Di");
  // The process's registry has no such class.
  ExpectCannotCreate([] { CreateInstance(kClsidGreeter); }, "is not registered");
  ExpectCannotCreate([] { CreateObject(kProgIdGreeter); }, "nor registered");
}

// The registry keeps a library's path as a text of the code page: a folder named with an accented
// letter is written so, and the library is found through it again; a name the code page cannot
// hold is not registered at all.
TEST_F(ComServer, ALibraryPathIsKeptAsATextOfTheCodePage) {
  // The second case expects the self-registration error and no class key at all; the first expects
  // its kept folder name in the path.
  const std::string key = "HKCR\\CLSID\\" + ToString(kClsidGreeter);
  const struct {
    const char* folder;  // native
    const char* kept;    // in the registry; nullptr: not registered
  } cases[] = {
      {"caf\xC3\xA9", "caf\xE9"},
      {"\xD0\xBF\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0", nullptr},  // Cyrillic
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = dir_ / c.folder;
    ASSERT_TRUE(files::CreateFolder(folder));
    ASSERT_TRUE(files::WriteWholeFile(folder + "/server.so",
                                      files::ReadWholeFile(COM_TEST_SERVER).value()));
    const ServerLibrary copy = ServerLibrary::Load(folder + "/server.so");
    const auto register_copy = reinterpret_cast<HResult (*)()>(copy.EntryPoint(kDllRegisterServer));
    ASSERT_NE(register_copy, nullptr);
    const HResult result = register_copy();
    if (c.kept == nullptr) {
      EXPECT_EQ(result, kSelfRegClassError);
      EXPECT_EQ(Read(key), "<missing>");
      continue;
    }
    ASSERT_EQ(result, kOk);
    // Only the folder name changes form; the part from dir_.path() is compared exactly as it is.
    EXPECT_EQ(Read(key + "\\InprocServer32"), dir_.path() + "/" + c.kept + "/server.so");
    EXPECT_TRUE(QueryInterface<IGreeter>(CreateInstance(kClsidGreeter)));
    // Unregistering through the original library removes the shared class key, so the next case
    // starts with no registration.
    ASSERT_EQ(Call(kDllUnregisterServer), kOk);
  }
}

// A path to a file that does not exist gives "cannot be loaded", and a real library registered
// under a class it does not serve gives "does not serve".
TEST_F(ComServer, ReportsABrokenRegistration) {
  const std::string key = "HKCR\\CLSID\\" + ToString(kClsidGreeter) + "\\InprocServer32";
  ASSERT_EQ(registry::WriteString(key, "", dir_ / "missing.so"), registry::kSuccess);
  ExpectCannotCreate([] { CreateInstance(kClsidGreeter); }, "cannot be loaded");

  // A registered library that does not serve the class asked for.
  const Guid other = MakeGuid("{00000000-1111-2222-3333-444444444444}");
  ASSERT_EQ(registry::WriteString("HKCR\\CLSID\\" + ToString(other) + "\\InprocServer32", "",
                                  COM_TEST_SERVER),
            registry::kSuccess);
  ExpectCannotCreate([&] { CreateInstance(other); }, "does not serve");
}

// Overwrites the ELF header field at `offset` of an object file's bytes.
template <typename Field>
void Patch(std::string& bytes, std::size_t offset, Field value) {
  // memcpy writes sizeof value bytes in host byte order at any alignment, so callers pass the
  // header field's exact type, as the decltype casts below do.
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Each case writes a changed copy of the test server to a file. Loading it must fail with error
// 429 and a description that names the path and gives the case's reason.
TEST(ComServerLibrary, RefusesWhatIsNotACompleteSharedObjectOfThisMachine) {
  using Header = ElfW(Ehdr);
  const std::string library = platform::files::ReadWholeFile(COM_TEST_SERVER).value();
  Header header;
  std::memcpy(&header, library.data(), sizeof header);
  // Picks whichever of the two machines differs from the one the library was built for.
  const std::uint16_t other_machine = header.e_machine == EM_X86_64 ? EM_AARCH64 : EM_X86_64;
  struct Case {
    const char* what;
    std::string bytes;
    const char* words;
  };
  // Copies the whole library and applies one change to the copy, leaving library untouched for the
  // other cases.
  auto changed = [&library](auto change) {
    std::string bytes = library;
    change(bytes);
    return bytes;
  };
  const Case cases[] = {
      {"empty", "", "no ELF header"},
      {"text", "#!/bin/sh\necho not a library\n", "no ELF header"},
      {"header cut", library.substr(0, 40), "ends inside its ELF header"},
      {"header alone", library.substr(0, sizeof header), "program headers"},
      {"half", library.substr(0, library.size() / 2), "is incomplete"},
      {"last byte missing", library.substr(0, library.size() - 1), "section headers"},
      {"no section headers, program headers alone", changed([&](std::string& bytes) {
         // With no section headers and the file cut off right after the program header table, no
         // segment bytes remain, so the loader reports the missing loadable segment.
         Patch(bytes, offsetof(Header, e_shoff), decltype(header.e_shoff){0});
         Patch(bytes, offsetof(Header, e_shnum), decltype(header.e_shnum){0});
         bytes.resize(header.e_phoff + header.e_phnum * header.e_phentsize);
       }),
       "loadable segment"},
      {"other class", changed([](std::string& bytes) {
         // Flips between 32-bit and 64-bit so the class no longer matches this machine.
         bytes[EI_CLASS] = bytes[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64;
       }),
       "another machine"},
      {"other byte order", changed([](std::string& bytes) {
         bytes[EI_DATA] = bytes[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
       }),
       "another machine"},
      {"other machine", changed([&](std::string& bytes) {
         Patch(bytes, offsetof(Header, e_machine), other_machine);
       }),
       "another machine"},
      {"program", changed([](std::string& bytes) {
         // Marking the file as an executable makes it a program rather than a shared library.
         Patch(bytes, offsetof(Header, e_type), decltype(header.e_type){ET_EXEC});
       }),
       "not a shared library"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir / (std::string(c.what) + ".so");
    ASSERT_TRUE(platform::files::WriteWholeFile(path, c.bytes));
    // Two checks per case: the shared prefix that names the path, and the reason words that belong
    // to this case.
    ExpectCannotCreate([&] { ServerLibrary::Load(path); }, path + "' cannot be loaded: it ");
    ExpectCannotCreate([&] { ServerLibrary::Load(path); }, c.words);
  }
}

// Answers every operation with its fixed value and stands in as the object a publication hands
// out.
class Answer final : public IDispatch {
 public:
  explicit Answer(int value) : value_(value) {}
  Variant Invoke(DispId, std::span<const Variant>) override { return value_; }

 private:
  std::int32_t value_;
};

// While a Publication is alive, the prog id creates the published object instead of the registered
// one. Publishing the same name in other case fails with kInvalidCall, and when the Publication is
// dropped the registered class answers again. A name that is neither published nor registered
// fails until a Publication for it exists.
TEST_F(ComServer, PublishedClassObjectsComeFirstAndGoAway) {
  ASSERT_EQ(Call(kDllRegisterServer), kOk);
  {
    const Publication published =
        PublishClassObject(kProgIdGreeter, [] { return std::make_shared<Answer>(42); });
    EXPECT_EQ(std::get<std::int32_t>(CreateObject(kProgIdGreeter)->Invoke(0, {})), 42);
    const auto publish_again = [] {
      const Publication again =
          PublishClassObject("PELLUMAR.TESTGREETER", [] { return std::make_shared<Answer>(1); });
    };
    EXPECT_EQ(ErrorOf(publish_again), text::kInvalidCall);
  }
  // Withdrawn: the registered class answers again.
  const std::vector<Variant> args = {std::string("Cy")};
  // Operation 1 with a name reaches the greeter again, so dropping the Publication restored the
  // registered class.
  EXPECT_EQ(std::get<std::string>(CreateObject(kProgIdGreeter)->Invoke(1, args)), "Hello Cy");

  ExpectCannotCreate([] { CreateObject("ACTOLE.APPOBJECT"); }, "neither published");
  const Publication host =
      PublishClassObject("ACTOLE.APPOBJECT", [] { return std::make_shared<Answer>(7); });
  EXPECT_EQ(std::get<std::int32_t>(CreateObject("actole.appobject")->Invoke(0, {})), 7);
}

}  // namespace
}  // namespace platform::com
