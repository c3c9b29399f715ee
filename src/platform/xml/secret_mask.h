#pragma once
// Masking a secret in an XML text wherever its readers find it: in the text as it stands, and in
// what an XML reader decodes of it.

#include <string>
#include <string_view>

namespace platform::xml {

// `text` with every occurrence of `secret` replaced by `mask`, first as the text stands, then as
// an XML reader decodes it: in character data (the text between two tags, whatever comments,
// processing instructions, CDATA sections and references it holds), in an attribute value, and
// in a literal of the document type declaration, with character references, the predefined
// entities and the internal entities the declaration defines (through its parameter entities
// too) decoded. An occurrence found so is replaced where it is written, so that the reader
// decodes `mask` in its place: its first character by `mask`, the others by nothing, where a
// character that an entity's text gives is written in the reference that reads it (in a
// literal of the declaration, in the literal). The rest of the text stays as it stands: a text
// that holds no occurrence comes back unchanged. The text need not be well-formed; what cannot
// be read as markup is read as characters. A reference to a character beyond ASCII decodes to
// none that a secret of ASCII characters holds. `mask` holds no markup ("<", "&", quotes); when
// it holds characters of the secret, the masking is repeated, a few times at most, for the
// occurrences a mask completes with what comes before it. An empty secret changes nothing.
std::string MaskSecret(std::string_view text, std::string_view secret, std::string_view mask);

}  // namespace platform::xml
