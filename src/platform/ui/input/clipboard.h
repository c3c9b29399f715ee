#pragma once
// The clipboard: the text the user cuts or copies to paste elsewhere (kClipboard), and the text
// selected last, which X users paste with the middle mouse button (kPrimary). Texts are UTF-8.
// The event loop holds the process's clipboard: kept in memory, or the X display's selections
// while a window presenter shows the forms.

#include <optional>
#include <string>

namespace platform::ui {

class Clipboard {
 public:
  enum class Selection { kClipboard, kPrimary };

  virtual ~Clipboard() = default;
  // Makes the text the selection's content.
  virtual void SetText(Selection selection, std::string utf8) = 0;
  // The selection's text; nullopt when there is none or it cannot be had. Another program's
  // text is waited for, a few seconds at most, as the platform's clipboard waits for the
  // program that renders it.
  virtual std::optional<std::string> Text(Selection selection) = 0;
};

// The clipboard of a process without a display: both selections kept in memory.
class MemoryClipboard final : public Clipboard {
 public:
  void SetText(Selection selection, std::string utf8) override;
  std::optional<std::string> Text(Selection selection) override;

 private:
  std::optional<std::string> clipboard_;
  std::optional<std::string> primary_;
};

}  // namespace platform::ui
