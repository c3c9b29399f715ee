#pragma once
// Test fixture: the tables that preparing a contact for a request and parsing its answer work on,
// with one contact in the boxes and every kind of verification ticked.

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
  return {.txtCF_Name = "John A Smith",
          .txtCF_Company = "Acme",
          .txtCF_Address1 = "100 Main St",
          .txtCF_City = "Springfield",
          .txtCF_State = "IL",
          .txtCF_Zip = "62701",
          .txtCF_Country = "US",
          .rtbCF_Phone = "217-555-0100"};
}

struct ContactTables {
  // Prepares the contact in the boxes for a request in `slot` (PrepareContact).
  void Prepare(int slot) { PrepareContact(boxes, checks, words, texts, slots, results, slot); }

  ContactBoxes boxes = SpringfieldContact();
  VerifyChecks checks{.chkAddressVerify = true, .chkNameVerify = true, .chkPhoneVerify = true};
  StatusWords words;
  ControlTexts texts;
  SlotTables slots;
  ResultTables results;
};

}  // namespace pellumar::testing_service
