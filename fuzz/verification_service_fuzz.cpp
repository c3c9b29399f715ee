// The verification service stand-in answers any request body with a well-formed RecordSet
// document.
#include <cstddef>
#include <cstdint>

#include "fuzz_checks.h"
#include "platform/text/ansi.h"
#include "platform/xml/document.h"
#include "verification-server/fixtures.h"
#include "verification-server/service.h"

using pellumar::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Loaded once and kept for every later input.
  static const verification_server::FixtureTable fixtures =
      verification_server::FixtureTable::Load(VERIFICATION_SERVER_FIXTURES);
  const std::string answer =
      verification_server::AnswerRequest(pellumar::fuzz::AsText(data, size), "123456789", fixtures);

  platform::xml::Document document;
  // With validation and external resolution off, the load checks only that the answer is
  // well-formed.
  document.SetValidateOnParse(false);
  document.SetResolveExternals(false);
  Require(document.LoadXml(platform::text::Utf8ToAnsi(answer)));
  // Being well-formed is not enough: the root must be RecordSet whatever the request body held.
  Require(document.DocumentElement().NodeName() == "RecordSet");
  return 0;
}
