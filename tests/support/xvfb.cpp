/*
 * Starts a private Xvfb that picks a free display and reports its number over a pipe, and gives
 * tests an Xlib connection for finding windows, reading pixels and editing the keyboard map, with
 * xdotool and xclip run as child programs on the same display. Each XClient's connection sits in a
 * mutex-guarded set so that one error handler, installed once per process, swallows BadWindow only
 * for those connections.
 */
#include "support/xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/files/files.h"
#include "support/run_program.h"

extern char** environ;

namespace testing_support {
namespace {

namespace draw = platform::ui::draw;

// How long Xvfb may take to tell its display.
constexpr int kStartMilliseconds = 30000;

// The handler in place before the first XClient; it receives every error not swallowed here.
XErrorHandler g_next_error_handler = nullptr;
std::mutex g_clients_mutex;
std::set<Display*> g_clients;  // the test clients' connections

// Another client's window may be destroyed while a test client walks the window tree or reads
// it: such a request fails with BadWindow, which the walk takes as "no such window". Any other
// error, and every error of another connection, goes to the handler that was in place.
int IgnoreVanishedWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) {
    const std::lock_guard lock(g_clients_mutex);
    // Returning here keeps the error from the previous handler, by default Xlib's, which ends the
    // process.
    if (g_clients.contains(display)) return 0;
  }
  return g_next_error_handler != nullptr ? g_next_error_handler(display, error) : 0;
}

}  // namespace

Xvfb::Xvfb() {
  int fds[2];
  // On failure name_ stays empty and pid_ stays -1, so the destructor has nothing to stop.
  if (pipe(fds) != 0) {
    problem_ = std::string("no pipe for Xvfb: ") + std::strerror(errno);
    return;
  }
  // -displayfd has Xvfb choose a free display and write its number and a newline to this
  // descriptor, the pipe's write end, which the child inherits.
  const std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                        "1280x1024x24", "-nolisten",  "tcp",      nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child drops the read end; with the parent's copy of the write end closed below, an Xvfb
  // that dies gives end of file at once instead of a 30 s wait.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    pid_ = -1;
    close(fds[0]);
    problem_ = std::string("Xvfb cannot be started (") + std::strerror(rc) +
               "); scripts/setup.sh installs it";
    return;
  }
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  char c = 0;
  // Reads one byte per poll, each poll waiting up to 30 s, until a newline, end of file, an error
  // or a timeout; for example the bytes 9, 9 and a newline give the name ":99".
  while (poll(&wait, 1, kStartMilliseconds) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  close(fds[0]);
  // Xvfb may still be running here and pid_ is set, so the destructor still stops it.
  if (number.empty()) {
    problem_ = "Xvfb started but told no display";
    return;
  }
  name_ = ":" + number;
}

Xvfb::~Xvfb() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Retries when a signal interrupts the wait, so the server is reaped before the test goes on.
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

XClient::XClient(const std::string& display)
    : name_(display), display_(XOpenDisplay(display.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot connect to the display " + display);
  // XSetErrorHandler returns the handler it replaces; the once flag keeps a second XClient from
  // chaining the handler to itself.
  static std::once_flag installed;
  std::call_once(installed, [] { g_next_error_handler = XSetErrorHandler(IgnoreVanishedWindows); });
  const std::lock_guard lock(g_clients_mutex);
  g_clients.insert(display_);
}

XClient::~XClient() {
  {
    // Removed before XCloseDisplay, so the set never holds a closed connection's pointer, which a
    // later connection could be given again.
    const std::lock_guard lock(g_clients_mutex);
    g_clients.erase(display_);
  }
  XCloseDisplay(display_);
}

namespace {

// The first viewable window in the tree under `window` whose name `matches`.
template <typename Match>
unsigned long Search(Display* d, Window window, const Match& matches) {
  XWindowAttributes attributes;
  // A failed request for a vanished window, swallowed by the handler, returns 0 and the window is
  // not matched; its children are still walked.
  if (XGetWindowAttributes(d, window, &attributes) && attributes.map_state == IsViewable) {
    char* found = nullptr;
    if (XFetchName(d, window, &found) && found != nullptr) {
      const bool match = matches(std::string(found));
      XFree(found);
      if (match) return window;
    }
  }
  Window root;
  Window parent;
  Window* children = nullptr;
  unsigned int count = 0;
  // A window that vanished has no children to report, so its subtree counts as empty.
  if (!XQueryTree(d, window, &root, &parent, &children, &count)) return 0;
  unsigned long match = 0;
  // Depth first, siblings in the order XQueryTree gives, bottom of the stacking order first; the
  // loop stops at the first match.
  for (unsigned int i = 0; i < count && match == 0; ++i) match = Search(d, children[i], matches);
  if (children != nullptr) XFree(children);
  return match;
}

}  // namespace

unsigned long XClient::FindWindow(const std::string& name) const {
  XSync(display_, False);
  return Search(display_, DefaultRootWindow(display_),
                [&name](const std::string& found) { return found == name; });
}

unsigned long XClient::FindWindowNaming(const std::string& part) const {
  XSync(display_, False);
  return Search(display_, DefaultRootWindow(display_), [&part](const std::string& found) {
    return found.find(part) != std::string::npos;
  });
}

unsigned long XClient::FocusedWindow() const {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

std::string XClient::NameOf(unsigned long window) const {
  char* found = nullptr;
  if (!XFetchName(display_, window, &found) || found == nullptr) return {};
  std::string name = found;
  XFree(found);
  return name;
}

draw::Rect XClient::ScreenBounds(unsigned long window) const {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return {};
  int x = 0;
  int y = 0;
  Window child;
  // The attributes place the window relative to its parent, so its origin is translated into
  // root-window coordinates for the screen position.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return draw::Rect::FromXywh(x, y, attributes.width, attributes.height);
}

std::vector<std::uint8_t> XClient::Rgba(unsigned long window, const draw::Rect& area) const {
  XSync(display_, False);
  XImage* image =
      XGetImage(display_, window, area.left, area.top, static_cast<unsigned>(area.Width()),
                static_cast<unsigned>(area.Height()), AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("the window's pixels cannot be read");
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(area.Width() * area.Height() * 4));
  for (int y = 0; y < area.Height(); ++y) {
    for (int x = 0; x < area.Width(); ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // The fixed shifts suit channel masks of 0xFF0000, 0xFF00 and 0xFF: pixel 0x8CAEE7 then
      // gives 0x8C, 0xAE, 0xE7 and 255.
      rgba.push_back(static_cast<std::uint8_t>((pixel & image->red_mask) >> 16));
      rgba.push_back(static_cast<std::uint8_t>((pixel & image->green_mask) >> 8));
      rgba.push_back(static_cast<std::uint8_t>(pixel & image->blue_mask));
      rgba.push_back(255);
    }
  }
  XDestroyImage(image);
  return rgba;
}

bool XClient::UsesInstalledColormap(unsigned long window) const {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display_, window, &attributes) == 0) {
    throw std::runtime_error("the window's attributes cannot be read");
  }
  return attributes.map_installed == True;
}

std::vector<draw::Rect> XClient::Shape(unsigned long window) const {
  int count = 0;
  int ordering = 0;
  XRectangle* rectangles = XShapeGetRectangles(display_, window, ShapeBounding, &count, &ordering);
  std::vector<draw::Rect> shape;
  for (int i = 0; i < count; ++i) {
    shape.push_back(draw::Rect::FromXywh(rectangles[i].x, rectangles[i].y, rectangles[i].width,
                                         rectangles[i].height));
  }
  if (rectangles != nullptr) XFree(rectangles);
  return shape;
}

void XClient::Close(unsigned long window) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  // WM_PROTOCOLS carrying WM_DELETE_WINDOW is the ICCCM request to close; the program receiving it
  // decides what to do.
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // An empty event mask sends the message to the client that created the window.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

namespace {

// Runs an X client program on the display and waits for it. The tests' texts are UTF-8, and so
// is the program's locale, whatever the user's is.
ProgramResult RunOnDisplay(const std::string& display, const std::string& program,
                           const std::vector<std::string>& args) {
  // env sets DISPLAY and LC_ALL for the child alone and leaves the test's own environment as it
  // is; for ":99" and xclip it runs env DISPLAY=:99 LC_ALL=C.UTF-8 xclip followed by the
  // arguments.
  std::vector<std::string> command{"DISPLAY=" + display, "LC_ALL=C.UTF-8", program};
  command.insert(command.end(), args.begin(), args.end());
  return RunProgram("/usr/bin/env", command);
}

}  // namespace

void XClient::XDoTool(const std::vector<std::string>& args) const {
  const ProgramResult result = RunOnDisplay(name_, "xdotool", args);
  if (result.exit_code != 0) {
    throw std::runtime_error("xdotool failed (" + std::to_string(result.exit_code) +
                             "): " + result.err);
  }
}

void XClient::BindKeys(std::u32string_view characters) const {
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display_, &first, &last);
  int per_key = 0;
  // A flat array: per_key symbols for each keycode from first to last, freed with XFree.
  KeySym* map =
      XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &per_key);
  const auto symbols_of = [&](int key) {
    const KeySym* symbols = map + static_cast<std::ptrdiff_t>(key - first) * per_key;
    return std::vector<KeySym>(symbols, symbols + per_key);
  };
  std::vector<int> free_keys;
  std::vector<KeySym> bound;
  for (int key = first; key <= last; ++key) {
    const std::vector<KeySym> symbols = symbols_of(key);
    // A keycode whose every slot is NoSymbol is free to take a new character.
    if (std::all_of(symbols.begin(), symbols.end(), [](KeySym s) { return s == NoSymbol; })) {
      free_keys.push_back(key);
    }
    // Every symbol of every key, so a character already reachable in any slot is left as it is.
    bound.insert(bound.end(), symbols.begin(), symbols.end());
  }
  XFree(map);
  for (const char32_t character : characters) {
    // Latin-1 characters are their own key symbols, the others Unicode's (0x01000000 + code).
    const KeySym wanted = character < 0x100 ? character : 0x01000000 + character;
    if (std::find(bound.begin(), bound.end(), wanted) != bound.end()) continue;
    if (free_keys.empty()) throw std::runtime_error("the keyboard map has no key left to bind");
    // The symbol fills both the plain and the shifted slot of one keycode, the highest free one,
    // so Shift makes no difference.
    KeySym symbols[] = {wanted, wanted};
    XChangeKeyboardMapping(display_, free_keys.back(), 2, symbols, 1);
    free_keys.pop_back();
    bound.push_back(wanted);
  }
  XSync(display_, False);
}

std::optional<std::string> XClient::ReadSelection(const std::string& selection,
                                                  const std::string& target) const {
  const ProgramResult result =
      RunOnDisplay(name_, "xclip", {"-o", "-selection", selection, "-target", target});
  if (result.exit_code != 0) return std::nullopt;
  return result.out;
}

void XClient::OwnSelection(const std::string& selection, const std::string& text) const {
  // The text reaches xclip through a file in the client's folder, which each call overwrites.
  const std::string file = folder_ / "selection";
  platform::files::WriteWholeFile(file, text);
  std::string atom_name = selection;
  std::transform(atom_name.begin(), atom_name.end(), atom_name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const Atom atom = XInternAtom(display_, atom_name.c_str(), False);
  const Window before = XGetSelectionOwner(display_, atom);
  // xclip goes on serving the selection in the background, where it takes it a moment later.
  const ProgramResult result = RunOnDisplay(name_, "xclip", {"-i", "-selection", selection, file});
  if (result.exit_code != 0) throw std::runtime_error("xclip failed: " + result.err);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Polls every 10 ms for up to 20 s until the owner differs from the one seen before xclip ran.
  while (XGetSelectionOwner(display_, atom) == before) {
    if (std::chrono::steady_clock::now() > give_up) {
      throw std::runtime_error("xclip did not take the selection " + selection);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace testing_support
