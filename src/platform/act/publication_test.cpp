/*
 * Checks that ACT!'s application object can be created only while its publication lives, and that
 * creation ignores the ProgID's letter case.
 */
#include "platform/act/publication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/act/fixtures/contact_fixture.h"
#include "platform/registry/registry.h"
#include "platform/text/runtime_error.h"

namespace platform::act {
namespace {

using ::testing::HasSubstr;

TEST(PublicationTest, ApplicationObjectIsCreatableOnlyWhileActRuns) {
  // With no class registered, only the publication can make creation succeed.
  registry::Registry empty{registry::Registry::InMemory{}};  // no class registered
  const auto create = [&] { return com::CreateObject(empty, "ACTOLE.APPOBJECT"); };
  // Returns the refusal's description after checking its number; a creation that succeeds counts
  // as a test failure.
  const auto refusal = [&] {
    try {
      create();
    } catch (const platform::text::RuntimeError& error) {
      EXPECT_EQ(error.Number(), com::kCantCreateObject);
      return error.Description();
    }
    ADD_FAILURE() << "created without a running ACT!";
    return std::string();
  };
  EXPECT_THAT(refusal(), HasSubstr("ACTOLE.APPOBJECT"));
  {
    const auto published = PublishApplication(fixtures::ContactFixture().Named("Live").Start());
    EXPECT_EQ(create()->Invoke(8, {}), com::Variant(std::string("Live")));
    // The lowercase ProgID reaches the same published class.
    EXPECT_EQ(com::CreateObject(empty, "actole.appobject")->Invoke(4, {}), com::Variant(true));
  }
  EXPECT_THAT(refusal(), HasSubstr("ACTOLE.APPOBJECT"));
}

}  // namespace
}  // namespace platform::act
