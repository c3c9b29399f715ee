// The lists derived from the contact-field table, against the orders and fields the write-back,
// the contact reading, ACT!'s My Record key and the My Record file take, written out by hand.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "view/shell/contact_fields.h"
#include "view/shell/my_record_data.h"
#include "view/state/contact_box_table.h"

namespace pellumar {
namespace {

using ::testing::ElementsAre;

// The company comes first; the other boxes keep the contact-box table's order.
TEST(ContactFieldListsTest, WriteBackWritesTheCompanyFirst) {
  EXPECT_THAT(
      kWriteBackOrder,
      ElementsAre(ContactBox::kCompany, ContactBox::kName, ContactBox::kAddress1, ContactBox::kCity,
                  ContactBox::kState, ContactBox::kZip, ContactBox::kCountry, ContactBox::kPhone));
}

TEST(ContactFieldListsTest, ActFieldsReadAndWrittenPerAddressType) {
  struct Case {
    ContactBox box;
    int slot;
    platform::act::FieldNumber written;
    platform::act::FieldNumber read;
  };
  // Each row traces FieldWritten, which takes the business column for the Business slot and the
  // personal one otherwise, and FieldRead, which takes the business column for every name-reading
  // row; so the personal name is written to 89 but read from 26, and the personal company has no
  // field either way.
  const Case cases[] = {
      {ContactBox::kName, kBusinessSlot, 26, 26},
      {ContactBox::kName, kPersonalSlot, 89, 26},  // read from the business name
      {ContactBox::kCompany, kBusinessSlot, 25, 25},
      {ContactBox::kCompany, kPersonalSlot, 0, 0},  // a personal address has no company
      {ContactBox::kZip, kPersonalSlot, 69, 69},
      {ContactBox::kPhone, kBusinessSlot, 35, 35},
      {ContactBox::kPhone, kPersonalSlot, 37, 37},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.box)) + " in slot " + std::to_string(c.slot));
    EXPECT_EQ(FieldWritten(RowOf(c.box), c.slot), c.written);
    EXPECT_EQ(FieldRead(RowOf(c.box), c.slot), c.read);
  }
}

TEST(ContactFieldListsTest, MyRecordKeyIsReadInTheOrderOfItsValueNames) {
  // The value names are checked in alphabetical order.
  EXPECT_THAT(kMyRecordValuesRead,
              ElementsAre("Address 1", "Address 2", "Address 3", "City", "Company", "Country",
                          "Name", "Phone", "Phone Ext", "State", "Zip"));
}

// The tags of `elements`, in their order.
std::vector<std::string_view> Tags(std::span<const MyRecordElement> elements) {
  std::vector<std::string_view> tags;
  for (const MyRecordElement& element : elements) tags.push_back(element.tag);
  return tags;
}

TEST(ContactFieldListsTest, MyRecordFileElementsAreWrittenAndLoadedInTheirOrders) {
  EXPECT_THAT(Tags(kMyRecordElements),
              ElementsAre("Name", "FirstName", "LastName", "Company", "Address", "City", "State",
                          "Zip", "Country", "Telephone"));
  // The loaded order differs from the written one only in Telephone and Country, which swap places
  // at the end.
  EXPECT_THAT(Tags(kMyRecordElementsLoaded),
              ElementsAre("Name", "FirstName", "LastName", "Company", "Address", "City", "State",
                          "Zip", "Telephone", "Country"));
  // Element 2, LastName, fills the last-name part of a slot, and loaded element 8, Telephone,
  // fills the phone box.
  EXPECT_EQ(kMyRecordElements[2].name_part, &SlotTables::mstrSlotLastName);
  EXPECT_EQ(kMyRecordElementsLoaded[8].box, ContactBox::kPhone);
}

}  // namespace
}  // namespace pellumar
