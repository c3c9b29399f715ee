/*
 * Holds a fixed table of shell special folders and hands it out either as rows or as one
 * tab-separated line per row. The rows live in a single constant array built at compile time. They
 * ascend by CSIDL value, with gaps where no row is kept (0x0F, 0x32 to 0x34, 0x3C).
 * SpecialFolderRows exposes that array as a span, and SpecialFolderRowText formats one row.
 * Nothing is changed at run time, so calls may come in any order.
 */
#include "installer/special_folder_list.h"

#include <array>

namespace pellumar::installer {
namespace {

// Values for the isVirtual field, so that each row reads as a virtual namespace or a file folder
// rather than a bare true or false.
constexpr bool kVirtual = true;
constexpr bool kFile = false;

// The element count must equal the number of rows given. With fewer rows, std::array fills the
// rest with value-initialized rows (empty texts, isVirtual false, csidl 0) that would show as
// extra lines; with more, it does not compile. Today 15 rows cover 0x00 to 0x0E, 34 cover 0x10 to
// 0x31, 7 cover 0x35 to 0x3B and one is 0x3D, which makes 57. The version column holds a shell
// version such as v5.0, the text "NT only" or nothing.
constexpr std::array<SpecialFolderRow, 57> kRows{{
    {"CSIDL_DESKTOP", kVirtual, "", "Desktop, root of the namespace", 0x00},
    {"CSIDL_INTERNET", kVirtual, "", "Internet Explorer icon on the desktop", 0x01},
    {"CSIDL_PROGRAMS", kFile, "", "Start Menu\\Programs", 0x02},
    {"CSIDL_CONTROLS", kVirtual, "", "Control Panel", 0x03},
    {"CSIDL_PRINTERS", kVirtual, "", "installed printers", 0x04},
    {"CSIDL_PERSONAL", kFile, "", "My Documents", 0x05},
    {"CSIDL_FAVORITES", kFile, "", "Favorites", 0x06},
    {"CSIDL_STARTUP", kFile, "", "Start Menu\\Programs\\Startup", 0x07},
    {"CSIDL_RECENT", kFile, "", "Recent documents", 0x08},
    {"CSIDL_SENDTO", kFile, "", "SendTo", 0x09},
    {"CSIDL_BITBUCKET", kVirtual, "", "Recycle Bin", 0x0A},
    {"CSIDL_STARTMENU", kFile, "", "Start Menu", 0x0B},
    {"CSIDL_MYDOCUMENTS", kVirtual, "", "My Documents icon on the desktop", 0x0C},
    {"CSIDL_MYMUSIC", kFile, "", "My Music", 0x0D},
    {"CSIDL_MYVIDEO", kFile, "", "My Videos", 0x0E},
    {"CSIDL_DESKTOPDIRECTORY", kFile, "", "files on the desktop", 0x10},
    {"CSIDL_DRIVES", kVirtual, "", "My Computer", 0x11},
    {"CSIDL_NETWORK", kVirtual, "", "Network Neighborhood", 0x12},
    {"CSIDL_NETHOOD", kFile, "", "NetHood, network links", 0x13},
    {"CSIDL_FONTS", kVirtual, "", "Fonts", 0x14},
    {"CSIDL_TEMPLATES", kFile, "", "document templates", 0x15},
    {"CSIDL_COMMON_STARTMENU", kFile, "NT only", "All Users\\Start Menu", 0x16},
    {"CSIDL_COMMON_PROGRAMS", kFile, "NT only", "All Users\\Start Menu\\Programs", 0x17},
    {"CSIDL_COMMON_STARTUP", kFile, "NT only", "All Users\\Startup", 0x18},
    {"CSIDL_COMMON_DESKTOPDIRECTORY", kFile, "NT only", "All Users\\Desktop", 0x19},
    {"CSIDL_APPDATA", kFile, "v4.71", "\\Application Data", 0x1A},
    {"CSIDL_PRINTHOOD", kFile, "", "PrintHood, printer links", 0x1B},
    {"CSIDL_LOCAL_APPDATA", kFile, "v5.0", "\\Local Settings\\Application Data", 0x1C},
    {"CSIDL_ALTSTARTUP", kFile, "", "non-localized Startup", 0x1D},
    {"CSIDL_COMMON_ALTSTARTUP", kFile, "", "All Users non-localized Startup", 0x1E},
    {"CSIDL_COMMON_FAVORITES", kFile, "", "All Users\\Favorites", 0x1F},
    {"CSIDL_INTERNET_CACHE", kFile, "v4.72", "temporary Internet files", 0x20},
    {"CSIDL_COOKIES", kFile, "NT only", "Internet cookies", 0x21},
    {"CSIDL_HISTORY", kFile, "", "Internet history", 0x22},
    {"CSIDL_COMMON_APPDATA", kFile, "v5.0", "All Users\\Application Data", 0x23},
    {"CSIDL_WINDOWS", kFile, "v5.0", "Windows folder", 0x24},
    {"CSIDL_SYSTEM", kFile, "v5.0", "Windows\\System32", 0x25},
    {"CSIDL_PROGRAM_FILES", kFile, "v5.0", "C:\\Program Files", 0x26},
    {"CSIDL_MYPICTURES", kFile, "v5.0", "My Pictures", 0x27},
    {"CSIDL_PROFILE", kFile, "v5.0", "the user's profile folder", 0x28},
    {"CSIDL_SYSTEMX86", kFile, "", "x86 system folder", 0x29},
    {"CSIDL_PROGRAM_FILESX86", kFile, "", "x86 Program Files", 0x2A},
    {"CSIDL_PROGRAM_FILES_COMMON", kFile, "v5.0", "Program Files\\Common Files", 0x2B},
    {"CSIDL_PROGRAM_FILES_COMMONX86", kFile, "", "x86 Program Files\\Common Files", 0x2C},
    {"CSIDL_COMMON_TEMPLATES", kFile, "", "All Users\\Templates", 0x2D},
    {"CSIDL_COMMON_DOCUMENTS", kFile, "", "All Users\\Documents", 0x2E},
    {"CSIDL_COMMON_ADMINTOOLS", kFile, "v5.0", "All Users administrative tools", 0x2F},
    {"CSIDL_ADMINTOOLS", kFile, "v5.0", "administrative tools", 0x30},
    {"CSIDL_CONNECTIONS", kVirtual, "", "Network and Dial-up Connections", 0x31},
    {"CSIDL_COMMON_MUSIC", kFile, "", "All Users\\My Music", 0x35},
    {"CSIDL_COMMON_PICTURES", kFile, "", "All Users\\My Pictures", 0x36},
    {"CSIDL_COMMON_VIDEO", kFile, "", "All Users\\My Video", 0x37},
    {"CSIDL_RESOURCES", kFile, "", "Windows\\Resources", 0x38},
    {"CSIDL_RESOURCES_LOCALIZED", kFile, "", "localized resources", 0x39},
    {"CSIDL_COMMON_OEM_LINKS", kFile, "", "links to OEM specific applications", 0x3A},
    {"CSIDL_CDBURN_AREA", kFile, "", "staging area for CD burning", 0x3B},
    {"CSIDL_COMPUTERSNEARME", kVirtual, "", "Computers Near Me", 0x3D},
}};

}  // namespace

// Returns a view over the static array, so the span stays valid for the whole run and every call
// sees the same 57 rows in table order.
std::span<const SpecialFolderRow> SpecialFolderRows() { return kRows; }

// Joins name, kind, version and description with TAB and leaves csidl out. An empty version still
// gets both of its tabs, so the columns stay aligned by position. For example, the desktop row
// becomes CSIDL_DESKTOP, TAB, virtual, TAB, TAB, then its description.
std::string SpecialFolderRowText(const SpecialFolderRow& row) {
  std::string text(row.name);
  text += '\t';
  text += row.isVirtual ? "virtual" : "file";
  text += '\t';
  text += row.version;
  text += '\t';
  text += row.description;
  return text;
}

}  // namespace pellumar::installer
