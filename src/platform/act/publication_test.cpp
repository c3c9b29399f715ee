#include "platform/act/publication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/act/fixtures/contact_fixture.h"
#include "platform/text/runtime_error.h"
#include "support/temp_dir.h"

namespace platform::act {
namespace {

using ::testing::HasSubstr;

TEST(PublicationTest, ApplicationObjectIsCreatableOnlyWhileActRuns) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv registry("PELLUMAR_REGISTRY", dir / "registry.db");
  const auto create = [] { return com::CreateObject("ACTOLE.APPOBJECT"); };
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
    EXPECT_EQ(com::CreateObject("actole.appobject")->Invoke(4, {}), com::Variant(true));
  }
  EXPECT_THAT(refusal(), HasSubstr("ACTOLE.APPOBJECT"));
}

}  // namespace
}  // namespace platform::act
