#pragma once
// Test fixture: the tables that preparing a contact for a request and parsing its answer work on,
// with one contact in the boxes and every kind of verification ticked.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "view/service/request_preparation.h"
#include "view/state/contact_boxes.h"
#include "view/state/control_texts.h"
#include "view/state/result_tables.h"
#include "view/state/slot_tables.h"
#include "view/state/status_words.h"
#include "view/state/verify_checks.h"

namespace pellumar::testing_service {

// A business contact in Springfield, IL, as the boxes show it before preparation.
inline ContactBoxes SpringfieldContact() {
  ContactBoxes boxes;
  boxes[ContactBox::kName] = "John A Smith";
  boxes[ContactBox::kCompany] = "Acme";
  boxes[ContactBox::kAddress1] = "100 Main St";
  boxes[ContactBox::kCity] = "Springfield";
  boxes[ContactBox::kState] = "IL";
  boxes[ContactBox::kZip] = "62701";
  boxes[ContactBox::kCountry] = "US";
  boxes[ContactBox::kPhone] = "217-555-0100";
  return boxes;
}

// A text a test expects, named for the message when it differs.
struct NamedText {
  std::string_view name;
  std::string_view actual;
  std::string_view expected;
};

// Whether every text is the one expected; the failure names each that is not.
inline ::testing::AssertionResult TextsAre(std::initializer_list<NamedText> texts) {
  std::string differing;
  for (const NamedText& text : texts) {
    if (text.actual == text.expected) continue;
    differing.append("\n  ").append(text.name).append(" is '").append(text.actual);
    differing.append("', not '").append(text.expected).append("'");
  }
  if (differing.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "texts differ:" << differing;
}

struct ContactTables {
  // Prepares the contact in the boxes for a request in `slot` (PrepareContact).
  void Prepare(int slot) { PrepareContact(boxes, checks, words, slots, results, slot); }

  ContactBoxes boxes = SpringfieldContact();
  VerifyChecks checks{.chkAddressVerify = true, .chkNameVerify = true, .chkPhoneVerify = true};
  StatusWords words;
  ControlTexts texts;
  SlotTables slots;
  ResultTables results;
};

}  // namespace pellumar::testing_service
