// The HTML form fragment that CUIML generates from its list of controls.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "uiml/uiml_generate_test_support.h"

namespace pellumar {
namespace {

using platform::text::kOverflow;
using testing_uiml::ErrorOf;
using testing_uiml::FormGenerator;

// Generates from a fresh FormGenerator holding only what `add` puts in the list, and answers the
// file's text, or "" when none was written.
std::string PhpOf(const std::function<void(CUIML&)>& add) {
  FormGenerator generator;
  add(generator.cuiml);
  generator.cuiml.UIMLPHPGenerate();
  return FormGenerator::Content(generator.PhpPath());
}

TEST(UimlPhpGenerate, WritesEveryControlKindInListOrder) {
  const std::string php = PhpOf([](CUIML& cuiml) {
    cuiml.UIMLXMLAdd("VB.ComboBox", "State", "cboState", "NY,,CA", "lblState", "State:");
    cuiml.UIMLXMLAdd("VB.ComboBox", "Size", "cboSize", "", "lblSize", "Size:");
    cuiml.UIMLXMLAdd("VB.Label", "Skipped", "lblSkipped", "x", "lblSkipped", "Skipped");
    cuiml.UIMLXMLAdd("VB.ListBox", "Colors", "lstColors", "a|b||c", "lblColors", "Colors:");
    cuiml.UIMLXMLAdd("VB.TextBox", "Notes", "txtNotes", "ignored", "lblNotes", "Notes:");
  });
  // How the expected text arises: the empty piece of "NY,,CA" is dropped, so CA is option 2. An
  // empty item text still gives one blank option, and the VB.Label entry adds nothing. The
  // list-box values 1, 2, 4 go by position, so c is 4. The text box ignores its item text, and
  // only the list box has no CR LF after its label.
  EXPECT_EQ(php,
            "<br>State:<br>\r\n"
            "<select name=\"State\" size=1 id=\"State\">\r\n"
            "<option value=1 selected>NY</option>\r\n"
            "<option value=2>CA</option>\r\n"
            "</select>\r\n<br>"
            "<br>Size:<br>\r\n"
            "<select name=\"Size\" size=1 id=\"Size\">\r\n"
            "<option value=1 selected></option>\r\n"
            "</select>\r\n<br>"
            "<br>Colors:<br>"
            "<select name=\"Colors[]\" size=3 multiple id=\"Colors\">\r\n"
            "<option value=1 selected>a</option>\r\n"
            "<option value=2>b</option>\r\n"
            "<option value=4>c</option>\r\n"
            "</select>\r\n<br>(Ctrl-click for multiple selections)<br>"
            "<br>Notes:<br>\r\n"
            "<textarea name=\"Notes\" cols=24 id=\"Notes\"></textarea>\r\n<br>"
            "\r\n");
}

// Covers a list that was only emptied and one cleared after an add; each leaves the closing CR LF
// alone.
TEST(UimlPhpGenerate, AnEmptyListWritesOneLineEnd) {
  EXPECT_EQ(PhpOf([](CUIML&) {}), "\r\n");
  EXPECT_EQ(PhpOf([](CUIML& cuiml) {
              cuiml.UIMLXMLAdd("VB.TextBox", "n", "t", "", "l", "L");
              cuiml.UIMLXMLClear();
            }),
            "\r\n");
}

// The quotes in the field value become &quot;, so the name attribute cannot be closed early. The
// comma still splits the items, and &, <, > and the apostrophe are escaped in options and label
// alike.
TEST(UimlPhpGenerate, TextsCannotAddMarkupOrScript) {
  const std::string php = PhpOf([](CUIML& cuiml) {
    cuiml.UIMLXMLAdd("VB.ComboBox", "x\" onclick=\"alert(1)", "c", "<?php system('id'); ?>,a&b",
                     "l", "<script>steal()</script>");
  });
  EXPECT_EQ(php,
            "<br>&lt;script&gt;steal()&lt;/script&gt;<br>\r\n"
            "<select name=\"x&quot; onclick=&quot;alert(1)\" size=1 "
            "id=\"x&quot; onclick=&quot;alert(1)\">\r\n"
            "<option value=1 selected>&lt;?php system(&#39;id&#39;); ?&gt;</option>\r\n"
            "<option value=2>a&amp;b</option>\r\n"
            "</select>\r\n<br>"
            "\r\n");
}

TEST(UimlPhpGenerate, AListBoxTakesThirtyOptions) {
  std::string thirty;
  for (int i = 1; i <= 30; ++i) thirty += "o" + std::to_string(i) + "|";
  const std::string php =
      PhpOf([&](CUIML& cuiml) { cuiml.UIMLXMLAdd("VB.ListBox", "n", "l", thirty, "l", "L"); });
  // The 30th item gets 2^29 = 536870912, and the trailing "|" of `thirty` adds no item.
  EXPECT_NE(php.find("<option value=536870912>o30</option>\r\n"), std::string::npos);

  FormGenerator generator;
  // This first generation leaves a file whose content the failing call below must not change.
  generator.cuiml.UIMLPHPGenerate();
  // With "o31" appended and no trailing separator, the list box has 31 items, one more than
  // allowed.
  generator.cuiml.UIMLXMLAdd("VB.ListBox", "n", "l", thirty + "o31", "l", "L");
  EXPECT_EQ(ErrorOf([&] { generator.cuiml.UIMLPHPGenerate(); }), kOverflow);
  EXPECT_EQ(FormGenerator::Content(generator.PhpPath()), "\r\n");  // the earlier file
}

}  // namespace
}  // namespace pellumar
