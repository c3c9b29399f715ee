#pragma once
// The shell's special folders (CSIDL numbers) that the developer panel lists, in ascending order
// of their numbers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pellumar::installer {

struct SpecialFolderRow {
  std::string_view name;         // the constant's name, "CSIDL_..."
  bool isVirtual;                // a shell namespace of its own rather than a file folder
  std::string_view version;      // the shell version that introduced it, or empty
  std::string_view description;  // a short description of the folder
  std::int32_t csidl;            // the constant's value
};

// The 57 rows.
std::span<const SpecialFolderRow> SpecialFolderRows();

// The row as the list shows it: name, "virtual" or "file", version and description, joined by TAB.
std::string SpecialFolderRowText(const SpecialFolderRow& row);

}  // namespace pellumar::installer
