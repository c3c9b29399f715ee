/*
 * Holds the system colour table as a function-local static, copied from the classic defaults on
 * first use. GetSysColor reads it, SetSysColor changes one entry at a time, and ResetSysColors
 * copies the defaults back. ResolveColor turns a value whose high byte is the system flag into the
 * table entry for its low 16 bits, and keeps only the low 24 bits of any other value.
 */
#include "platform/ui/draw/system_colors.h"

#include <array>

namespace platform::ui::draw {
namespace {

using ColorTable = std::array<Color, kSystemColorCount>;

// Entries are in SystemColorIndex order, since GetSysColor indexes this array by that number.
constexpr ColorTable kClassicColors = {
    Rgb(192, 192, 192),  // COLOR_SCROLLBAR
    Rgb(0, 128, 128),    // COLOR_BACKGROUND
    Rgb(0, 0, 128),      // COLOR_ACTIVECAPTION
    Rgb(128, 128, 128),  // COLOR_INACTIVECAPTION
    Rgb(192, 192, 192),  // COLOR_MENU
    Rgb(255, 255, 255),  // COLOR_WINDOW
    Rgb(0, 0, 0),        // COLOR_WINDOWFRAME
    Rgb(0, 0, 0),        // COLOR_MENUTEXT
    Rgb(0, 0, 0),        // COLOR_WINDOWTEXT
    Rgb(255, 255, 255),  // COLOR_CAPTIONTEXT
    Rgb(192, 192, 192),  // COLOR_ACTIVEBORDER
    Rgb(192, 192, 192),  // COLOR_INACTIVEBORDER
    Rgb(128, 128, 128),  // COLOR_APPWORKSPACE
    Rgb(0, 0, 128),      // COLOR_HIGHLIGHT
    Rgb(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    Rgb(192, 192, 192),  // COLOR_BTNFACE
    Rgb(128, 128, 128),  // COLOR_BTNSHADOW
    Rgb(128, 128, 128),  // COLOR_GRAYTEXT
    Rgb(0, 0, 0),        // COLOR_BTNTEXT
    Rgb(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    Rgb(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    Rgb(0, 0, 0),        // COLOR_3DDKSHADOW
    Rgb(223, 223, 223),  // COLOR_3DLIGHT
    Rgb(0, 0, 0),        // COLOR_INFOTEXT
    Rgb(255, 255, 225),  // COLOR_INFOBK
};

ColorTable& Table() {
  // Built from the defaults on the first call and shared by every caller after that.
  static ColorTable table = kClassicColors;
  return table;
}

bool InTable(int index) { return index >= 0 && index < kSystemColorCount; }

}  // namespace

Color GetSysColor(int index) { return InTable(index) ? Table()[index] : kBlack; }

void SetSysColor(int index, Color color) {
  // Only the low 24 bits are stored, so a value carrying the system flag is kept as a plain colour
  // and is not resolved again.
  if (InTable(index)) Table()[index] = color & 0xFFFFFF;
}

void ResetSysColors() { Table() = kClassicColors; }

Color ResolveColor(std::uint32_t ole_color) {
  constexpr std::uint32_t kSystemFlag = 0x80000000;
  // Only a high byte of exactly 0x80 counts as the flag, and bits 16..23 are ignored. 0x8000000F
  // gives index 15; an index past 24 comes back black from GetSysColor.
  if ((ole_color & 0xFF000000) == kSystemFlag) {
    return GetSysColor(static_cast<int>(ole_color & 0xFFFF));
  }
  return ole_color & 0xFFFFFF;
}

}  // namespace platform::ui::draw
