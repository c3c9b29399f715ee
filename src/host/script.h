#pragma once
// The host's command language: one command per line, "#" starts a comment line. Words are
// separated by blanks; a text in double quotes keeps its blanks.
//
// Each command runs once its line has come and the event loop has nothing left to do, on the
// window that is active then: the modal one (About, Feedback, a message box) while one is open,
// else the control's. With nothing to do the host waits for the next line; time moves only by
// `advance` and `settle`.
//
//   goto C000003              go to the contact with that record identifier (as the user)
//   next / previous           the user's next or previous contact
//   edit City = Toronto       the user writes a field (by name or number) of the current contact
//   view Groups               the user switches to another view
//   click cmdVerify           click a control; "OpAddress(1)" names an element of a control
//                               array; two clicks are two clicks
//   dblclick List1            double-click a control
//   hover cmdVerify           rest the mouse on a control (its tool-tip shows after 500 ms)
//   wheel rtbStatus(2) -3     turn the mouse wheel over a control (negative: towards the user)
//   type txtZip "90210"       give a box the focus and type into it
//   key "%S" / key {Tab}      press keys, in the notation of SendKeys ("{Enter}", "+{Tab}",
//                               "%{Down}": Shift +, Ctrl ^, Alt %), on the focused control
//   select List1 14           choose an item of a list or combo box by position from 0, or
//   select ComboX "User10"      by its text
//   tab SSTab3 "Advanced"     show a page of a tab control by clicking its tab (position or
//                               caption)
//   print txtCF_City          write "NAME: VALUE", the control's text, value or state, to the
//   print                       standard output; alone, the active window's caption
//   advance 1500              let that many milliseconds pass, running the timers as they fall due
//   wait 200                  let that many milliseconds of real time pass, the control's clock
//                               standing still, so that answers from outside can arrive
//   settle 10000              let real time pass until the control has no work under way, its
//                               clock following and its timers running as they fall due; ends
//                               when a modal window waits for the user, fails when that takes
//                               longer than that many milliseconds
//   idle                      nothing more: every command waits until the loop is idle
//   snapshot panel.png        save the active window as a PNG file
//   close                     close ACT!
//
// A script that ends (or fails) while a modal window is open closes it, and the host says so.
// Texts are UTF-8 in the script and ANSI in the commands.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/act/fields.h"

namespace pellumar::host {

struct Command {
  enum class Kind {
    kGoTo,
    kNext,
    kPrevious,
    kEdit,
    kView,
    kClick,
    kDoubleClick,
    kHover,
    kWheel,
    kType,
    kKey,
    kSelect,
    kTab,
    kPrint,
    kAdvance,
    kWait,
    kSettle,
    kIdle,
    kSnapshot,
    kClose
  };
  Kind kind;
  int line = 0;
  std::string name{};  // record id, view name, control name or snapshot path
  int index = -1;      // element of a control array, or -1
  // The field's value, the text typed, the keys, or the item or page chosen by its text.
  std::string text{};
  // The item or page chosen by position (-1: by its text), or the wheel's notches.
  int number = -1;
  platform::act::FieldNumber field = 0;
  std::int64_t milliseconds = 0;
};

// A script line that cannot be understood; what() names the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest script line, in bytes before its line end.
inline constexpr std::size_t kMaxScriptLineBytes = 4096;

// A script read a line at a time, as its lines come: from a file, a pipe, a device or standard
// input. It holds one line at most, whatever the length of the stream.
class ScriptReader {
 public:
  // Reads standard input when `path` is empty or "-", else the file, pipe or device at `path`;
  // raises std::runtime_error naming the script when it cannot be read.
  explicit ScriptReader(const std::string& path);
  ~ScriptReader();
  ScriptReader(const ScriptReader&) = delete;
  ScriptReader& operator=(const ScriptReader&) = delete;

  // What the script is read from: poll it to learn when Read will not wait.
  int Descriptor() const { return fd_; }

  // The next command among the lines read so far, past comment and blank lines; nullopt when no
  // whole line is left, so that Read must come first (unless AtEnd()). Raises ScriptError naming
  // the line that is not a command, or that is longer than kMaxScriptLineBytes.
  std::optional<Command> Take();
  // Reads what the stream has now, waiting until it has something or ends; only once Take has
  // answered nullopt. Raises std::runtime_error naming the script when it cannot be read.
  void Read();
  // The stream has ended and each of its lines was taken.
  bool AtEnd() const { return ended_ && start_ == end_; }

 private:
  std::string name_;
  int fd_;
  // The line being read and its line end; the lines taken before it are gone.
  std::array<char, kMaxScriptLineBytes + 1> buffer_;
  std::size_t start_ = 0;  // where the first line not taken starts
  std::size_t end_ = 0;    // where what was read ends
  int line_ = 0;           // the number of the line taken last
  bool ended_ = false;
};

}  // namespace pellumar::host
