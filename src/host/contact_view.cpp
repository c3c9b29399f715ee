/*
 * Builds ACT!'s contact window on a pixel-scaled form. Along the top are the navigation buttons
 * with an "n of m" label and the lookup controls. Below them sits a card of two field columns,
 * then a tab control whose first two pages hold more fields and whose remaining pages each get a
 * label for a view-tab control to sit over. Every field box is kept with its field number and the
 * text last put in it; ShowContact refills these from the session, and CommitEdit writes back only
 * boxes whose text differs. Button and key actions go through Act, which commits edits first, and
 * the session and ACT!'s events call ShowContact to redraw.
 */
#include "host/contact_view.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/text/ansi.h"
#include "platform/text/coding.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/shell/message_box.h"

namespace pellumar::host {
namespace {

namespace act = platform::act;
namespace ui = platform::ui;

// ACT!'s own window is a Unicode one: its boxes hold UTF-8, as ACT! stores it.
constexpr platform::text::Coding kUnicode = platform::text::Coding::kUtf8;

// Layout, in pixels.
constexpr int kMargin = 8;
constexpr int kButtonHeight = 26;
constexpr int kRowHeight = 24;
constexpr int kBoxHeight = 21;
constexpr int kLabelWidth = 92;
constexpr int kBoxWidth = 250;
// A box is followed by 20 pixels before the next column's label: 92 + 250 + 20 = 362.
constexpr int kColumnWidth = kLabelWidth + kBoxWidth + 20;
// The card starts 10 pixels below the button row: 8 + 26 + 10 = 44.
constexpr int kCardTop = kMargin + kButtonHeight + 10;
// Room for the card's two columns and the side margins: 2 * 362 + 2 * 8 = 740 pixels.
constexpr int kMinimumWidth = 2 * kColumnWidth + 2 * kMargin;
constexpr int kPageBorder = 4;

// The card's two columns, and the fields of ACT!'s own tabs.
constexpr act::FieldNumber kCardLeft[] = {
    act::field::kCompany,  act::field::kContact, act::field::kAddress1, act::field::kAddress2,
    act::field::kAddress3, act::field::kCity,    act::field::kState,
};
constexpr act::FieldNumber kCardRight[] = {
    act::field::kZip,       act::field::kCountry,  act::field::kPhone,    act::field::kPhoneExt,
    act::field::kFirstName, act::field::kLastName, act::field::kIdStatus,
};
constexpr act::FieldNumber kHomeAddress[] = {
    act::field::kHomeName,    act::field::kHomeAddress1, act::field::kHomeAddress2,
    act::field::kHomeCity,    act::field::kHomeState,    act::field::kHomeZip,
    act::field::kHomeCountry, act::field::kHomePhone,
};
// User fields are numbered 50 to 64 here, with no named constants; the two columns split them
// eight and seven.
constexpr act::FieldNumber kUserFieldsLeft[] = {50, 51, 52, 53, 54, 55, 56, 57};
constexpr act::FieldNumber kUserFieldsRight[] = {58, 59, 60, 61, 62, 63, 64};
// ACT!'s own tabs, before those of the view-tab files.
constexpr const char* kOwnTabs[] = {"Home Address", "User Fields"};

// The fields a lookup searches, as the chooser lists them.
constexpr act::FieldNumber kLookupFields[] = {
    act::field::kCompany, act::field::kContact, act::field::kLastName, act::field::kCity,
    act::field::kState,   act::field::kZip,     act::field::kCountry,  act::field::kPhone,
};

// Precondition: number is among act::StandardFields(), since the element find_if returns is
// dereferenced without a check.
const act::FieldDefinition& Definition(act::FieldNumber number) {
  const auto& fields = act::StandardFields();
  return *std::find_if(fields.begin(), fields.end(),
                       [number](const act::FieldDefinition& f) { return f.number == number; });
}

}  // namespace

ContactView::ContactView(std::shared_ptr<act::Session> session, ui::EventLoop& loop,
                         const std::vector<std::string>& tab_titles, int page_width,
                         int page_height)
    : session_(std::move(session)), form_(std::make_shared<ui::Form>("ContactView", loop)) {
  // Makes the controls' Move calls take the layout constants in pixels.
  form_->SetScaleMode(ui::vbPixels);
  form_->SetCaption("ACT! - " + session_->DatabaseName());
  AddNavigation();
  AddLookup();
  AddTabs(tab_titles, page_width, page_height);
  // Leaving the window or unloading it writes the edit in progress.
  form_->on_deactivate = [this] { CommitEdit(); };
  form_->on_unload = [this](int&) { CommitEdit(); };
  form_->Load();
  // The view follows ACT!'s events through its own EventControl; the destructor unregisters it
  // unless ACT! has announced that it is closing.
  events_ = act::EventControl::Create(session_, *this);
  events_->Register(0);
  // The session calls ShowContact after it changes the lookup or the current contact, so moves
  // made through automation show as well. The callback captures this, so the destructor clears it
  // first.
  session_->SetLookupWindow([this] { ShowContact(); });
  ShowContact();
}

ContactView::~ContactView() {
  session_->SetLookupWindow({});
  if (!closed_) events_->Unregister();
}

void ContactView::AddNavigation() {
  const struct {
    const char* name;
    const char* caption;
    const char* tip;
    void (act::Session::*move)();
  } buttons[] = {
      {"cmdFirst", "|<", "First Contact", &act::Session::UserFirst},
      {"cmdPrevious", "<", "Previous Contact", &act::Session::UserPrevious},
      {"cmdNext", ">", "Next Contact", &act::Session::UserNext},
      {"cmdLast", ">|", "Last Contact", &act::Session::UserLast},
  };
  int left = kMargin;
  for (const auto& b : buttons) {
    auto& button = form_->Add<ui::CommandButton>(b.name);
    button.Move(left, kMargin, 32, kButtonHeight);
    button.SetCaption(b.caption);
    button.SetToolTipText(b.tip);
    // The member pointer is captured by value; the inner lambda uses it by reference only while
    // Act runs it.
    button.on_click = [this, move = b.move] { Act([&] { (session_.get()->*move)(); }); };
    // Buttons are 32 pixels wide with 4-pixel gaps; after the four buttons, left is 8 + 4 * 36 =
    // 152.
    left += 36;
  }
  position_ = &form_->Add<ui::Label>("lblPosition");
  position_->Move(left + 4, kMargin + 5, 100, kButtonHeight - 5);
}

void ContactView::AddLookup() {
  // Starts past the buttons (8 + 144) and 110 pixels for the position label, which runs from 156
  // to 256: the lookup label sits at 262.
  int left = kMargin + 4 * 36 + 110;
  auto& label = form_->Add<ui::Label>("lblLookup");
  label.Move(left, kMargin + 5, 56, kButtonHeight - 5);
  label.SetCaption("Loo&kup:");
  left += 58;
  auto& field = form_->Add<ui::ComboBox>("cboLookupField");
  field.Move(left, kMargin + 2, 110, kBoxHeight);
  // Lookup indexes kLookupFields by the chooser's list index, so the items must be added in that
  // array's order.
  for (const act::FieldNumber number : kLookupFields) field.AddItem(Definition(number).name);
  field.SetListIndex(0);
  left += 114;
  auto& text = form_->Add<ui::TextBox>("txtLookup");
  text.Move(left, kMargin + 2, 130, kBoxHeight);
  text.SetCoding(kUnicode);
  // Enter runs the lookup; setting key to 0 keeps the box from taking the keystroke.
  text.on_key_press = [this](std::int16_t& key) {
    if (key != ui::vbKeyReturn) return;
    key = 0;
    Act([this] { Lookup(); });
  };
  left += 134;
  auto& find = form_->Add<ui::CommandButton>("cmdLookup");
  find.Move(left, kMargin, 56, kButtonHeight);
  find.SetCaption("&Find");
  find.on_click = [this] { Act([this] { Lookup(); }); };
  left += 60;
  auto& all = form_->Add<ui::CommandButton>("cmdAllContacts");
  all.Move(left, kMargin, 90, kButtonHeight);
  all.SetCaption("&All Contacts");
  all.on_click = [this] { Act([this] { session_->UserShowAll(); }); };
}

// Each label and box takes the field number as its control index, which is how the form's Get
// reaches a field's box. The index argument picks the tab page when page is not null.
void ContactView::AddFields(std::span<const act::FieldNumber> numbers, ui::Control* page, int index,
                            int left, int top) {
  for (const act::FieldNumber number : numbers) {
    const act::FieldDefinition& definition = Definition(number);
    auto& label = form_->Add<ui::Label>("lblField", number);
    auto& box = form_->Add<ui::TextBox>("txtField", number);
    if (page != nullptr) {
      label.SetContainer(page, index);
      box.SetContainer(page, index);
    }
    label.Move(left, top + 3, kLabelWidth, kBoxHeight - 3);
    // An "&" in a field's name shows as itself instead of marking a mnemonic.
    label.SetUseMnemonic(false);
    label.SetCaption(definition.name);
    box.Move(left + kLabelWidth, top, kBoxWidth, kBoxHeight);
    box.SetCoding(kUnicode);
    box.SetMaxLength(definition.size);
    box.on_lost_focus = [this] { CommitEdit(); };
    // shown stays empty until ShowContact fills it.
    fields_.push_back({number, &box, {}});
    top += kRowHeight;
  }
}

void ContactView::AddTabs(const std::vector<std::string>& tab_titles, int page_width,
                          int page_height) {
  AddFields(kCardLeft, nullptr, 0, kMargin, kCardTop);
  AddFields(kCardRight, nullptr, 0, kMargin + kColumnWidth, kCardTop);
  // The tabs start below the card's seven rows: 44 + 7 * 24 + 8 = 220.
  const int top = kCardTop + static_cast<int>(std::size(kCardLeft)) * kRowHeight + kMargin;
  const int own = static_cast<int>(std::size(kOwnTabs));
  tabs_ = &form_->Add<ui::TabControl>("tabViews", -1, own + static_cast<int>(tab_titles.size()));
  for (int i = 0; i < own; ++i) tabs_->SetTabCaption(i, kOwnTabs[i]);
  for (std::size_t i = 0; i < tab_titles.size(); ++i) {
    tabs_->SetTabCaption(own + static_cast<int>(i), tab_titles[i]);
  }
  // Field rows on a page begin below the tab strip and its border.
  const int page_top = tabs_->TabHeight() + kPageBorder;
  const int rows = static_cast<int>(std::max(std::size(kHomeAddress), std::size(kUserFieldsLeft)));
  // A page is at least tall enough for the longer of ACT!'s own columns: 8 * 24 + 8 = 200 pixels.
  page_height = std::max(page_height, rows * kRowHeight + kMargin);
  // With a 480-pixel page: max(480 + 8, 740 - 16) = 724, so the card's width wins.
  const int tabs_width = std::max(page_width + 2 * kPageBorder, kMinimumWidth - 2 * kMargin);
  tabs_->Move(kMargin, top, tabs_width, page_top + page_height + kPageBorder);
  AddFields(kHomeAddress, tabs_, 0, kMargin, page_top + kMargin);
  AddFields(kUserFieldsLeft, tabs_, 1, kMargin, page_top + kMargin);
  AddFields(kUserFieldsRight, tabs_, 1, kMargin + kColumnWidth, page_top + kMargin);
  // Each view-tab page gets a label covering its area; PageSite hands that label out as where the
  // control shows, and ShowPageError writes its caption.
  for (std::size_t i = 0; i < tab_titles.size(); ++i) {
    auto& site = form_->Add<ui::Label>("lblPage", static_cast<int>(i));
    site.SetContainer(tabs_, own + static_cast<int>(i));
    site.Move(kPageBorder, page_top, page_width, page_height);
    sites_.push_back(&site);
  }
  // The first tab of a view-tab file shows first.
  if (!tab_titles.empty()) tabs_->SetTab(own);
  // The form's size is given in twips, unlike its controls' pixel layout: a width of 8 + 724 + 8 =
  // 740 pixels.
  form_->Move(0, 0, (kMargin + tabs_width + kMargin) * ui::kTwipsPerPixel,
              (top + tabs_->Height() + kMargin) * ui::kTwipsPerPixel);
}

// index counts view-tab pages only, from 0, not ACT!'s own tabs; at() throws std::out_of_range for
// any other value.
const ui::Control& ContactView::PageSite(int index) const {
  return *sites_.at(static_cast<std::size_t>(index));
}

void ContactView::ShowPageError(int index, std::string_view text) {
  // Every site is added as a Label, so the cast holds.
  static_cast<ui::Label*>(sites_.at(static_cast<std::size_t>(index)))->SetCaption(text);
}

template <typename Action>
void ContactView::Act(Action action) {
  // Once ACT! is closing, no action reaches the session.
  if (closed_) return;
  CommitEdit();
  ui::ShowingErrors(action);
}

void ContactView::Lookup() {
  const auto& chooser = form_->Get<ui::ComboBox>("cboLookupField");
  const std::string& text = form_->Get<ui::TextBox>("txtLookup").Text();
  // A list index of -1, meaning nothing is chosen, falls back to the first field, Company.
  const act::FieldNumber field = kLookupFields[std::max(chooser.ListIndex(), 0)];
  if (!session_->UserLookup(field, text, kUnicode)) {
    // Field names are ANSI while the typed text is UTF-8, so the name is converted before both go
    // into one UTF-8 prompt.
    ui::MsgBox("No contact's " + platform::text::AnsiToUtf8(Definition(field).name) +
                   " starts with \"" + text + "\".",
               ui::vbOKOnly | ui::vbInformation, "ACT!", kUnicode);
  }
}

void ContactView::CommitEdit() {
  // With no contact, the boxes are empty and disabled, so there is nothing to write.
  if (closed_ || session_->RecordCount() == 0) return;
  std::vector<std::pair<act::FieldNumber, std::string>> edits;
  for (const FieldBox& f : fields_) {
    // The text is compared with what ShowContact last put in the box, so an unchanged field is
    // never rewritten.
    if (f.box->Text() != f.shown) edits.emplace_back(f.field, f.box->Text());
  }
  // Each write tells the controls and shows the card again; the edits were taken first.
  ui::ShowingErrors([&] {
    for (const auto& [field, value] : edits) session_->WriteField(field, value, kUnicode);
  });
}

void ContactView::ShowContact() {
  if (closed_) return;
  // With no contact, each box is emptied and disabled rather than read.
  const std::int32_t count = session_->RecordCount();
  position_->SetCaption(std::to_string(session_->CurrentPosition()) + " of " +
                        std::to_string(count));
  for (FieldBox& f : fields_) {
    f.shown = count == 0 ? std::string() : session_->ReadField(f.field, kUnicode);
    f.box->SetText(f.shown);
    f.box->SetEnabled(count != 0);
  }
}

// A new view can change the contact and the lookup, so the whole card is read again.
void ContactView::ViewChanged(const std::string&) { ShowContact(); }
// ACT! showed the move in the window before it raised the move's events.
void ContactView::ContactChanged(const std::string&) {}
void ContactView::PositionChanged(const std::string&) {}
void ContactView::RecordChanged() { ShowContact(); }

// A false flag marks ACT! as closing: afterwards Act, CommitEdit and ShowContact do nothing, and
// the destructor skips Unregister.
void ContactView::AppClosing(bool flag) {
  if (!flag) closed_ = true;
}

}  // namespace pellumar::host
