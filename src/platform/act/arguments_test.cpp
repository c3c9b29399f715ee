/*
 * Checks the argument converters: which variant types each one accepts, what it makes of them, and
 * which error number a refused value or a wrong count raises.
 */
#include "platform/act/arguments.h"

#include <gtest/gtest.h>

#include "platform/act/errors.h"
#include "support/runtime_errors.h"

namespace platform::act {
namespace {

using com::Variant;

using testing_support::ErrorOf;

TEST(ArgumentsTest, TextsAndFlags) {
  EXPECT_EQ(TextArgument(std::string("A_|")), "A_|");
  EXPECT_EQ(TextArgument(Variant{}), "");
  EXPECT_EQ(TextArgument(std::int32_t{42}), "42");
  // A Double is refused even though it is a number, because only Integer and Long are turned into
  // text.
  EXPECT_EQ(ErrorOf([] { TextArgument(1.5); }), platform::text::kTypeMismatch);
  EXPECT_TRUE(BoolArgument(true));
  EXPECT_TRUE(BoolArgument(std::int16_t{-1}));
  EXPECT_FALSE(BoolArgument(std::int32_t{0}));
  EXPECT_EQ(ErrorOf([] { BoolArgument(std::string("True")); }), platform::text::kTypeMismatch);
  EXPECT_EQ(ErrorOf([] { ExpectArguments({}, 1); }), kWrongArgumentCount);
  EXPECT_EQ(ErrorOf([] { RaiseUnknownOperation(9); }), kUnknownOperation);
}

}  // namespace
}  // namespace platform::act
