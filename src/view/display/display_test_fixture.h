#pragma once
// Test double: the control's display on a panel of its own over a state of its own, without the
// rest of the control (ACT!, runs, the service client). What the display tells the rest of the
// control goes nowhere here; the display's tests do not reach it. PaneLines reads what a
// rich-text pane shows.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/form/event_loop.h"
#include "view/display/control_display.h"
#include "view/display/display_events.h"
#include "view/state/control_state.h"

namespace pellumar {

class TestDisplay final : private DisplayEvents {
 public:
  explicit TestDisplay(platform::ui::EventLoop& loop) : display(state, loop, *this) {}

  ControlState state;
  ControlDisplay display;

 private:
  void WriteBackWanted() override {}
  void ResultShown() override {}
  void ResultFailed(std::string_view) override {}
};

// What `pane` shows, one entry per non-empty line, each stretch of one look led by that look:
// "[#RRGGBB]" for its colour (the markup's notation), "[#RRGGBB b]" when bold, "[]" in the
// automatic colour. "Zip=" in dark green, then "02134" in blue: "[#003300]Zip=[#3333CC]02134".
inline std::vector<std::string> PaneLines(const platform::ui::RichTextBox& pane) {
  const std::string& text = pane.Text();
  std::vector<std::string> lines(1);
  for (const platform::ui::rtf::Run& run : pane.Runs()) {
    std::string look = "[";
    if (run.format.color) {
      const platform::ui::draw::Color bgr = *run.format.color;
      char rgb[8];
      std::snprintf(rgb, sizeof rgb, "#%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF,
                    (bgr >> 16) & 0xFF);
      look += rgb;
    }
    if (run.format.bold) look += run.format.color ? " b" : "b";
    look += "]";
    bool led = false;
    for (std::size_t i = run.start; i < run.start + run.length; ++i) {
      if (text[i] == '\r') continue;
      if (text[i] == '\n') {
        lines.emplace_back();
        led = false;
        continue;
      }
      if (!led) lines.back() += look;
      led = true;
      lines.back() += text[i];
    }
  }
  std::erase_if(lines, [](const std::string& line) { return line.empty(); });
  return lines;
}

}  // namespace pellumar
