#include "platform/xml/escape.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::xml {
namespace {

TEST(EscapeMarkup, WritesMarkupCharactersAsReferences) {
  struct Case {
    std::string text;
    std::string content;    // EscapeMarkup
    std::string attribute;  // EscapeMarkupAttribute
  };
  const Case cases[] = {
      {"", "", ""},
      {"plain text", "plain text", "plain text"},
      {"<b>A & B</b>", "&lt;b&gt;A &amp; B&lt;/b&gt;", "&lt;b&gt;A &amp; B&lt;/b&gt;"},
      {"&amp;", "&amp;amp;", "&amp;amp;"},
      {R"(say "it's")", R"(say "it's")", "say &quot;it&#39;s&quot;"},
      {"caf\xE9\n", "caf\xE9\n", "caf\xE9\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeMarkup(c.text), c.content) << c.text;
    EXPECT_EQ(EscapeMarkupAttribute(c.text), c.attribute) << c.text;
  }
}

}  // namespace
}  // namespace platform::xml
