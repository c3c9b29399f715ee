#pragma once
// The view-tab file that adds the Pellumar tab to ACT!'s contact view.

#include <optional>
#include <string>
#include <string_view>

namespace pellumar::installer {

// "0050", the product word, ".ctl".
inline constexpr std::string_view kViewTabFileName = "0050Pellumar.ctl";

// The file's text for the program-files folder (ANSI): twelve lines, each ended by CR LF, naming
// the start page <programFiles>/Quenlor/Pellumar/Pellumar.htm between double quotes. None when the
// folder's name holds a double quote or a line break, which that line cannot hold.
std::optional<std::string> ViewTabText(std::string_view programFiles);

}  // namespace pellumar::installer
