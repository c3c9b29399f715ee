#pragma once
// The ACT! fields of an address slot's contact: the table of the contact boxes and the fields they
// are written back into, and the fields a verification of the slot concerns with what ACT! holds
// in them, so that a change made in ACT! meanwhile is noticed.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/act/fields.h"
#include "view/display/panel.h"
#include "view/shell/act_objects.h"
#include "view/state/contact_box_table.h"

namespace pellumar {

// A contact box, the ACT! field it goes into for a business and a personal address (0: not
// written), and what a message calls it.
struct ContactField {
  ContactBox box;
  platform::act::FieldNumber business;
  platform::act::FieldNumber personal;
  std::string_view name;
};

// The contact boxes in the order the write-back writes them.
inline constexpr std::array<ContactField, 8> kContactFields{{
    {ContactBox::kCompany, platform::act::field::kCompany, 0, "Company"},
    {ContactBox::kName, platform::act::field::kContact, platform::act::field::kHomeName, "Name"},
    {ContactBox::kAddress1, platform::act::field::kAddress1, platform::act::field::kHomeAddress1,
     "Address"},
    {ContactBox::kCity, platform::act::field::kCity, platform::act::field::kHomeCity, "City"},
    {ContactBox::kState, platform::act::field::kState, platform::act::field::kHomeState, "State"},
    {ContactBox::kZip, platform::act::field::kZip, platform::act::field::kHomeZip, "Zip"},
    {ContactBox::kCountry, platform::act::field::kCountry, platform::act::field::kHomeCountry,
     "Country"},
    {ContactBox::kPhone, platform::act::field::kPhone, platform::act::field::kHomePhone, "Phone"},
}};

// What ACT! held in one field of a contact.
struct HeldField {
  platform::act::FieldNumber number;
  std::string_view name;  // as a message calls it
  std::string value;
};

// The fields of ACT!'s current contact that a verification of address slot `slot` concerns, with
// what they hold: those its contact is read from, those the write-back writes and the status
// field the panel's chooser names for the slot. None for a slot other than Business or Personal.
// ACT!'s errors reach the caller.
std::vector<HeldField> ReadVerifiedFields(const ActObjects& act, const Panel& panel, int slot);

// The names of the fields of `held` whose value ACT!'s current contact no longer holds, in their
// order, a name shared by neighbouring fields once, joined by ", "; empty when none changed. ACT!'s
// errors reach the caller.
std::string ChangedFields(const ActObjects& act, std::span<const HeldField> held);

}  // namespace pellumar
