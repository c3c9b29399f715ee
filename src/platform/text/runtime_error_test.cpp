/*
 * Checks that an error keeps both its number and its description, and that unknown numbers get the
 * generic description.
 */
#include "platform/text/runtime_error.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(RuntimeError, CarriesNumberAndDescription) {
  const RuntimeError standard(kOverflow);
  EXPECT_EQ(standard.Number(), 6);
  EXPECT_EQ(standard.Description(), "Overflow");

  // A description given by the caller replaces the standard one, and what() returns it too.
  const RuntimeError own(kObjectError, "Incorrect size descriptor in security");
  EXPECT_EQ(own.Number(), -2147221504);
  EXPECT_EQ(own.Description(), "Incorrect size descriptor in security");
  EXPECT_STREQ(own.what(), "Incorrect size descriptor in security");
}

TEST(RuntimeError, UnknownNumbersGetTheGenericDescription) {
  EXPECT_EQ(DescriptionOf(9), "Subscript out of range");
  EXPECT_EQ(DescriptionOf(12345), "Application-defined or object-defined error");
}

}  // namespace
}  // namespace platform::text
