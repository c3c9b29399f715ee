// NetLinksPellumar: adds the Pellumar tab to ACT!'s contact view by writing its view-tab file into
// the folder that ACT!'s registry value "NetLinks File Type" names, or removes the tab when the
// first word of the command line is "-remove". It shows nothing; the exit status tells the
// outcome (0 done, 1 ACT!'s folder not set, 2 program-files folder not found, 3 file not written,
// 4 file not deleted, 5 unexpected failure).

#include <exception>
#include <string>

#include "installer/installer_form.h"
#include "platform/text/ansi.h"

int main(int argc, char** argv) {
  constexpr int kUnexpectedFailure = 5;
  try {
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
      if (i > 1) command_line += ' ';
      command_line += argv[i];
    }
    pellumar::installer::txtValueName form(platform::text::Utf8ToAnsi(command_line));
    return static_cast<int>(form.Form_Load());
  } catch (const std::exception&) {
    return kUnexpectedFailure;
  }
}
