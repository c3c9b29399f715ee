/*
 * Lets a script act on the active window as a user would. A command finds a control by name and
 * index on the loop's active form, and checks that it is shown and enabled. It then picks a pixel
 * where that control is really on top and posts mouse or key messages to the form there. A
 * missing, hidden, disabled or covered control throws std::runtime_error naming it, and Describe
 * reads values back as UTF-8 with line feeds only.
 */
#include "platform/ui/automation/window_user.h"

#include <sstream>
#include <stdexcept>

#include "platform/text/ansi.h"
#include "platform/text/coding.h"
#include "platform/text/strings.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/controls/web_browser.h"
#include "platform/ui/dialogs/message_box_form.h"

namespace platform::ui {
namespace {

using Kind = InputMessage::Kind;

// Converts an ANSI text to UTF-8 and wraps it in double quotes, for error and description
// messages.
std::string Quoted(std::string_view ansi) { return "\"" + text::AnsiToUtf8(ansi) + "\""; }

// The text, value or state of a control, as print shows it (ANSI).
// The value of a control other than a text box, in the ANSI code page.
std::string AnsiValueOf(const Control& control) {
  // The first matching kind wins, checked in this order; a control of none of these kinds gives an
  // empty string.
  if (const auto* c = dynamic_cast<const RichTextBox*>(&control)) return c->Text();
  if (const auto* c = dynamic_cast<const Label*>(&control)) return c->Caption();
  if (const auto* c = dynamic_cast<const Frame*>(&control)) return c->Caption();
  if (const auto* c = dynamic_cast<const CommandButton*>(&control)) return c->Caption();
  // A check box's numeric Value is shown as its decimal digits.
  if (const auto* c = dynamic_cast<const CheckBox*>(&control)) return std::to_string(c->Value());
  if (const auto* c = dynamic_cast<const OptionButton*>(&control)) {
    return c->Value() ? "True" : "False";
  }
  if (const auto* c = dynamic_cast<const ComboBox*>(&control)) return c->Text();
  if (const auto* c = dynamic_cast<const ListBox*>(&control)) {
    // A negative ListIndex, meaning no row is selected, gives an empty value.
    return c->ListIndex() < 0 ? std::string() : c->List(c->ListIndex());
  }
  if (const auto* c = dynamic_cast<const TabControl*>(&control)) return c->TabCaption(c->Tab());
  if (const auto* c = dynamic_cast<const Slider*>(&control)) return std::to_string(c->Value());
  if (const auto* c = dynamic_cast<const ProgressBar*>(&control)) {
    std::ostringstream value;
    value << c->Value();
    return value.str();
  }
  if (const auto* c = dynamic_cast<const WebBrowser*>(&control)) return c->LocationURL();
  return {};
}

// The value as UTF-8; a text box's is in the box's coding.
std::string Utf8ValueOf(const Control& control) {
  if (const auto* c = dynamic_cast<const TextBox*>(&control)) {
    // A text box converts from its own Coding rather than from the ANSI code page.
    return text::ToUtf8(c->Coding(), c->Text());
  }
  return text::AnsiToUtf8(AnsiValueOf(control));
}

// Line breaks (CR LF, CR) as LF.
std::string WithLineFeeds(std::string_view value) {
  std::string lines;
  lines.reserve(value.size());
  // Example: "a\r\nb\rc" gives "a\nb\nc". A CR before an LF is dropped, a lone CR becomes LF, and
  // a lone LF is kept.
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\r') {
      lines += value[i];
    } else if (i + 1 >= value.size() || value[i + 1] != '\n') {
      lines += '\n';
    }
  }
  return lines;
}

// The control as a kind that a command needs.
template <typename T>
T& As(Control& control, const ControlName& name, std::string_view kind) {
  // Throws, naming the control and the kind wanted, when the control is of another kind.
  if (auto* as = dynamic_cast<T*>(&control)) return *as;
  throw std::runtime_error("\"" + name.ToString() + "\" is no " + std::string(kind));
}

constexpr std::string_view kList = "list box or combo box";
constexpr std::string_view kTabs = "tab control";

}  // namespace

std::string NameOfWindow(const Form& form) {
  std::string name = Quoted(form.Caption());
  // A message box adds its prompt, so two boxes with the same caption can be told apart.
  if (const auto* box = dynamic_cast<const MessageBoxForm*>(&form)) {
    name += " (message box " + Quoted(box->Prompt()) + ")";
  }
  return name;
}

std::string ControlName::ToString() const {
  return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

Form& WindowUser::Window() const {
  // Every command acts on the loop's active form; when there is none, this throws.
  Form* form = loop_.ActiveForm();
  if (form == nullptr) throw std::runtime_error("no window is shown");
  return *form;
}

Control& WindowUser::Find(const ControlName& name) const {
  Form& form = Window();
  // The lookup is by name and index, in the active form only.
  Control* control = form.Find(name.name, name.index);
  if (control == nullptr) {
    throw std::runtime_error("the window " + NameOfWindow(form) + " has no control \"" +
                             name.ToString() + "\"");
  }
  return *control;
}

Control& WindowUser::Usable(const ControlName& name) const {
  Control& control = Find(name);
  // Hidden is checked before disabled, so a control that is both is reported as hidden.
  if (!control.IsShown()) throw std::runtime_error("\"" + name.ToString() + "\" is hidden");
  if (!control.IsEnabledEffectively()) {
    throw std::runtime_error("\"" + name.ToString() + "\" is disabled");
  }
  return control;
}

WindowUser::Spot WindowUser::SpotOn(const Control& control, const draw::Rect& part) const {
  const draw::Rect bounds = control.PixelBounds();
  // A non-empty part is relative to the control's top-left and is moved into form coordinates; an
  // empty part means the whole control.
  const draw::Rect area = part.IsEmpty() ? bounds : part.Offset(bounds.left, bounds.top);
  const Form& form = control.Parent();
  const Spot middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  // The middle is tried first. Otherwise the area is scanned row by row from the top-left for the
  // first pixel where ControlAt answers this control.
  if (form.ControlAt(middle.x, middle.y) == &control) return middle;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (form.ControlAt(x, y) == &control) return {x, y};
    }
  }
  throw std::runtime_error("\"" + control.Name() + "\" is covered by other controls");
}

void WindowUser::MoveTo(Form& form, Spot spot) {
  PostMouse(form, Kind::kMouseMove, spot.x, spot.y, 0);
}

void WindowUser::ClickAt(Form& form, Spot spot, std::int16_t clicks) {
  // clicks numbers this press within a series; the release below does not set it.
  loop_.PostInput(form, {.kind = Kind::kMouseDown,
                         .x = spot.x,
                         .y = spot.y,
                         .button = vbLeftButton,
                         .clicks = clicks});
  loop_.PostInput(form, {.kind = Kind::kMouseUp, .x = spot.x, .y = spot.y, .button = vbLeftButton});
}

void WindowUser::Click(const ControlName& name) {
  Control& control = Usable(name);
  const Spot spot = SpotOn(control);
  // The pointer is moved onto the spot before the press, as a real mouse would arrive there first.
  MoveTo(control.Parent(), spot);
  ClickAt(control.Parent(), spot, 1);
}

void WindowUser::DoubleClick(const ControlName& name) {
  Control& control = Usable(name);
  const Spot spot = SpotOn(control);
  MoveTo(control.Parent(), spot);
  ClickAt(control.Parent(), spot, 1);
  // Both presses land on the same spot: the first is posted with clicks 1, the second with clicks
  // 2.
  ClickAt(control.Parent(), spot, 2);
}

void WindowUser::Hover(const ControlName& name) {
  Control& control = Usable(name);
  MoveTo(control.Parent(), SpotOn(control));
}

void WindowUser::Wheel(const ControlName& name, int notches) {
  Control& control = Usable(name);
  const Spot spot = SpotOn(control);
  MoveTo(control.Parent(), spot);
  loop_.PostInput(control.Parent(), {.kind = Kind::kMouseWheel,
                                     .x = spot.x,
                                     .y = spot.y,
                                     .wheel = static_cast<std::int16_t>(notches)});
}

void WindowUser::Type(const ControlName& name, std::string_view text) {
  Control& control = Usable(name);
  if (!control.CanFocus()) throw std::runtime_error("\"" + name.ToString() + "\" takes no typing");
  // Focus moves to the control before any character is posted, so the typed keys reach it when the
  // loop handles them.
  control.Parent().FocusOn(&control);
  PostText(control.Parent(), text);
}

void WindowUser::Keys(std::string_view keys) {
  // Called only for its check: it throws when no window is active.
  Window();  // keys need a window to go to
  loop_.SendKeys(keys);
}

void WindowUser::SelectIndex(const ControlName& name, int item) {
  Control& control = Usable(name);
  auto* list = &As<ListControl>(control, name, kList);
  // Items count from 0; an out-of-range item throws with the item count in the message.
  if (item < 0 || item >= list->ListCount()) {
    throw std::runtime_error("\"" + name.ToString() + "\" has no item " + std::to_string(item) +
                             " (it has " + std::to_string(list->ListCount()) + ")");
  }
  if (auto* rows = dynamic_cast<ListBox*>(list)) {
    // Scrolled to the row, as the scroll bar would, then the row clicked.
    rows->ScrollIntoView(item);
    const Spot spot = SpotOn(control, rows->RowBounds(item));
    MoveTo(control.Parent(), spot);
    ClickAt(control.Parent(), spot, 1);
    return;
  }
  // Any other ListControl is taken as a ComboBox; a kind that is neither makes this reference cast
  // throw std::bad_cast.
  auto& combo = dynamic_cast<ComboBox&>(*list);
  control.Parent().FocusOn(&combo);
  // In SendKeys notation % is Alt, so Alt+Down opens a closed list. Home goes to the first item,
  // {Down n} moves n items down, and ~ is Enter. For example, item 3 of a closed box gives
  // "%{Down}{Home}{Down 3}~".
  std::string keys = combo.DroppedDown() ? "" : "%{Down}";
  keys += "{Home}";
  if (item > 0) keys += "{Down " + std::to_string(item) + "}";
  loop_.SendKeys(keys + "~");
}

void WindowUser::SelectText(const ControlName& name, std::string_view text) {
  const auto& list = As<ListControl>(Usable(name), name, kList);
  for (int item = 0; item < list.ListCount(); ++item) {
    // The first item equal to the text, with case folded as EqualsIgnoringCase folds it, is
    // selected through SelectIndex.
    if (text::EqualsIgnoringCase(list.List(item), text)) return SelectIndex(name, item);
  }
  throw std::runtime_error("\"" + name.ToString() + "\" has no item " + Quoted(text));
}

void WindowUser::ShowTabIndex(const ControlName& name, int page) {
  Control& control = Usable(name);
  const auto& tabs = As<TabControl>(control, name, kTabs);
  // Pages count from 0; an out-of-range page throws with the page count in the message.
  if (page < 0 || page >= tabs.Tabs()) {
    throw std::runtime_error("\"" + name.ToString() + "\" has no page " + std::to_string(page) +
                             " (it has " + std::to_string(tabs.Tabs()) + ")");
  }
  // The page is shown by clicking its tab, whose bounds TabBounds gives relative to the control.
  const Spot spot = SpotOn(control, tabs.TabBounds(page));
  MoveTo(control.Parent(), spot);
  ClickAt(control.Parent(), spot, 1);
}

void WindowUser::ShowTabCaption(const ControlName& name, std::string_view caption) {
  const auto& tabs = As<TabControl>(Usable(name), name, kTabs);
  for (int page = 0; page < tabs.Tabs(); ++page) {
    // The first page whose caption matches, ignoring case, is shown.
    if (text::EqualsIgnoringCase(tabs.TabCaption(page), caption)) return ShowTabIndex(name, page);
  }
  throw std::runtime_error("\"" + name.ToString() + "\" has no page " + Quoted(caption));
}

std::string WindowUser::DescribeWindow() const { return "window: " + NameOfWindow(Window()); }

std::string WindowUser::Describe(const ControlName& name) const {
  // Uses Find, not Usable, so hidden and disabled controls are still described, with a note added.
  const Control& control = Find(name);
  std::string line = name.ToString() + ": " + WithLineFeeds(Utf8ValueOf(control));
  if (!control.IsShown()) {
    line += " (hidden)";
  } else if (!control.IsEnabledEffectively()) {
    line += " (disabled)";
  }
  return line;
}

}  // namespace platform::ui
