#pragma once
// The table of system colours (GetSysColor). Tests may change entries and reset the table; the
// table belongs to the user-interface thread.

#include "platform/ui/draw/color.h"

namespace platform::ui::draw {

// Indices of the system colours, as the original numbers them.
enum SystemColorIndex : int {
  COLOR_SCROLLBAR = 0,
  COLOR_BACKGROUND = 1,
  COLOR_ACTIVECAPTION = 2,
  COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4,
  COLOR_WINDOW = 5,
  COLOR_WINDOWFRAME = 6,
  COLOR_MENUTEXT = 7,
  COLOR_WINDOWTEXT = 8,
  COLOR_CAPTIONTEXT = 9,
  COLOR_ACTIVEBORDER = 10,
  COLOR_INACTIVEBORDER = 11,
  COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17,
  COLOR_BTNTEXT = 18,
  COLOR_INACTIVECAPTIONTEXT = 19,
  COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21,
  COLOR_3DLIGHT = 22,
  COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24,
  kSystemColorCount = 25,
};

// The colour of a system colour index; 0 (black) for an index outside the table.
Color GetSysColor(int index);

// Changes one entry; an index outside the table is ignored.
void SetSysColor(int index, Color color);

// Puts back the classic defaults (button face 0xC0C0C0, window 0xFFFFFF, ...).
void ResetSysColors();

// Control properties may hold a system colour as &H80000000 + index (vbButtonFace = &H8000000F);
// this answers the colour to draw with. Any other value comes back with its high byte cleared.
Color ResolveColor(std::uint32_t ole_color);

}  // namespace platform::ui::draw
