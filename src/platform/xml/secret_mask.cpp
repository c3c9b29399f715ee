#include "platform/xml/secret_mask.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/text/strings.h"
#include "platform/xml/document.h"

namespace platform::xml {
namespace {

// What a reference to a character beyond ASCII decodes to here.
constexpr char kBeyondAscii = '\0';
// How deep entities may be expanded within each other, and how many characters their expansions
// may give in all (a reader refuses a document whose entities expand further).
constexpr int kMostNestedEntities = 64;
constexpr std::size_t kMostExpandedCharacters = kMaxDocumentBytes;
// How often the text is scanned at most: a mask that holds characters of the secret may complete
// an occurrence with what comes before it, which the next scan finds.
constexpr int kMostRounds = 8;

// A part of the text: [begin, end).
struct Span {
  std::size_t begin;
  std::size_t end;
};

// A decoded character and the part of the text it is written in.
struct Piece {
  char c;
  Span span;
};

// A change of the text: the span replaced by the mask, or removed.
struct Edit {
  Span span;
  bool mask;
};

// The text as it stands: each character is written in itself.
class TextSource {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  std::size_t size() const { return text_.size(); }
  char At(std::size_t i) const { return text_[i]; }
  // The part of the text the characters [first, last) are written in.
  Span Of(std::size_t first, std::size_t last) const { return {first, last}; }

 private:
  std::string_view text_;
};

// Characters each written where its piece says: an entity's literal, or a parameter entity's
// replacement text read in the document type declaration.
class PieceSource {
 public:
  explicit PieceSource(const std::vector<Piece>& pieces) : pieces_(pieces) {}
  std::size_t size() const { return pieces_.size(); }
  char At(std::size_t i) const { return pieces_[i].c; }
  Span Of(std::size_t first, std::size_t last) const {
    return {pieces_[first].span.begin, pieces_[last - 1].span.end};
  }

 private:
  const std::vector<Piece>& pieces_;
};

// A general entity's replacement text where a reference reads it: every character is written
// in the reference, so that masking one masks that use of the entity alone.
class ReferenceSource {
 public:
  ReferenceSource(const std::vector<Piece>& pieces, Span reference)
      : pieces_(pieces), reference_(reference) {}
  std::size_t size() const { return pieces_.size(); }
  char At(std::size_t i) const { return pieces_[i].c; }
  Span Of(std::size_t /*first*/, std::size_t /*last*/) const { return reference_; }

 private:
  const std::vector<Piece>& pieces_;
  Span reference_;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

template <class Source>
bool StartsAt(const Source& s, std::size_t i, std::size_t end, std::string_view word) {
  if (end - i < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (s.At(i + k) != word[k]) return false;
  }
  return true;
}

// Where `word` starts at or after `i`, else `end`.
template <class Source>
std::size_t Find(const Source& s, std::size_t i, std::size_t end, std::string_view word) {
  for (; i < end; ++i) {
    if (StartsAt(s, i, end, word)) return i;
  }
  return end;
}

// Just after `word` at or after `i`, else `end`.
template <class Source>
std::size_t After(const Source& s, std::size_t i, std::size_t end, std::string_view word) {
  const std::size_t found = Find(s, i, end, word);
  return found == end ? end : found + word.size();
}

// Finds the secret in runs of decoded characters: each run is the character data between two
// tags, an attribute value or a literal. An occurrence found ends the run as far as it went, so
// that occurrences do not overlap. Its edits are kept by where they start, each once however
// often an entity's text repeats it.
class Matcher {
 public:
  explicit Matcher(std::string_view secret) : secret_(secret), window_(secret.size()) {}

  void Add(char c, Span span) {
    const std::size_t n = window_.size();
    window_[(first_ + count_) % n] = {c, span};
    if (count_ < n) {
      ++count_;
    } else {
      first_ = (first_ + 1) % n;
    }
    if (count_ == n && c == secret_.back() && Matches()) {
      for (std::size_t k = 0; k < n; ++k) Note({window_[(first_ + k) % n].span, k == 0});
      EndRun();
    }
  }

  void EndRun() { count_ = first_ = 0; }

  // The edits by where they start; edits starting at one place are one, masking when any does.
  const std::map<std::size_t, Edit>& Edits() const { return edits_; }

 private:
  void Note(const Edit& edit) {
    const auto [noted, added] = edits_.try_emplace(edit.span.begin, edit);
    if (added) return;
    noted->second.span.end = std::max(noted->second.span.end, edit.span.end);
    noted->second.mask = noted->second.mask || edit.mask;
  }

  bool Matches() const {
    for (std::size_t k = 0; k < window_.size(); ++k) {
      if (window_[(first_ + k) % window_.size()].c != secret_[k]) return false;
    }
    return true;
  }

  std::string_view secret_;
  std::vector<Piece> window_;  // the last characters of the run, from window_[first_] on
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  std::map<std::size_t, Edit> edits_;
};

// The value of the character reference "&#...;" or "&#x...;" at `i`, and where it ends; none when
// no such reference is written there.
template <class Source>
std::optional<std::pair<char, std::size_t>> CharacterReference(const Source& s, std::size_t i,
                                                               std::size_t end) {
  std::size_t k = i + 2;
  if (!StartsAt(s, i, end, "&#") || k == end) return std::nullopt;
  const bool hex = s.At(k) == 'x' || s.At(k) == 'X';
  if (hex) ++k;
  std::uint32_t value = 0;
  const std::size_t digits = k;
  for (; k < end; ++k) {
    const char c = s.At(k);
    int digit = -1;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    }
    if (digit < 0) break;
    value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
  }
  if (k == digits || k == end || s.At(k) != ';') return std::nullopt;
  const char c = value > 0 && value < 0x80 ? static_cast<char>(value) : kBeyondAscii;
  return std::pair(c, k + 1);
}

// Scans a text for the secret as a reader decodes it, collecting the edits that mask it.
class Scanner {
 public:
  Scanner(std::string_view text, std::string_view secret) : text_(text), matcher_(secret) {}

  const std::map<std::size_t, Edit>& Scan() {
    ScanCharacters(TextSource(text_), 0, text_.size(), true);
    return matcher_.Edits();
  }

 private:
  // An internal entity: the characters of its literal and where they are written, and its
  // replacement text once it is needed.
  struct Entity {
    std::vector<Piece> literal;
    std::optional<std::vector<Piece>> replacement;
    bool expanding = false;
  };
  using Entities = std::map<std::string, Entity, std::less<>>;

  // Character data (with markup) or an attribute value (without) in [i, end).
  template <class Source>
  void ScanCharacters(const Source& s, std::size_t i, std::size_t end, bool markup) {
    while (i < end) {
      const char c = s.At(i);
      if (c == '<' && markup) {
        i = ScanMarkup(s, i, end);
      } else if (c == '&') {
        i = ScanReference(s, i, end, markup);
      } else {
        matcher_.Add(c, s.Of(i, i + 1));
        ++i;
      }
    }
  }

  // The markup at `i` ("<"); answers where the text goes on after it.
  template <class Source>
  std::size_t ScanMarkup(const Source& s, std::size_t i, std::size_t end) {
    // Comments and processing instructions lie within character data without ending it.
    if (StartsAt(s, i, end, "<!--")) return After(s, i + 4, end, "-->");
    if (StartsAt(s, i, end, "<?")) return After(s, i + 2, end, "?>");
    if (StartsAt(s, i, end, "<![CDATA[")) {
      const std::size_t close = Find(s, i + 9, end, "]]>");
      for (std::size_t k = i + 9; k < close; ++k) matcher_.Add(s.At(k), s.Of(k, k + 1));
      return close == end ? end : close + 3;
    }
    if (i + 1 == end || !(s.At(i + 1) == '/' || s.At(i + 1) == '!' || IsNameStart(s.At(i + 1)))) {
      matcher_.Add('<', s.Of(i, i + 1));
      return i + 1;
    }
    matcher_.EndRun();
    if constexpr (std::is_same_v<Source, TextSource>) {
      if (StartsAt(s, i, end, "<!DOCTYPE")) return ScanDoctype(i + 9);
    }
    return ScanTag(s, i + 1, end);
  }

  // A tag from just after its "<": each quoted value is a run of its own.
  template <class Source>
  std::size_t ScanTag(const Source& s, std::size_t i, std::size_t end) {
    while (i < end) {
      const char c = s.At(i);
      if (c == '>') return i + 1;
      if (c == '<') return i;  // not closed: the text goes on as characters
      if (c == '"' || c == '\'') {
        const std::size_t close = Find(s, i + 1, end, std::string_view(&c, 1));
        ScanCharacters(s, i + 1, close, false);
        matcher_.EndRun();
        i = close == end ? end : close + 1;
      } else {
        ++i;
      }
    }
    return end;
  }

  // The name of the reference at `i` ("&" or "%") and where the reference ends; none when no
  // such reference is written there.
  template <class Source>
  static std::optional<std::pair<std::string, std::size_t>> NamedReference(const Source& s,
                                                                           std::size_t i,
                                                                           std::size_t end) {
    std::size_t k = i + 1;
    std::string name;
    for (; k < end && IsNameChar(s.At(k)); ++k) name += s.At(k);
    if (name.empty() || k == end || s.At(k) != ';') return std::nullopt;
    return std::pair(std::move(name), k + 1);
  }

  // The reference at `i` ("&"); answers where the text goes on after it.
  template <class Source>
  std::size_t ScanReference(const Source& s, std::size_t i, std::size_t end, bool markup) {
    if (const auto reference = CharacterReference(s, i, end)) {
      matcher_.Add(reference->first, s.Of(i, reference->second));
      return reference->second;
    }
    const auto reference = NamedReference(s, i, end);
    if (!reference) {
      matcher_.Add('&', s.Of(i, i + 1));
      return i + 1;
    }
    static const std::map<std::string_view, char> kPredefined{
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    const std::string& name = reference->first;
    if (const auto predefined = kPredefined.find(name); predefined != kPredefined.end()) {
      matcher_.Add(predefined->second, s.Of(i, reference->second));
    } else if (const auto entity = entities_.find(name); entity != entities_.end()) {
      const Span written = s.Of(i, reference->second);
      Expand(entity->second, [&](const std::vector<Piece>& text) {
        ScanCharacters(ReferenceSource(text, written), 0, text.size(), markup);
      });
    } else {
      matcher_.EndRun();  // what it stands for is not in the text
    }
    return reference->second;
  }

  // Reads the entity's replacement text with `read` where its reference stands; when it is
  // being read already, nested too deep or would expand past the bound, the run ends there.
  template <class Read>
  void Expand(Entity& entity, Read&& read) {
    const std::vector<Piece>& replacement = Replacement(entity);
    const std::size_t cost = std::max<std::size_t>(replacement.size(), 1);
    if (entity.expanding || nesting_ == kMostNestedEntities || cost > expansion_left_) {
      matcher_.EndRun();
      return;
    }
    expansion_left_ -= cost;
    entity.expanding = true;
    ++nesting_;
    read(replacement);
    --nesting_;
    entity.expanding = false;
  }

  // The literal with its character references decoded; other references stay as written, to be
  // read where the entity is used.
  static const std::vector<Piece>& Replacement(Entity& entity) {
    if (!entity.replacement) {
      std::vector<Piece>& pieces = entity.replacement.emplace();
      const PieceSource s(entity.literal);
      const std::size_t end = s.size();
      for (std::size_t k = 0; k < end;) {
        if (const auto reference = CharacterReference(s, k, end)) {
          pieces.push_back({reference->first, s.Of(k, reference->second)});
          k = reference->second;
        } else {
          pieces.push_back({s.At(k), s.Of(k, k + 1)});
          ++k;
        }
      }
    }
    return *entity.replacement;
  }

  // The document type declaration from just after "<!DOCTYPE".
  std::size_t ScanDoctype(std::size_t i) {
    const TextSource s(text_);
    const std::size_t end = text_.size();
    while (i < end) {
      const char c = text_[i];
      if (c == '>') return i + 1;
      if (c == '"' || c == '\'') {
        i = After(s, i + 1, end, std::string_view(&c, 1));  // an external identifier
      } else if (c == '[') {
        i = ScanInternalSubset(s, i + 1, end);
      } else {
        ++i;
      }
    }
    return end;
  }

  // The internal subset from just after its "[" (or a parameter entity's text in it): each
  // entity declared is noted (the first declaration of a name counts), a parameter entity's
  // reference is read as its text, and every literal is a run.
  template <class Source>
  std::size_t ScanInternalSubset(const Source& s, std::size_t i, std::size_t end) {
    while (i < end) {
      const char c = s.At(i);
      if (StartsAt(s, i, end, "<!--")) {
        i = After(s, i + 4, end, "-->");
      } else if (StartsAt(s, i, end, "<?")) {
        i = After(s, i + 2, end, "?>");
      } else if (StartsAt(s, i, end, "<!ENTITY")) {
        i = ScanEntityDeclaration(s, i + 8, end);
      } else if (c == '"' || c == '\'') {
        i = Past(ScanLiteral(s, i, end, false), end);
      } else if (c == '%') {
        i = ScanParameterReference(s, i, end);
      } else if (c == ']') {
        return i + 1;
      } else {
        ++i;
      }
    }
    return end;
  }

  // The parameter entity's reference at `i` ("%"), read as its text; answers where the subset
  // goes on after it.
  template <class Source>
  std::size_t ScanParameterReference(const Source& s, std::size_t i, std::size_t end) {
    const auto reference = NamedReference(s, i, end);
    if (!reference) return i + 1;
    if (const auto entity = parameters_.find(reference->first); entity != parameters_.end()) {
      Expand(entity->second, [&](const std::vector<Piece>& text) {
        ScanInternalSubset(PieceSource(text), 0, text.size());
      });
    }
    return reference->second;
  }

  // An entity declaration from just after "<!ENTITY", to its ">".
  template <class Source>
  std::size_t ScanEntityDeclaration(const Source& s, std::size_t i, std::size_t end) {
    const auto skip_space = [&] {
      while (i < end && IsSpace(s.At(i))) ++i;
    };
    skip_space();
    const bool parameter = i < end && s.At(i) == '%';
    if (parameter) {
      ++i;
      skip_space();
    }
    std::string name;
    for (; i < end && IsNameChar(s.At(i)); ++i) name += s.At(i);
    skip_space();
    if (i < end && (s.At(i) == '"' || s.At(i) == '\'')) {
      const std::size_t close = ScanLiteral(s, i, end, true);
      Entities& declared = parameter ? parameters_ : entities_;
      if (!name.empty() && !declared.contains(name)) {
        Entity& entity = declared[name];
        for (std::size_t k = i + 1; k < close; ++k)
          entity.literal.push_back({s.At(k), s.Of(k, k + 1)});
      }
      i = Past(close, end);
    }
    // An external identifier or a notation up to the end of the declaration.
    while (i < end && s.At(i) != '>') {
      const char c = s.At(i);
      i = c == '"' || c == '\'' ? After(s, i + 1, end, std::string_view(&c, 1)) : i + 1;
    }
    return Past(i, end);
  }

  // The quoted literal at `i` as a run: an entity's value with its character references decoded
  // (its other references are read where the entity is used), any other (an attribute's
  // default) as an attribute value is read. Answers where its closing quote is (`end` when there
  // is none).
  template <class Source>
  std::size_t ScanLiteral(const Source& s, std::size_t i, std::size_t end, bool entity_value) {
    const char quote = s.At(i);
    const std::size_t close = Find(s, i + 1, end, std::string_view(&quote, 1));
    matcher_.EndRun();
    if (!entity_value) {
      ScanCharacters(s, i + 1, close, false);
    } else {
      for (std::size_t k = i + 1; k < close;) {
        if (const auto reference = CharacterReference(s, k, close)) {
          matcher_.Add(reference->first, s.Of(k, reference->second));
          k = reference->second;
        } else {
          if (s.At(k) == '&' || s.At(k) == '%') {
            matcher_.EndRun();
          } else {
            matcher_.Add(s.At(k), s.Of(k, k + 1));
          }
          ++k;
        }
      }
    }
    matcher_.EndRun();
    return close;
  }

  // Where the text goes on after the character at `i`, which may be `end`.
  static std::size_t Past(std::size_t i, std::size_t end) { return std::min(i + 1, end); }

  std::string_view text_;
  Matcher matcher_;
  Entities entities_;
  Entities parameters_;
  int nesting_ = 0;
  std::size_t expansion_left_ = kMostExpandedCharacters;
};

// Whether a reader decodes the character data between the tags of `text` as it is written: it
// holds no reference, no comment, CDATA section or declaration, and no processing instruction
// but one at its start.
bool DecodesAsWritten(std::string_view text) {
  if (text.find('&') != std::string_view::npos) return false;
  // "!" and "?" are rare in the texts masked, "<" in every tag.
  for (std::size_t at = text.find('!'); at != std::string_view::npos; at = text.find('!', at + 1)) {
    if (at > 0 && text[at - 1] == '<') return false;
  }
  for (std::size_t at = text.find('?', 2); at != std::string_view::npos;
       at = text.find('?', at + 1)) {
    if (text[at - 1] == '<') return false;
  }
  return true;
}

// `text` with the edits (by where they start) made: overlapping ones are one edit, masking when
// any of them does.
std::string Apply(std::string_view text, const std::map<std::size_t, Edit>& edits,
                  std::string_view mask) {
  std::string masked;
  masked.reserve(text.size());
  std::size_t done = 0;
  for (auto next = edits.begin(); next != edits.end();) {
    Edit edit = (next++)->second;
    for (; next != edits.end() && next->second.span.begin < edit.span.end; ++next) {
      edit.span.end = std::max(edit.span.end, next->second.span.end);
      edit.mask = edit.mask || next->second.mask;
    }
    masked.append(text.substr(done, edit.span.begin - done));
    if (edit.mask) masked.append(mask);
    done = edit.span.end;
  }
  masked.append(text.substr(done));
  return masked;
}

}  // namespace

std::string MaskSecret(std::string_view text, std::string_view secret, std::string_view mask) {
  std::string masked = text::Replace(text, secret, mask);
  if (secret.empty()) return masked;
  const bool mask_may_complete = secret.find_first_of(mask) != std::string_view::npos;
  for (int round = 1; round < kMostRounds; ++round) {
    if (DecodesAsWritten(masked)) {
      if (!mask_may_complete || masked.find(secret) == std::string::npos) break;
      masked = text::Replace(masked, secret, mask);
      continue;
    }
    Scanner scanner(masked, secret);
    const std::map<std::size_t, Edit>& edits = scanner.Scan();
    if (edits.empty()) break;
    masked = text::Replace(Apply(masked, edits, mask), secret, mask);
  }
  return masked;
}

}  // namespace platform::xml
