/*
 * Builds message boxes as forms and shows them modally. The MessageBoxForm constructor lays out
 * the whole box once: it picks Escape's answer, paints the style's icon, measures the prompt,
 * centres the buttons and sizes the form. A click or Escape calls Close, which stores the answer
 * and unloads. FormMessageBoxes builds one form per request and returns its answer.
 */
#include "platform/ui/dialogs/message_box_form.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"

namespace platform::ui {
namespace {

// Layout in pixels.
constexpr int kMargin = 11;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kPromptWidth = 420;  // the widest a prompt line grows before it wraps
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kButtonsBelow = 16;  // between the prompt (or icon) and the buttons
// Keeps a narrow box from shrinking below this width: a single button makes a row of only 75 + 22
// = 97 pixels with margins.
constexpr int kMinimumWidth = 120;

constexpr int kIconMask = 0x70;
constexpr unsigned kPromptFlags = draw::DT_LEFT | draw::DT_WORDBREAK | draw::DT_NOPREFIX;

struct ButtonLook {
  MsgBoxResult result;
  const char* name;
  const char* caption;
};

constexpr ButtonLook kButtonLooks[] = {
    {vbOK, "cmdOK", "OK"},
    {vbCancel, "cmdCancel", "Cancel"},
    {vbAbort, "cmdAbort", "&Abort"},
    {vbRetry, "cmdRetry", "&Retry"},
    {vbIgnore, "cmdIgnore", "&Ignore"},
    {vbYes, "cmdYes", "&Yes"},
    {vbNo, "cmdNo", "&No"},
};

const ButtonLook& LookOf(MsgBoxResult result) {
  // Expects one of the seven answers in kButtonLooks, since the result of find_if is dereferenced
  // directly.
  return *std::find_if(std::begin(kButtonLooks), std::end(kButtonLooks),
                       [result](const ButtonLook& look) { return look.result == result; });
}

// A filled circle in the middle of the icon.
void Disc(draw::Surface& icon, draw::Color color) {
  // For 32 pixels the centre is 15.5 and the radius 15, so each pixel lying within 15 of the
  // centre is filled.
  const double middle = (kIconSize - 1) / 2.0;
  const double radius = kIconSize / 2.0 - 1;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      if ((x - middle) * (x - middle) + (y - middle) * (y - middle) <= radius * radius) {
        icon.SetPixel(x, y, color);
      }
    }
  }
}

// A triangle standing on the icon's bottom edge.
void Triangle(draw::Surface& icon, draw::Color fill, draw::Color edge) {
  constexpr int kTop = 2;
  constexpr int kBottom = kIconSize - 2;
  constexpr int kMiddle = kIconSize / 2;
  for (int y = kTop; y <= kBottom; ++y) {
    // half grows by one every two rows, from 1 at row 2 to 15 at row 30; the outermost pixels of
    // each row get the edge colour.
    const int half = (y - kTop) / 2 + 1;
    icon.Line(kMiddle - half, y, kMiddle + half, y, y == kBottom ? edge : fill);
    icon.SetPixel(kMiddle - half, y, edge);
    icon.SetPixel(kMiddle + half - 1, y, edge);
  }
}

// The style's icon on the box's face, or nothing for a style without one.
Picture IconOf(int buttons) {
  const int icon = buttons & kIconMask;
  // Any other value, including no icon bits at all, yields a null picture and so no imgIcon
  // control.
  if (icon != vbCritical && icon != vbQuestion && icon != vbExclamation && icon != vbInformation) {
    return nullptr;
  }
  auto picture =
      std::make_shared<draw::Surface>(kIconSize, kIconSize, draw::GetSysColor(draw::COLOR_BTNFACE));
  // White "!" is the default; the exclamation triangle keeps "!" and only turns the mark black.
  const char* mark = "!";
  draw::Color mark_color = draw::kWhite;
  switch (icon) {
    case vbCritical:
      Disc(*picture, draw::Rgb(220, 0, 0));
      mark = "X";
      break;
    case vbQuestion:
      Disc(*picture, draw::Rgb(0, 64, 192));
      mark = "?";
      break;
    case vbExclamation:
      Triangle(*picture, draw::Rgb(255, 220, 0), draw::kBlack);
      mark_color = draw::kBlack;
      break;
    default:
      Disc(*picture, draw::Rgb(0, 64, 192));
      mark = "i";
      break;
  }
  picture->SetFont({.name = "Arial", .size = 15, .bold = true});
  picture->SetTextColor(mark_color);
  // The mark's box starts 6 pixels down on the triangle and 2 pixels down on the discs.
  picture->DrawText(mark, {0, icon == vbExclamation ? 6 : 2, kIconSize, kIconSize},
                    draw::DT_CENTER | draw::DT_VCENTER | draw::DT_SINGLELINE);
  return picture;
}

}  // namespace

MessageBoxForm::MessageBoxForm(const MessageBoxRequest& request, std::string_view title,
                               EventLoop& loop)
    : Form("MsgBox", loop),
      prompt_(request.prompt),
      default_button_(DefaultButtonOf(request.buttons)) {
  SetCaption(title);
  SetScaleMode(vbPixels);
  const std::vector<MsgBoxResult> results = ButtonsOf(request.buttons);
  // Escape answers Cancel when the box has it, else OK when there is a single button; otherwise
  // Escape does nothing.
  if (std::find(results.begin(), results.end(), vbCancel) != results.end()) {
    escape_button_ = vbCancel;
  } else if (results.size() == 1) {
    escape_button_ = vbOK;
  }

  // The prompt, right of the icon when there is one.
  const Picture icon = IconOf(request.buttons);
  const int prompt_left = kMargin + (icon ? kIconSize + kIconGap : 0);
  draw::Surface measure(1, 1);
  measure.SetFont(Font());
  const draw::Size prompt =
      measure.MeasureText(request.prompt, kPromptWidth, kPromptFlags, request.prompt_coding);
  // A prompt shorter than the icon is centred beside it: a prompt 13 pixels high gives a top of 11
  // + (32 - 13) / 2 = 20.
  const int prompt_top = kMargin + (icon ? std::max(0, (kIconSize - prompt.cy) / 2) : 0);
  if (icon) {
    auto& image = Add<Image>("imgIcon");
    image.SetPicture(icon);
    image.Move(kMargin, kMargin, kIconSize, kIconSize);
  }
  auto& label = Add<Label>("lblPrompt");
  label.SetUseMnemonic(false);
  label.SetCoding(request.prompt_coding);
  label.SetCaption(request.prompt);
  label.Move(prompt_left, prompt_top, prompt.cx + 1, prompt.cy);

  // The buttons, centred in a row.
  const int count = static_cast<int>(results.size());
  const int row_width = count * kButtonWidth + (count - 1) * kButtonGap;
  // Three buttons make a 3 * 75 + 2 * 6 = 237 pixel row, so such a box is at least 259 pixels
  // wide.
  const int width =
      std::max({prompt_left + prompt.cx + kMargin, row_width + 2 * kMargin, kMinimumWidth});
  // The row goes 16 pixels below whichever ends lower, the prompt or the icon.
  const int row_top =
      std::max(prompt_top + prompt.cy, icon ? kMargin + kIconSize : 0) + kButtonsBelow;
  int left = (width - row_width) / 2;
  for (const MsgBoxResult result : results) {
    const ButtonLook& look = LookOf(result);
    auto& button = Add<CommandButton>(look.name);
    button.SetCaption(look.caption);
    button.Move(left, row_top, kButtonWidth, kButtonHeight);
    button.on_click = [this, result] { Close(result); };
    // Escape is handled in each button's key down; with no escape button it is ignored.
    button.on_key_down = [this](std::int16_t& key_code, std::int16_t&) {
      if (key_code == vbKeyEscape && escape_button_) Close(*escape_button_);
    };
    if (result == default_button_) SetDefaultControl(&button);
    left += kButtonWidth + kButtonGap;
  }
  Move(0, 0, width * kTwipsPerPixel, (row_top + kButtonHeight + kMargin) * kTwipsPerPixel);

  on_load = [this] { FocusOn(DefaultControl()); };
  // Close stores answer_ before Unload, so this fills it only when the form is unloaded some other
  // way.
  on_unload = [this](int&) {
    if (!answer_) answer_ = escape_button_.value_or(default_button_);
  };
}

void MessageBoxForm::Close(MsgBoxResult answer) {
  answer_ = answer;
  Unload();
}

FormMessageBoxes::FormMessageBoxes(std::string default_title)
    : default_title_(std::move(default_title)), previous_(SetMessageBoxSink(this)) {}

FormMessageBoxes::~FormMessageBoxes() { SetMessageBoxSink(previous_); }

MsgBoxResult FormMessageBoxes::Show(const MessageBoxRequest& request) {
  const auto box = std::make_shared<MessageBoxForm>(
      request, request.title.empty() ? default_title_ : request.title, EventLoop::Current());
  if (on_show) on_show(request);
  box->Show(vbModal);
  // A box hidden rather than closed answers as a closed one.
  if (!box->Answer()) box->Unload();
  // The answer comes either from a button's Close or from on_unload.
  return *box->Answer();
}

}  // namespace platform::ui
