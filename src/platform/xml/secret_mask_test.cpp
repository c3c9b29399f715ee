#include "platform/xml/secret_mask.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/xml/document.h"

namespace platform::xml {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kSecret[] = "987654321";
constexpr char kMask[] = "000000000";

// What a reader of the document finds in it, `resolve` with its entities replaced by their
// texts: the text of each element that holds no element, each attribute value, each comment
// and processing instruction. Nullopt when the document does not load.
std::optional<std::vector<std::string>> ReadTexts(const std::string& text, bool resolve) {
  Document document;
  document.SetValidateOnParse(false);
  document.SetResolveExternals(resolve);
  document.SetPreserveWhiteSpace(true);
  if (!document.LoadXml(text)) return std::nullopt;
  std::vector<std::string> texts;
  std::vector<Node> pending{document.AsNode()};
  while (!pending.empty()) {
    const Node node = pending.back();
    pending.pop_back();
    for (const Node& attribute : node.Attributes()) texts.push_back(attribute.Value());
    if (node.Type() == NodeType::kComment || node.Type() == NodeType::kProcessingInstruction) {
      texts.push_back(node.Value());
    }
    if (node.Type() == NodeType::kElement && node.ChildElements().empty()) {
      texts.push_back(node.Text());
    }
    // An entity's text counts where it is used, in its element's text or attribute value.
    if (node.Type() == NodeType::kEntityReference) continue;
    for (const Node& child : node.ChildNodes()) pending.push_back(child);
  }
  return texts;
}

struct HostileForm {
  const char* name;
  std::string text;
  std::string masked;
};

void PrintTo(const HostileForm& form, std::ostream* out) { *out << form.name; }

class SecretMaskTest : public ::testing::TestWithParam<HostileForm> {};

// The secret is masked where it is written, the rest stays as it stands, and no reader of the
// masked text finds the secret, whether it replaces entities by their texts or not.
TEST_P(SecretMaskTest, MasksTheSecretWhereverAReaderDecodesIt) {
  const HostileForm& form = GetParam();
  const std::string masked = MaskSecret(form.text, kSecret, kMask);
  EXPECT_EQ(masked, form.masked);
  EXPECT_THAT(masked, Not(HasSubstr(kSecret)));
  const bool loads = ReadTexts(form.text, false).has_value();
  if (loads && form.masked != form.text) {
    // The form hides the secret from a reader as it comes.
    EXPECT_THAT(*ReadTexts(form.text, true), Contains(HasSubstr(kSecret)));
  }
  for (const bool resolve : {false, true}) {
    const auto texts = ReadTexts(masked, resolve);
    EXPECT_EQ(texts.has_value(), loads) << "resolve " << resolve;
    if (!texts) continue;
    for (const std::string& text : *texts) EXPECT_THAT(text, Not(HasSubstr(kSecret)));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Forms, SecretMaskTest,
    ::testing::Values(
        HostileForm{"AsItStands", "<a>987654321</a><b c='x987654321'/>",
                    "<a>000000000</a><b c='x000000000'/>"},
        HostileForm{"CharacterReference", "<a>&#57;87654321</a>", "<a>000000000</a>"},
        HostileForm{"HexReferences", "<a>&#x39;8765&#x34;321</a>", "<a>000000000</a>"},
        HostileForm{"ReferenceWithin", "<a>98765&#52;321</a>", "<a>000000000</a>"},
        HostileForm{"LeadingZeros", "<a>&#000057;87654321</a>", "<a>000000000</a>"},
        HostileForm{"EveryCharacterAReference",
                    "<a>&#57;&#56;&#55;&#54;&#53;&#52;&#51;&#50;&#49;</a>", "<a>000000000</a>"},
        HostileForm{"SplitByACdataSection", "<a>98765<![CDATA[4321]]></a>",
                    "<a>000000000<![CDATA[]]></a>"},
        HostileForm{"InCdataSections", "<a><![CDATA[98765]]><![CDATA[4321]]></a>",
                    "<a><![CDATA[000000000]]><![CDATA[]]></a>"},
        HostileForm{"SplitByAComment", "<a>98765<!-- x -->4321</a>", "<a>000000000<!-- x --></a>"},
        HostileForm{"SplitByAProcessingInstruction", "<a>98765<?pi x?>4321</a>",
                    "<a>000000000<?pi x?></a>"},
        HostileForm{"AllTogether", "<a>9<!---->&#56;<![CDATA[76]]><?p?>5&#x34;3<![CDATA[2]]>1</a>",
                    "<a>000000000<!----><![CDATA[]]><?p?><![CDATA[]]></a>"},
        HostileForm{"AttributeValue", "<a b=\"98765&#52;321\" c='&#57;87654321'/>",
                    "<a b=\"000000000\" c='000000000'/>"},
        HostileForm{"Entity", "<!DOCTYPE a [<!ENTITY id '&#57;87654321'>]><a>&id;</a>",
                    "<!DOCTYPE a [<!ENTITY id '000000000'>]><a>000000000</a>"},
        HostileForm{"PartOfAnEntity", "<!DOCTYPE a [<!ENTITY rest '54321'>]><a>City 9876&rest;</a>",
                    "<!DOCTYPE a [<!ENTITY rest '54321'>]><a>City 000000000</a>"},
        // Masked where it is read, so that no other use of an entity changes.
        HostileForm{"EntityUsedTwice",
                    "<!DOCTYPE a [<!ENTITY e '54321'>]><a><b>9876&e;</b><c>98765&e;4321</c></a>",
                    "<!DOCTYPE a [<!ENTITY e '54321'>]><a><b>000000000</b><c>98765&e;4321</c></a>"},
        HostileForm{"TwoEntities",
                    "<!DOCTYPE a [<!ENTITY x \"98\"><!ENTITY y \"765\">]><a>&x;&y;4321</a>",
                    "<!DOCTYPE a [<!ENTITY x \"98\"><!ENTITY y \"765\">]><a>000000000</a>"},
        HostileForm{"EntityWithinAnEntity",
                    "<!DOCTYPE a [<!ENTITY i '4321'><!ENTITY o '98765&i;'>]><a b='&o;'/>",
                    "<!DOCTYPE a [<!ENTITY i '4321'><!ENTITY o '98765&i;'>]><a b='000000000'/>"},
        HostileForm{"ReferenceInAnEntitysText",
                    "<!DOCTYPE a [<!ENTITY e '&#38;#57;87654321'>]><a>&e;</a>",
                    "<!DOCTYPE a [<!ENTITY e '&#38;#57;87654321'>]><a>000000000</a>"},
        HostileForm{"AttributeDefault",
                    "<!DOCTYPE a [<!ATTLIST a b CDATA '9876&#53;4321'>]><a/>",
                    "<!DOCTYPE a [<!ATTLIST a b CDATA '000000000'>]><a/>"},
        HostileForm{"EntitiesInAnAttributeDefault",
                    "<!DOCTYPE a [<!ENTITY x '9876'><!ENTITY y '54321'><!ATTLIST a b CDATA '&x;&y;'>]><a/>",
                    "<!DOCTYPE a [<!ENTITY x '9876'><!ENTITY y '54321'><!ATTLIST a b CDATA '000000000'>]><a/>"},
        HostileForm{"EntityDeclaredByAParameterEntity",
                    "<!DOCTYPE a [<!ENTITY % p '<!ENTITY id \"98765&#38;#52;321\">'>%p;]><a>&id;</a>",
                    "<!DOCTYPE a [<!ENTITY % p '<!ENTITY id \"000000000\">'>%p;]><a>000000000</a>"},
        // Not well-formed: read as characters all the same.
        HostileForm{"NotClosed", "<a>&#57;87654321", "<a>000000000"},
        HostileForm{"NoMarkup", "id &#57;8765<!---->4321.", "id 000000000<!---->."},
        // Character data either side of a tag are apart, as each element's text is.
        HostileForm{"SplitByATag", "<a><b>98765</b><c>4321</c></a>",
                    "<a><b>98765</b><c>4321</c></a>"},
        HostileForm{"OtherNumbers", "<a>&#57;8765432</a><b>1&#48;</b>",
                    "<a>&#57;8765432</a><b>1&#48;</b>"}),
    [](const ::testing::TestParamInfo<HostileForm>& form) { return form.param.name; });
// clang-format on

// A mask may complete an occurrence with the text before it; that one is masked too.
TEST(SecretMask, AnOccurrenceAMaskCompletesIsMaskedToo) {
  EXPECT_EQ(MaskSecret("<a>1002003&#49;00200300</a>", "100200300", kMask),
            "<a>0000000000000000</a>");
}

TEST(SecretMask, AnEmptySecretOrNoneInTheTextChangesNothing) {
  const std::string text = "<a b='&#57;'>&#57;<![CDATA[x]]></a>";
  EXPECT_EQ(MaskSecret(text, "", kMask), text);
  EXPECT_EQ(MaskSecret(text, kSecret, kMask), text);
}

// Entities that expand without end give up in bounded time, as a reader does.
TEST(SecretMask, EntitiesThatExpandWithoutEndEndTheirRun) {
  std::string text = "<!DOCTYPE a [<!ENTITY e0 '98765'>";
  for (int level = 1; level < 30; ++level) {
    const std::string previous = "&e" + std::to_string(level - 1) + ";";
    text += "<!ENTITY e" + std::to_string(level) + " '" + previous + previous + "'>";
  }
  text += "<!ENTITY loop '&loop;'>]><a>&e29;&loop;4321</a>";
  EXPECT_EQ(MaskSecret(text, kSecret, kMask), text);
}

}  // namespace
}  // namespace platform::xml
