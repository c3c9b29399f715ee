#pragma once
// Test helper: a virtual X server (Xvfb) of the test's own on a free display, stopped when the
// helper goes, and a client of it for what a test does at the display: finding windows, reading
// their pixels, giving synthetic mouse and key input through xdotool, and reading and owning the
// selections through xclip.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/draw/rect.h"
#include "support/temp_dir.h"

typedef struct _XDisplay Display;

namespace testing_support {

class Xvfb {
 public:
  // Starts Xvfb on a free display (1280 x 1024, 24-bit colour). When it cannot start, Name()
  // is empty and Problem() says why.
  Xvfb();
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // The display's name, ":N"; empty when no server runs.
  const std::string& Name() const { return name_; }
  const std::string& Problem() const { return problem_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string problem_;
};

// A test's own connection to a display.
class XClient {
 public:
  // Connects to `display`; raises std::runtime_error when it cannot.
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // The first viewable window whose name (WM_NAME) is `name`, searched through the whole tree;
  // 0 when there is none.
  unsigned long FindWindow(const std::string& name) const;
  // The first viewable window whose name holds `part`; 0 when there is none.
  unsigned long FindWindowNaming(const std::string& part) const;
  // The window that has the input focus (0 for none, 1 for the pointer's window).
  unsigned long FocusedWindow() const;
  // The window's name, its place on the screen and its size.
  std::string NameOf(unsigned long window) const;
  platform::ui::draw::Rect ScreenBounds(unsigned long window) const;
  // The window's pixels inside `area` (window pixels), row by row, red, green, blue and 255.
  std::vector<std::uint8_t> Rgba(unsigned long window, const platform::ui::draw::Rect& area) const;
  // Whether the window's colormap is installed on the screen, so that the screen and the tools
  // that read it (xwd, import) show the window's pixels in their colours.
  bool UsesInstalledColormap(unsigned long window) const;
  // The rectangles of the window's bounding shape, or just its whole size without one.
  std::vector<platform::ui::draw::Rect> Shape(unsigned long window) const;
  // Asks the window to close, as a window manager's close box does.
  void Close(unsigned long window) const;

  // Runs xdotool with the arguments on the display and waits for it; raises
  // std::runtime_error when it fails.
  void XDoTool(const std::vector<std::string>& args) const;
  // Gives each of the characters a key of its own in the keyboard map, as a keyboard layout
  // does, so that xdotool types them without changing the map while it types.
  void BindKeys(std::u32string_view characters) const;

  // The text of a selection ("clipboard" or "primary") as xclip reads it in `target`; nullopt
  // when xclip gets none.
  std::optional<std::string> ReadSelection(const std::string& selection,
                                           const std::string& target = "UTF8_STRING") const;
  // Has xclip own the selection with the text (UTF-8), serving it until another client takes
  // the selection or the display ends.
  void OwnSelection(const std::string& selection, const std::string& text) const;

 private:
  std::string name_;
  Display* display_;
  TempDir folder_;
};

}  // namespace testing_support
