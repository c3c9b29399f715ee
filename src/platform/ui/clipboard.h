#pragma once
// The clipboard: the text the user cuts or copies to paste elsewhere (kClipboard), and the text
// selected last, which X users paste with the middle mouse button (kPrimary). Texts are UTF-8.
// The event loop holds the process's clipboard: kept in memory, or the X display's selections
// while a window presenter shows the forms.

#include <functional>
#include <optional>
#include <string>

namespace platform::ui {

class Clipboard {
 public:
  enum class Selection { kClipboard, kPrimary };
  // Takes the selection's text; nullopt when there is none or it cannot be had.
  using Receiver = std::function<void(std::optional<std::string> utf8)>;

  virtual ~Clipboard() = default;
  // Makes the text the selection's content.
  virtual void SetText(Selection selection, std::string utf8) = 0;
  // Asks for the selection's text, which `receive` takes on the loop's thread: at once when it
  // is at hand, else once its owner has answered (or failed to in time).
  virtual void GetText(Selection selection, Receiver receive) = 0;
};

// The clipboard of a process without a display: both selections kept in memory.
class MemoryClipboard final : public Clipboard {
 public:
  void SetText(Selection selection, std::string utf8) override;
  void GetText(Selection selection, Receiver receive) override;

 private:
  std::optional<std::string> clipboard_;
  std::optional<std::string> primary_;
};

}  // namespace platform::ui
