/*
 * Checks DecodeResponseText against a table of cases, each pairing a Content-Type value and raw
 * body bytes with the Windows-1252 text expected back. The cases cover the order in which the
 * character set is chosen: byte-order mark, then the charset parameter, then an XML declaration at
 * the very start of the body, then UTF-8. They also cover unknown character sets, and the "?" that
 * stands in for bytes the set rejects or characters Windows-1252 lacks.
 */
#include "platform/http/response_text.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::http {
namespace {

using namespace std::string_literals;

TEST(ResponseText, CharsetComesFromContentTypeThenXmlDeclarationThenUtf8) {
  struct Case {
    const char* name;
    std::string content_type;
    std::string body;
    std::string text;
  };
  // The UTF-16 case builds its body with the s suffix so its zero bytes stay in the string; a
  // plain literal would end the body at the first zero.
  const Case cases[] = {
      {"content type Latin-1", "text/xml; charset=ISO-8859-1", "caf\xE9", "caf\xE9"},
      {"content type quoted", "text/xml; charset=\"utf-8\"", "caf\xC3\xA9", "caf\xE9"},
      {"content type among parameters", "text/xml; q=1;CHARSET = latin1", "\xE9", "\xE9"},
      {"content type windows-1252", "text/xml;charset=windows-1252", "\x80\x9F", "\x80\x9F"},
      {"content type UTF-16", "text/xml; charset=UTF-16LE", "a\0\xE9\0"s, "a\xE9"},
      {"content type wins over declaration", "text/xml; charset=utf-8",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\xC3\xA9",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\xE9"},
      {"declaration double quotes", "text/xml",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>"},
      {"declaration single quotes", "text/xml",
       "<?xml version='1.0' encoding = 'windows-1252'?><a>\x80</a>",
       "<?xml version='1.0' encoding = 'windows-1252'?><a>\x80</a>"},
      {"declaration after byte-order mark", "",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\xC3\xA9",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\xE9"},
      {"declaration not at the start is ignored", "", " <?xml encoding=\"latin1\"?>\xC3\xA9",
       " <?xml encoding=\"latin1\"?>\xE9"},
      {"default UTF-8", "", "<a>\xC3\xA9</a>", "<a>\xE9</a>"},
      {"default drops byte-order mark", "text/xml", "\xEF\xBB\xBF<a/>", "<a/>"},
      {"byte-order mark wins over content type", "text/xml; charset=ISO-8859-1",
       "\xEF\xBB\xBF<a>\xC3\xA9</a>", "<a>\xE9</a>"},
      {"byte-order mark wins over windows-1252", "text/xml; charset=windows-1252",
       "\xEF\xBB\xBF<a>\xC3\xA9</a>", "<a>\xE9</a>"},
      {"unknown charset read as UTF-8", "text/xml; charset=x-unknown", "\xC3\xA9", "\xE9"},
      {"invalid UTF-8", "", "a\377b", "a?b"},
      {"outside Windows-1252", "", "\xE2\x82\xAC\xE4\xB8\xAD", "\x80?"},
      {"invalid for the charset", "text/plain; charset=US-ASCII", "a\351b", "a?b"},
      {"empty", "text/xml; charset=ISO-8859-1", "", ""},
  };
  // All cases share one assertion, so each failure is labelled with its case's name to tell them
  // apart.
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeResponseText(c.content_type, c.body), c.text) << c.name;
  }
}

}  // namespace
}  // namespace platform::http
