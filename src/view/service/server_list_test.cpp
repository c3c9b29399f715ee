// The server list: its text, the enciphered hex file, reading it back and the start-up order.

#include "view/service/server_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/blowfish.h"
#include "common/hex.h"
#include "platform/text/runtime_error.h"
#include "support/memory_environment.h"
#include "support/runtime_errors.h"

namespace pellumar {
namespace {

using testing::ElementsAre;
using testing_support::ErrorOf;

// Two distinct addresses, so the order of the servers in the list can be told apart.
constexpr char kUrl1[] = "http://127.0.0.1:40001/xml.asp";
constexpr char kUrl2[] = "http://127.0.0.1:40002/xml.asp";

// Mirrors BuildServerListXml's exact layout, CR LF line ends and three-blank indent included, so
// expected texts compare byte for byte.
std::string ListOf(const std::string& first, const std::string& second) {
  return "<?xml version='1.0'?>\r\n<xmlURLValues>\r\n   <xmlURL num='1'>" + first +
         "</xmlURL>\r\n   <xmlURL num='2'>" + second + "</xmlURL>\r\n</xmlURLValues>\r\n";
}

TEST(ServerUrl, IsTheHostsXmlPage) {
  EXPECT_EQ(ServerUrl("127.0.0.1:40001"), "http://127.0.0.1:40001/xml.asp");
  EXPECT_EQ(ServerUrl("xml1.example.com"), "http://xml1.example.com/xml.asp");
}

TEST(BuildServerListXml, NamesTheServersInTheOrderAskedForOrNoneForAnyOtherPair) {
  // Addresses are put in as they are, not escaped.
  const std::string url1 = "http://one/xml.asp?a=1&b=<2>";
  const std::string url2 = kUrl2;
  Servers servers;
  servers.mstrURL1 = url1;
  servers.mstrURL2 = url2;
  // Every pair other than (1, 2) and (2, 1), equal or out of range, expects the list with both
  // addresses empty.
  const struct {
    std::int16_t first;
    std::int16_t second;
    std::string list;
  } cases[] = {
      {1, 2, ListOf(url1, url2)}, {2, 1, ListOf(url2, url1)}, {1, 1, ListOf("", "")},
      {2, 2, ListOf("", "")},     {0, 0, ListOf("", "")},     {3, 1, ListOf("", "")},
  };
  for (const auto& c : cases) {
    // The streamed numbers name the failing case in the test output.
    EXPECT_EQ(BuildServerListXml(servers, c.first, c.second), c.list) << c.first << c.second;
  }
}

class ServerListFileTest : public testing::Test {
 protected:
  // The data folder exists before each test; the list file does not until a test writes it.
  ServerListFileTest() {
    memory_.files.CreateFolder(kDataFolder);
    texts_.mstrCPERSONALFOLDER = kDataFolder;
    servers_.mstrURL1 = kUrl1;
    servers_.mstrURL2 = kUrl2;
  }

  static constexpr char kDataFolder[] = "/home/ann/Documents/Pellumar";
  std::string File() const { return std::string(kDataFolder) + "/PellumarxmlURL.xml"; }
  // An absent file reads as "", so comparisons need no optional handling.
  std::string Content() const { return memory_.files.ReadWholeFile(File()).value_or(""); }
  // The server-list key setting becomes `key`.
  void SetKey(const std::string& key) {
    memory_.settings = memory_.settings.With(settings::kServerListKey, key);
  }
  // Enciphers `text` under the key setting as the file holds it.
  void WriteFile(const std::string& text) {
    // The random source always returns 7, so files written here are reproducible; tests only read
    // them back through ReadServerList.
    clsBlowfish cipher([] { return 7u; });
    const std::string hex = modHEX::StrToHex(cipher.EncryptString(text, key_), " ");
    // Same shape as WriteServerList's output: blank-separated hex pairs and a CR LF at the end.
    ASSERT_TRUE(memory_.files.WriteWholeFile(File(), hex + "\r\n"));
  }

  const std::string key_ = "test key";
  // Declared before environment_, because members are built in declaration order and environment_
  // is taken from memory_.
  testing_support::MemoryEnvironment memory_{
      InstallationSettings().With(settings::kServerListKey, key_)};
  const Environment environment_ = memory_.Get();
  ControlTexts texts_;
  Servers servers_;
  // The descriptions of the writes a start-up handed on as failed.
  std::vector<std::string> failures_;
  void StartUp() {
    StartServerList(environment_, servers_, texts_,
                    [this](const platform::text::RuntimeError& failure) {
                      failures_.push_back(failure.Description());
                    });
  }
};

TEST_F(ServerListFileTest, TheFileIsOneLineOfHexPairsOfTheListEncipheredUnderTheKey) {
  WriteServerList(environment_, servers_, texts_, 2, 1);
  ASSERT_NE(servers_.mobjBlowfish, nullptr) << "the cipher object is made and kept";
  const std::string content = Content();
  // Upper-case pairs, exactly one blank between them, and one CR LF at the end.
  EXPECT_TRUE(std::regex_match(content, std::regex("[0-9A-F]{2}( [0-9A-F]{2})*\r\n")));
  // A fresh cipher with its default random source deciphers the file, so reading does not depend
  // on the writer's random words.
  clsBlowfish cipher;
  EXPECT_EQ(cipher.DecryptString(modHEX::HexToStr(content, 1), key_), ListOf(kUrl2, kUrl1));
}

TEST_F(ServerListFileTest, TheFileWithFixedRandomWordsMatchesKnownBytes) {
  SetKey("7qxBevKulm");
  // The first random word is 123456789 and every later one 2147483647. With the key fixed as well,
  // the written bytes come out the same on every run.
  servers_.mobjBlowfish = std::make_unique<clsBlowfish>(
      [words = 0]() mutable { return ++words == 1 ? 123456789u : 2147483647u; });
  WriteServerList(environment_, servers_, texts_, 2, 1);
  EXPECT_EQ(Content(),
            "80 D0 38 4A 02 A2 C8 A6 17 06 77 1E 99 45 1C 65 CF A6 53 F6 1C 56 84 05 "
            "C3 D6 61 14 5D 04 CE 72 8E AD A8 E1 A2 AE 97 79 D3 39 86 2F 3E 4B CF B6 "
            "12 1D 58 F6 B0 B4 39 F4 D6 3E 68 31 47 D1 B8 2A BA 2C 3C E7 25 C4 AB B9 "
            "B6 56 5B 5C 76 84 85 C3 07 B8 CA 4D DC C1 2D D8 24 42 A3 9E 1F E3 AE C7 "
            "C6 76 D2 A7 00 BA 23 18 B4 F0 5D 91 A4 95 E2 31 F9 17 DE 62 CE 41 14 77 "
            "9C 77 B6 10 C2 A2 71 9C BF 74 81 8A 1E 24 BC FC 10 7F E7 6F 24 93 22 A6 "
            "B6 7B AF F2 EB A2 EF 82 B4 03 24 FA 91 72 29 6C 83 64 47 A6 67 D8 33 DE "
            "35 FF 4B DF A5 AF D0 58 32 09 85 47 FC 8C D9 C9 83 16 26 C9 26 29 20 81"
            "\r\n");
}

TEST_F(ServerListFileTest, EveryWriteEnciphersAfreshAndReadsBackToTheSameFirstAddress) {
  WriteServerList(environment_, servers_, texts_, 1, 2);
  const std::string first = Content();
  EXPECT_EQ(ReadServerList(environment_, servers_, texts_), kUrl1);
  WriteServerList(environment_, servers_, texts_, 1, 2);
  // Same list, different file: each write enciphers afresh, yet both files read back to the same
  // first address.
  EXPECT_NE(Content(), first);
  EXPECT_EQ(ReadServerList(environment_, servers_, texts_), kUrl1);
  WriteServerList(environment_, servers_, texts_, 2, 1);
  EXPECT_EQ(ReadServerList(environment_, servers_, texts_), kUrl2);
}

TEST_F(ServerListFileTest, TheFirstElementIsReadWhateverItsNumber) {
  // The element with num='2' comes first in the document and is the one returned.
  WriteFile("<xmlURLValues><xmlURL num='2'>B</xmlURL><xmlURL num='1'>A</xmlURL></xmlURLValues>");
  EXPECT_EQ(ReadServerList(environment_, servers_, texts_), "B");
}

TEST_F(ServerListFileTest, ADecipheredTextThatIsNoListNamesNoServer) {
  // An empty text, non-XML text, an empty list and a wrong root element each read as "" rather
  // than raising.
  for (const char* text : {"", "not xml", "<xmlURLValues/>", "<other><xmlURL>A</xmlURL></other>"}) {
    WriteFile(text);
    EXPECT_EQ(ReadServerList(environment_, servers_, texts_), "") << text;
  }
}

TEST_F(ServerListFileTest, AFileThatCannotBeReadOrDecipheredRaises) {
  // No file has been written yet, so the first read raises error 75.
  EXPECT_EQ(ErrorOf([&] { ReadServerList(environment_, servers_, texts_); }),
            platform::text::kFileAccessError);
  const struct {
    const char* content;
    long error;
  } cases[] = {
      {"", platform::text::kSubscriptOutOfRange},
      {"0a 1b 2c 3d 4e 5f 60 71 82 93 a4 b5\r\n", platform::text::kSubscriptOutOfRange},
      {"ZZ 00\r\n", platform::text::kSubscriptOutOfRange},
  };
  // Each content is written as it stands, with no cipher, and must raise the error its case lists.
  for (const auto& c : cases) {
    ASSERT_TRUE(memory_.files.WriteWholeFile(File(), c.content));
    EXPECT_EQ(ErrorOf([&] { ReadServerList(environment_, servers_, texts_); }), c.error)
        << c.content;
  }
}

TEST_F(ServerListFileTest, AListWrittenUnderOneKeyDoesNotReadUnderAnother) {
  WriteServerList(environment_, servers_, texts_, 1, 2);
  // The file stays enciphered under the old key. Only the setting changes, and the read through
  // environment_ is expected to use the new key.
  SetKey("other key");
  try {
    ReadServerList(environment_, servers_, texts_);
    ADD_FAILURE() << "read under the wrong key";
  } catch (const platform::text::RuntimeError& error) {
    // A wrong key surfaces as the cipher's own error text.
    EXPECT_EQ(error.Description(), "Incorrect size descriptor in security");
  }
}

TEST_F(ServerListFileTest, StartUpRewritesTheListSoServer1IsUsedFirst) {
  // A list naming server 2 first exists before start-up; start-up's first write puts server 1
  // first again.
  WriteServerList(environment_, servers_, texts_, 2, 1);
  StartUp();
  EXPECT_EQ(servers_.mstrCurrentURL, kUrl1);
  EXPECT_EQ(servers_.mintServerInUse, 1);
  EXPECT_EQ(ReadServerList(environment_, servers_, texts_), kUrl1);
}

TEST_F(ServerListFileTest, StartUpUsesTheAddressReadBack) {
  // An address that the list's XML reads back otherwise than it was written (the entity
  // decoded) names neither server: the current address is the one read.
  servers_.mstrURL1 = "http://a/xml.asp?x=1&amp;y=2";
  StartUp();
  EXPECT_EQ(servers_.mstrCurrentURL, "http://a/xml.asp?x=1&y=2");
  // Stays 0 because the address read back matches neither URL1 nor URL2.
  EXPECT_EQ(servers_.mintServerInUse, 0);
}

// The list written once more at start-up fails too: one failure says what is wrong.
TEST_F(ServerListFileTest, StartUpThatCannotWriteTheListSaysWhyOnceAndUsesServer1) {
  // In both cases the file is still absent after each write, so the failure text carries the
  // closing sentence about starting with the first server.
  const struct {
    const char* what;
    std::string folder;
    bool folder_in_place;
    std::string reason;
  } cases[] = {
      {"no folder", "/home/ann/absent", false, "its folder is missing or cannot be written to"},
      {"a folder in the file's place", kDataFolder, true, "a folder has its name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // failures_ and texts_ live across loop passes, so each case resets or sets them.
    failures_.clear();
    texts_.mstrCPERSONALFOLDER = c.folder;
    const std::string file = c.folder + "/PellumarxmlURL.xml";
    if (c.folder_in_place) {
      // A folder at the file's path makes FolderExists true, which picks the "a folder has its
      // name" reason.
      ASSERT_TRUE(memory_.files.CreateFolder(file));
    }
    StartUp();
    EXPECT_THAT(failures_, ElementsAre("The server list \"" + file + "\" cannot be written: " +
                                       c.reason + ". Pellumar starts with the first server."));
    // URL1 is current because StartServerList sets it before checking the file, and with the file
    // missing no read-back replaces it.
    EXPECT_EQ(servers_.mstrCurrentURL, kUrl1);
    EXPECT_EQ(servers_.mintServerInUse, 1);
  }
}

}  // namespace
}  // namespace pellumar
