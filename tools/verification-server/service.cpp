/*
 * Turns a request body into the answer document that AnswerRequest returns. The body is converted
 * from UTF-8 to the ANSI code page and parsed without validation or external resolution. The root
 * must be RecordSet and its first CustomerID child must match the expected identifier; each failed
 * check returns an ErrorAnswer instead. Answer owns the output document and hands out the nodes
 * that Add appends to. AnswerRecord fills one Record per request Record from the fixture groups
 * chosen by which of Address, Phone and FullName were sent.
 */
#include "verification-server/service.h"

#include <algorithm>

#include "platform/text/ansi.h"
#include "platform/xml/document.h"

namespace verification_server {
namespace {

using platform::xml::Document;
using platform::xml::Node;

// Answer::Text puts this in front of the serialised document, declaring the answer as UTF-8.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Matches on BaseName, so a prefixed child such as p:CustomerID also matches. When no child
// matches, it returns the default Node, which callers test with `!`.
Node FirstChildNamed(const Node& node, std::string_view name) {
  for (const Node& child : node.ChildElements()) {
    if (child.BaseName() == name) return child;
  }
  return Node();
}

// Builds the answer document.
class Answer {
 public:
  // document_ is declared before root_, so it already exists when the initializer creates the root
  // from it.
  Answer() : root_(document_.CreateElement("RecordSet")) { document_.AsNode().AppendChild(root_); }

  Node Root() const { return root_; }

  Node Add(Node parent, std::string_view name, std::string_view value = {}) {
    Node element = document_.CreateElement(name);
    // An empty value leaves the element with no text child.
    if (!value.empty()) element.AppendChild(document_.CreateTextNode(value));
    return parent.AppendChild(element);
  }

  std::string Text() const { return std::string(kDeclaration) + document_.Xml(); }

 private:
  Document document_;
  Node root_;
};

std::string ErrorAnswer(std::string_view message) {
  Answer answer;
  answer.Add(answer.Root(), "ErrorString", message);
  return answer.Text();
}

// Returns a pointer into `elements`, which stays valid only while that vector is unchanged;
// returns nullptr when no pair has that name.
const std::string* Find(const Elements& elements, std::string_view name) {
  // The last of a name wins, so an entry's value overrides a default.
  const auto found = std::find_if(elements.rbegin(), elements.rend(),
                                  [name](const auto& element) { return element.first == name; });
  return found == elements.rend() ? nullptr : &found->second;
}

// Values are the fixture defaults followed by the groups chosen for what was sent, appended in
// that order. Because Find takes the last match, a group entry overrides a default. Each sent
// element is then echoed in order, with its fixture value when one exists and otherwise the text
// as sent.
void AnswerRecord(const Node& request_record, const FixtureTable& fixtures, Answer& answer) {
  Elements sent;
  for (const Node& child : request_record.ChildElements()) {
    // Duplicate names are kept: the answer repeats each one, while sent_value reads the last.
    sent.emplace_back(child.BaseName(), child.Text());
  }
  auto sent_value = [&sent](std::string_view name) -> std::string_view {
    const std::string* value = Find(sent, name);
    return value != nullptr ? std::string_view(*value) : std::string_view();
  };

  Elements values = fixtures.Defaults();
  auto take = [&values](const Elements& group) {
    values.insert(values.end(), group.begin(), group.end());
  };
  // A group is looked up only when its key element is present. Find tells a missing element from
  // one sent empty, which sent_value alone cannot do.
  if (Find(sent, "Address") != nullptr) {
    take(fixtures.ForAddress(sent_value("Address"), sent_value("City"), sent_value("State"),
                             sent_value("Zip")));
  }
  if (Find(sent, "Phone") != nullptr) take(fixtures.ForPhone(sent_value("Phone")));
  if (Find(sent, "FullName") != nullptr) take(fixtures.ForName(sent_value("FullName")));

  const Node record = answer.Add(answer.Root(), "Record");
  auto add = [&](const std::string& name, std::string_view as_sent) {
    const std::string* value = Find(values, name);
    answer.Add(record, name, value != nullptr ? std::string_view(*value) : as_sent);
  };
  for (const auto& [name, value] : sent) {
    add(name, value);
    // Address2 is never sent, so it takes its fixture value, or stays empty, directly after
    // Address.
    if (name == "Address") add("Address2", {});
  }
  // TimeToProcess always closes the record, with its fixture value or empty.
  add("TimeToProcess", {});
}

}  // namespace

std::string AnswerRequest(std::string_view request_body, std::string_view customer_id,
                          const FixtureTable& fixtures) {
  Document request;
  request.SetValidateOnParse(false);
  request.SetResolveExternals(false);
  request.SetPreserveWhiteSpace(true);
  // The parser reads the body in the ANSI code page. An empty or truncated body fails here.
  if (!request.LoadXml(platform::text::Utf8ToAnsi(request_body))) {
    return ErrorAnswer("The request is not well-formed XML.");
  }
  const Node root = request.DocumentElement();
  if (root.BaseName() != "RecordSet") {
    return ErrorAnswer("The request is not a RecordSet document.");
  }
  const Node customer = FirstChildNamed(root, "CustomerID");
  // Only the first CustomerID child is compared, and its text must equal customer_id exactly. None
  // of the error texts repeats the identifier.
  if (!customer || customer.Text() != customer_id) {
    return ErrorAnswer("The customer identifier is not valid.");
  }

  Answer answer;
  // This point is reached only when the sent text equals customer_id, so the answer echoes exactly
  // that value.
  answer.Add(answer.Root(), "CustomerID", customer.Text());
  bool any_record = false;
  for (const Node& child : root.ChildElements()) {
    if (child.BaseName() != "Record") continue;
    AnswerRecord(child, fixtures, answer);
    any_record = true;
  }
  // The answer built so far, holding the echoed CustomerID, is dropped, and the request is
  // refused.
  if (!any_record) return ErrorAnswer("The request holds no Record.");
  return answer.Text();
}

}  // namespace verification_server
