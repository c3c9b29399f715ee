#pragma once
// The host's command language: one command per line, "#" starts a comment line. Words are
// separated by blanks; a text in double quotes keeps its blanks.
//
//   goto C000003              go to the contact with that record identifier (as the user)
//   next / previous           the user's next or previous contact
//   edit City = Toronto       the user writes a field (by name or number) of the current contact
//   view Groups               the user switches to another view
//   click cmdVerify           click a control of the hosted control; "OpAddress(1)" names an
//   type txtZip "90210"         element of a control array; type gives a box the focus and types
//   advance 1500              let that many milliseconds pass, running the timers as they fall due
//   wait 200                  let that many milliseconds of real time pass, the control's clock
//                               standing still, so that answers from outside can arrive
//   settle 10000              let real time pass until the control has no work under way, its
//                               clock following and its timers running as they fall due; fails
//                               when that takes longer than that many milliseconds
//   idle                      run the work and input waiting in the event loop
//   snapshot panel.png        save the hosted control's form as a PNG file
//   close                     close ACT!
//
// Texts are UTF-8 in the script and ANSI in the commands.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/act/fields.h"

namespace pellumar::host {

struct Command {
  enum class Kind { kGoTo, kNext, kPrevious, kEdit, kView, kClick, kType, kAdvance, kWait,
                    kSettle, kIdle, kSnapshot, kClose };
  Kind kind;
  int line = 0;
  std::string name{};      // record id, view name, control name or snapshot path
  int index = -1;          // element of a control array, or -1
  std::string text{};      // the field's value or the text typed
  platform::act::FieldNumber field = 0;
  std::int64_t milliseconds = 0;
};

// A script line that cannot be understood; what() names the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises ScriptError at the first line that is not a command.
std::vector<Command> ParseScript(std::string_view utf8_text);

}  // namespace pellumar::host
