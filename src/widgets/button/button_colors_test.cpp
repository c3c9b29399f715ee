/*
 * Checks ShiftColor's per-channel arithmetic, including the clamp at both ends, truncation in
 * scaled mode and the extreme 32-bit amounts. It also checks the six colours that ButtonColorsFor
 * gives for each scheme. Blue is the highest of the three bytes, as in 0xBBGGRR.
 */
#include "widgets/button/button_colors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/ui/draw/system_colors.h"

namespace pellumar {
namespace {

namespace draw = platform::ui::draw;

TEST(ShiftColorTest, MovesEachChannelAndScalesOnlyBlue) {
  struct Case {
    Color colour;
    std::int32_t amount;
    bool scaled;
    Color expected;
  };
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  for (const Case c : {
           // Here red is 0xD4 + 48 = 260 and green is 0xD0 + 48 = 256, so both clamp to 0xFF.
           Case{0xC8D0D4, 48, true, 0xFAFFFF},   // blue 200 + 200 * 48 / 192 = 250
           Case{0x808080, -30, true, 0x6C6262},  // blue 128 - 3840 / 192 = 108
           Case{0x808080, -30, false, 0x626262},
           Case{0x808080, -31, true, 0x6C6161},  // -3968 / 192 truncates to -20
           Case{0x000000, -5, false, 0x000000}, Case{0xFFFFFF, 5, true, 0xFFFFFF},
           Case{0x102030, 0, false, 0x102030}, Case{0x102030, kMax, true, 0xFFFFFF},
           Case{0x102030, kMin, false, 0x000000},
           Case{0xFF102030, 1, false, 0x112131},  // bits above the blue byte are dropped
       }) {
    EXPECT_EQ(ShiftColor(c.colour, c.amount, c.scaled), c.expected)
        << std::hex << c.colour << " by " << std::dec << c.amount << (c.scaled ? " scaled" : "");
  }
}

class ButtonColorsTest : public ::testing::Test {
 protected:
  // The test below overrides system colours, so they are restored here to keep other tests
  // unaffected.
  ~ButtonColorsTest() override { draw::ResetSysColors(); }
};

TEST_F(ButtonColorsTest, SchemeTwoDerivesFromBackAndForeColours) {
  // With back colour 0xC8D0D4 and a shift of -64, blue is 200 - 64 = 136 (0x88), green is 208 - 64
  // = 144 (0x90) and red is 212 - 64 = 148 (0x94).
  EXPECT_EQ(ButtonColorsFor(kCustomColors, 0xC8D0D4, 0x0000FF),
            (ButtonColors{0xC8D0D4, 0xE7EFF3, 0xF7FFFF, 0x889094, 0x081014, 0x0000FF}));
}

TEST_F(ButtonColorsTest, SchemeThreeIsFixedGreysAndAnyOtherReadsTheSystemNow) {
  const ButtonColors greys{0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0x000000, 0x000000};
  EXPECT_EQ(ButtonColorsFor(kFixedGreys, 0x123456, 0x654321), greys);

  draw::SetSysColor(draw::COLOR_BTNFACE, 0x010101);
  draw::SetSysColor(draw::COLOR_3DLIGHT, 0x020202);
  draw::SetSysColor(draw::COLOR_BTNHIGHLIGHT, 0x030303);
  draw::SetSysColor(draw::COLOR_BTNSHADOW, 0x040404);
  draw::SetSysColor(draw::COLOR_3DDKSHADOW, 0x050505);
  draw::SetSysColor(draw::COLOR_BTNTEXT, 0x060606);
  const ButtonColors system{0x010101, 0x020202, 0x030303, 0x040404, 0x050505, 0x060606};
  // Scheme 1 is kSystemColors; 0, 4 and -1 lie outside the enum and must fall through to the same
  // system colours.
  for (const std::int32_t scheme : {1, 0, 4, -1}) {
    EXPECT_EQ(ButtonColorsFor(ColorScheme{scheme}, 0x123456, 0x654321), system)
        << "scheme " << scheme;
  }
}

}  // namespace
}  // namespace pellumar
