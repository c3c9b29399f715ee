/*
 * Checks the three escapers side by side on the same inputs: EscapeMarkup for element content,
 * EscapeMarkupAttribute for quoted values, and AppendXmlContent, which appends to an existing
 * prefix instead of returning a new text. The cases cover already-escaped text, both kinds of
 * quote, high bytes left as they are, line ends, and control characters.
 */
#include "platform/xml/escape.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::xml {
namespace {

using namespace std::string_literals;

TEST(EscapeMarkup, WritesMarkupCharactersAsReferences) {
  struct Case {
    std::string text;
    std::string content;      // EscapeMarkup
    std::string attribute;    // EscapeMarkupAttribute
    std::string xml_content;  // AppendXmlContent, after "<a>"
  };
  // The last text uses the s suffix so its leading zero byte is kept in the std::string instead of
  // ending it.
  const Case cases[] = {
      {"", "", "", "<a>"},
      {"plain text", "plain text", "plain text", "<a>plain text"},
      {"<b>A & B</b>", "&lt;b&gt;A &amp; B&lt;/b&gt;", "&lt;b&gt;A &amp; B&lt;/b&gt;",
       "<a>&lt;b&gt;A &amp; B&lt;/b&gt;"},
      {"&amp;", "&amp;amp;", "&amp;amp;", "<a>&amp;amp;"},
      {R"(say "it's")", R"(say "it's")", "say &quot;it&#39;s&quot;", R"(<a>say "it's")"},
      {"caf\xE9\n", "caf\xE9\n", "caf\xE9\n", "<a>caf\xE9\n"},
      {"\x80\x9A\xC9\xFF", "\x80\x9A\xC9\xFF", "\x80\x9A\xC9\xFF", "<a>\x80\x9A\xC9\xFF"},
      {"line\r\nbreak\ttab\r", "line\r\nbreak\ttab\r", "line\r\nbreak\ttab\r",
       "<a>line&#13;\nbreak\ttab&#13;"},
      {"x\x01y\x1Fz\x7F", "x\x01y\x1Fz\x7F", "x\x01y\x1Fz\x7F", "<a>x y z\x7F"},
      {"\0a\x0B\x0C\x1B<"s, "\0a\x0B\x0C\x1B&lt;"s, "\0a\x0B\x0C\x1B&lt;"s, "<a> a   &lt;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeMarkup(c.text), c.content) << c.text;
    EXPECT_EQ(EscapeMarkupAttribute(c.text), c.attribute) << c.text;
    std::string document = "<a>";
    AppendXmlContent(document, c.text);
    EXPECT_EQ(document, c.xml_content) << c.text;
  }
}

}  // namespace
}  // namespace platform::xml
