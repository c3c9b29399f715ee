#pragma once
// The ACT! fields of an address slot's contact: the contact boxes and the fields the write-back
// writes them into.

#include <array>

#include "platform/act/fields.h"
#include "view/state/contact_box_table.h"

namespace pellumar {

// A contact box and the ACT! field it goes into for a business and a personal address (0: not
// written).
struct ContactField {
  ContactBox box;
  platform::act::FieldNumber business;
  platform::act::FieldNumber personal;
};

// The contact boxes in the order the write-back writes them.
inline constexpr std::array<ContactField, 8> kContactFields{{
    {ContactBox::kCompany, platform::act::field::kCompany, 0},
    {ContactBox::kName, platform::act::field::kContact, platform::act::field::kHomeName},
    {ContactBox::kAddress1, platform::act::field::kAddress1, platform::act::field::kHomeAddress1},
    {ContactBox::kCity, platform::act::field::kCity, platform::act::field::kHomeCity},
    {ContactBox::kState, platform::act::field::kState, platform::act::field::kHomeState},
    {ContactBox::kZip, platform::act::field::kZip, platform::act::field::kHomeZip},
    {ContactBox::kCountry, platform::act::field::kCountry, platform::act::field::kHomeCountry},
    {ContactBox::kPhone, platform::act::field::kPhone, platform::act::field::kHomePhone},
}};

}  // namespace pellumar
