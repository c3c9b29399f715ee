/*
 * Keeps the two server addresses in an enciphered hex file in the data folder. BuildServerListXml
 * lays out the list text and WriteServerList enciphers it under the key setting and writes it as
 * hex. ReadServerList reverses those steps and returns the first listed address. One cipher object
 * is made lazily in Servers and shared by reads and writes. At start-up StartServerList writes the
 * list with server 1 first, makes the first address read back current, and reports a failed write
 * once through a callback.
 */
#include "view/service/server_list.h"

#include <memory>

#include "common/file_helpers.h"
#include "common/hex.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "view/service/text_files.h"
#include "view/service/xml_query.h"

namespace pellumar {
namespace {

// Created on first use and kept in Servers, so every later read and write reuses the same cipher
// object.
clsBlowfish& Cipher(Servers& servers) {
  if (!servers.mobjBlowfish) servers.mobjBlowfish = std::make_unique<clsBlowfish>();
  return *servers.mobjBlowfish;
}

// Why the list at `file` (a text of the system) could not be written, for the user; `fallback`
// adds that start-up goes on with server 1 first.
platform::text::RuntimeError WriteFailure(const platform::files::FileSystem& files,
                                          const std::string& file, bool fallback) {
  using platform::text::kFileAccessError;
  // The folder check runs on the path converted from ANSI to UTF-8. A folder standing at the
  // file's own path gives the first reason.
  const char* reason = files.FolderExists(platform::text::AnsiToUtf8(file))
                           ? "a folder has its name"
                           : "its folder is missing or cannot be written to";
  std::string message = "The server list \"" + file + "\" cannot be written: " + reason + ".";
  // fallback is true only when the file was still missing after the first write, as
  // StartServerList passes it.
  if (fallback) message += " Pellumar starts with the first server.";
  return platform::text::RuntimeError(kFileAccessError, message);
}

}  // namespace

std::string ServerUrl(std::string_view host) {
  std::string url = "http://";
  url.append(host).append("/xml.asp");
  return url;
}

std::string BuildServerListXml(const Servers& servers, std::int16_t First, std::int16_t Second) {
  std::string_view first;
  std::string_view second;
  // Any other pair leaves both views empty, so the same five lines come out with no addresses in
  // them.
  if (First == 1 && Second == 2) {
    first = servers.mstrURL1;
    second = servers.mstrURL2;
  } else if (First == 2 && Second == 1) {
    first = servers.mstrURL2;
    second = servers.mstrURL1;
  }
  std::string xml = "<?xml version='1.0'?>\r\n<xmlURLValues>\r\n   <xmlURL num='1'>";
  xml.append(first).append("</xmlURL>\r\n   <xmlURL num='2'>");
  xml.append(second).append("</xmlURL>\r\n</xmlURLValues>\r\n");
  return xml;
}

void WriteServerList(const Environment& environment, Servers& servers, const ControlTexts& texts,
                     std::int16_t First, std::int16_t Second) {
  const std::string enciphered = Cipher(servers).EncryptString(
      BuildServerListXml(servers, First, Second), environment.settings.ServerListKey());
  // The enciphered bytes are written as hex pairs separated by one blank each.
  ReplaceTextFile(environment.files, texts.mstrCPERSONALFOLDER, kServerListFileName,
                  modHEX::StrToHex(enciphered, " "));
}

std::string ReadServerList(const Environment& environment, Servers& servers,
                           const ControlTexts& texts) {
  const std::string hex =
      ReadTextFile(environment.files, texts.mstrCPERSONALFOLDER, kServerListFileName);
  const std::string list =
      Cipher(servers).DecryptString(modHEX::HexToStr(hex, 1), environment.settings.ServerListKey());
  // Returns the text of the first xmlURL under xmlURLValues in document order; its num attribute
  // is not consulted.
  return QueryXml(list, "", "", "/xmlURLValues/xmlURL", "xmlURL");
}

void StartServerList(const Environment& environment, Servers& servers, const ControlTexts& texts,
                     const std::function<void(const platform::text::RuntimeError&)>& write_failed) {
  const auto write_server_1_first = [&] {
    try {
      WriteServerList(environment, servers, texts, 1, 2);
      return true;
    } catch (const platform::text::RuntimeError&) {
      return false;
    }
  };
  bool written = write_server_1_first();
  // Set before the file is checked, so URL1 stays current whenever the read-back below does not
  // happen.
  servers.mstrCurrentURL = servers.mstrURL1;
  const std::string file =
      platform::files::JoinPath(texts.mstrCPERSONALFOLDER, kServerListFileName);
  // When the file exists, whether from this write or an earlier one, its first address becomes
  // current and any read error propagates to the caller.
  const bool missing = !FileExist(environment.files, file);
  if (missing) {
    written = write_server_1_first();
  } else {
    servers.mstrCurrentURL = ReadServerList(environment, servers, texts);
  }
  // Said once, after the second try.
  if (!written) write_failed(WriteFailure(environment.files, file, missing));
  // The comparison is exact. An address that reads back changed, for example "&amp;" decoded to
  // "&", matches neither server and leaves mintServerInUse as it was.
  if (servers.mstrCurrentURL == servers.mstrURL1) {
    servers.mintServerInUse = 1;
  } else if (servers.mstrCurrentURL == servers.mstrURL2) {
    servers.mintServerInUse = 2;
  }
}

}  // namespace pellumar
