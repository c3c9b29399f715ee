/*
 * Builds the text of the ACT! contact-tab file, which points the tab at the product's start page
 * below the program-files folder. The caller writes the returned text and decides what to do when
 * none comes back.
 */
#include "installer/view_tab_file.h"

#include <array>

#include "platform/files/files.h"

namespace pellumar::installer {
namespace {

constexpr std::string_view kMakerFolder = "Quenlor";
constexpr std::string_view kProductWord = "Pellumar";

}  // namespace

std::optional<std::string> ViewTabText(std::string_view programFiles) {
  using platform::files::JoinPath;
  // A double quote would end the quoted STARTURL value early, and CR or LF would split it across
  // lines, so such folder names yield nothing.
  if (programFiles.find_first_of("\"\r\n") != std::string_view::npos) return std::nullopt;
  const std::string start_page =
      JoinPath(JoinPath(JoinPath(programFiles, kMakerFolder), kProductWord),
               std::string(kProductWord) + ".htm");
  const std::string start_url = "STARTURL = \"" + start_page + "\"";
  const std::string title = "Title = \"" + std::string(kProductWord) + "\"";
  const std::array<std::string_view, 12> lines{
      "##This is a Contact view marketing button file",
      "",
      "[VIEW]",
      "TYPE = CONTACTTAB",
      "",
      "## The starting URL when the view is opened",
      start_url,
      "",
      "## The title that appears as the caption for the view",
      title,
      "",
      "PRIORITY = 3",
  };
  std::string text;
  // Every line, the last included, is ended by CR LF.
  for (const auto line : lines) text.append(line).append("\r\n");
  return text;
}

}  // namespace pellumar::installer
