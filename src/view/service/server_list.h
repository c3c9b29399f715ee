#pragma once
// The server list: a small XML document naming the two verification servers in the order of use
// (the element with num '1' is used first). It is kept in the data folder as
// "PellumarxmlURL.xml", one line holding the hex text (upper-case pairs, one blank between them)
// of the list enciphered by clsBlowfish under the server-list key setting. Every write
// enciphers afresh, so two writes of the same list give different files. The file system and the
// key are the environment's.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/environment.h"
#include "platform/text/runtime_error.h"
#include "view/service/servers.h"
#include "view/state/control_texts.h"

namespace pellumar {

inline constexpr std::string_view kServerListFileName = "PellumarxmlURL.xml";

// The address of the verification server on `host`: "http://" & host & "/xml.asp".
std::string ServerUrl(std::string_view host);

// The list's text, five lines each ended by CR LF, addresses put in as they are: (1, 2) names
// `mstrURL1` first and `mstrURL2` second, (2, 1) the other way round; any other pair gives the
// same lines with both addresses empty.
std::string BuildServerListXml(const Servers& servers, std::int16_t First, std::int16_t Second);

// Writes the list of BuildServerListXml(First, Second) into the data folder
// (`mstrCPERSONALFOLDER`), making the cipher object `mobjBlowfish` when there is none. Raises
// run-time error 75 when the file cannot be written; the old file then stays.
void WriteServerList(const Environment& environment, Servers& servers, const ControlTexts& texts,
                     std::int16_t First, std::int16_t Second);

// The address the file names first, "" when its deciphered text is no list. Raises run-time
// error 75 when the file cannot be read, 9 when it is not hex text, and the cipher's
// application error when it does not decipher under the key.
std::string ReadServerList(const Environment& environment, Servers& servers,
                           const ControlTexts& texts);

// The server list at start-up: writes the list with server 1 first and makes `mstrURL1` the
// current address; when the file then exists, the current address is what it names first (read
// back as ReadServerList, raising as it does), else the list is written once more.
// `mintServerInUse` becomes 1 or 2 when the current address is that server's and is left alone
// otherwise. When the list could not be written (the second try included), `write_failed` is
// handed one error (75) saying why and start-up goes on.
void StartServerList(const Environment& environment, Servers& servers, const ControlTexts& texts,
                     const std::function<void(const platform::text::RuntimeError&)>& write_failed);

}  // namespace pellumar
