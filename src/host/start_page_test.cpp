/*
 * Checks FindControlClassId against a table of hand-written pages and against the start page the
 * build ships, and expects each to give either kId or no id.
 */
#include "host/start_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace pellumar::host {
namespace {

constexpr auto kId = platform::com::MakeGuid("{8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53}");

// The rows cover these rules. Tag and attribute names must match whole and in any case. The value
// may be quoted either way or bare, and braces are allowed. Only a clsid: value counts. A
// truncated id, or a classid outside an object tag, gives nothing.
TEST(StartPageTest, FindsTheClassIdOfTheObjectTag) {
  const struct {
    const char* html;
    std::optional<platform::com::Guid> expected;
  } cases[] = {
      {R"(<object classid="clsid:8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53"></object>)", kId},
      {"<OBJECT\n  ID=P1\n  CLASSID = 'CLSID:8a4c2e71-5b3d-4f96-a1e8-2c7d0b9f4e53' >", kId},
      {"<object classid=clsid:{8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53} width=10>", kId},
      {"<object data=\"x.swf\"></object>"
       "<object id=a classid=\"clsid:8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53\">",
       kId},
      {R"(<object dataclassid="clsid:8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53">)", std::nullopt},
      {R"(<objective classid="clsid:8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53">)", std::nullopt},
      {R"(<object classid="java:Applet.class">)", std::nullopt},
      {R"(<object classid="clsid:8A4C2E71-5B3D">)", std::nullopt},
      {R"(<p>classid="clsid:8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53"</p>)", std::nullopt},
      {"<object classid=\"clsid:8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53", kId},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FindControlClassId(c.html), c.expected) << c.html;
}

// Reads the whole file named by START_PAGE into one string before the search.
TEST(StartPageTest, TheShippedStartPageHostsPellumarLibPellumar) {
  std::ifstream page(START_PAGE);
  std::stringstream html;
  html << page.rdbuf();
  EXPECT_EQ(FindControlClassId(html.str()), kId);
}

}  // namespace
}  // namespace pellumar::host
