// reg: reads and writes the registry from the shell, for set-up and tests.
//   reg add KEY [/v NAME | /ve] [/t REG_SZ|REG_DWORD|REG_BINARY] [/d DATA] [/f]
//   reg query KEY [/v NAME | /ve]
//   reg delete KEY [/v NAME | /ve] /f
// KEY is a root (HKCU, HKLM, HKCR, HKU, HKCC or the long names) and a key path: HKCU\Software\X.
// Exit status 0 on success, 1 when the registry refuses (a missing key or value, an existing value
// without /f), 2 for a wrong command line; the reason goes to stderr. Arguments and output are
// UTF-8; names and texts are stored in the ANSI code page.

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line/command_line.h"
#include "platform/registry/registry.h"
#include "platform/text/ansi.h"
#include "platform/text/strings.h"

namespace {

namespace cli = platform::command_line;
namespace reg = platform::registry;
using cli::BadCommandLine;
using platform::text::AnsiToUtf8;
using platform::text::UCase;
using platform::text::Utf8ToAnsi;

// Usage text handed to cli::Run in main; its first three forms are the ones ParseArguments and the
// operations below accept.
constexpr std::string_view kUsage =
    "usage: reg add KEY [/v NAME | /ve] [/t REG_SZ|REG_DWORD|REG_BINARY] [/d DATA] [/f]\n"
    "       reg query KEY [/v NAME | /ve]\n"
    "       reg delete KEY [/v NAME | /ve] /f\n"
    "       reg -h | --help | --version\n";

// A parsed command line. An unset value_name means the whole key: query lists it, delete removes
// it, and add only creates it. An empty value_name means the default value.
struct Command {
  std::string operation;
  std::string key_path;                   // ANSI
  // Set to an empty string by /ve, so an unset name and an empty name lead to different
  // operations.
  std::optional<std::string> value_name;  // ANSI; empty for /ve
  std::string type = "REG_SZ";
  std::string data;  // ANSI
  bool force = false;
};

// Operation and KEY are positional and must come first, in that order. Options may follow in any
// order, and a repeated option overwrites the earlier one. Keywords are matched after UCase, so
// "add", "/v" and "reg_dword" are accepted. Options that an operation does not use, such as /d
// with query, are accepted and ignored.
Command ParseArguments(cli::Arguments& arguments) {
  if (arguments.AtEnd()) throw BadCommandLine("missing operation (add, query or delete)");
  Command command;
  const std::string_view operation = arguments.Next();
  command.operation = UCase(operation);
  if (command.operation != "ADD" && command.operation != "QUERY" && command.operation != "DELETE") {
    throw BadCommandLine("unknown operation " + std::string(operation));
  }
  if (arguments.AtEnd()) throw BadCommandLine("missing KEY");
  // The path is converted to ANSI once here; later messages convert it back with AnsiToUtf8.
  command.key_path = Utf8ToAnsi(arguments.Next());
  while (!arguments.AtEnd()) {
    const std::string_view argument = arguments.Next();
    const std::string option = UCase(argument);
    if (option == "/V") {
      command.value_name = Utf8ToAnsi(arguments.TextOf(argument, "a value name"));
    } else if (option == "/VE") {
      command.value_name = std::string();
    } else if (option == "/T") {
      command.type = UCase(arguments.TextOf(argument, "a type"));
    } else if (option == "/D") {
      command.data = Utf8ToAnsi(arguments.TextOf(argument, "data"));
    } else if (option == "/F") {
      command.force = true;
    } else {
      throw cli::UnknownOption(argument);
    }
  }
  return command;
}

// A refusal of the registry; one for a malformed key path or name is the command line's.
void Check(reg::Status status, const std::string& what) {
  if (status == reg::kSuccess) return;
  const std::string message = what + ": " + reg::StatusMessage(status);
  if (status == reg::kInvalidParameter) throw BadCommandLine(message);
  throw std::runtime_error(message);
}

// An open key, closed at the end of the scope.
class Key {
 public:
  // Splits the path into root and sub-key before any registry call, so an unknown root is reported
  // as a command-line error.
  Key(const std::string& key_path, reg::Access access, bool create) {
    reg::HKey root;
    std::string_view sub_key;
    if (reg::ParseKeyPath(key_path, &root, &sub_key) != reg::kSuccess) {
      throw BadCommandLine("invalid key " + AnsiToUtf8(key_path) +
                           " (it starts with HKCU, HKLM, HKCR, HKU or HKCC)");
    }
    // Add passes create=true (CreateKey); Query and Delete open an existing key, so a missing key
    // fails here with the path in the message.
    Check(create ? reg::CreateKey(root, sub_key, access, &key_)
                 : reg::OpenKey(root, sub_key, access, &key_),
          AnsiToUtf8(key_path));
  }
  // Copying is deleted so the handle is closed by exactly one destructor.
  ~Key() { reg::CloseKey(key_); }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  // Lends the handle without giving up ownership; it is valid only while this Key lives.
  reg::HKey get() const { return key_; }

 private:
  reg::HKey key_{};
};

// Requires value_name to be set. For example, /ve on HKCU\Software\X gives "HKCU\Software\X value
// (Default)".
std::string ValueLabel(const Command& command) {
  const std::string name = command.value_name->empty() ? "(Default)" : *command.value_name;
  return AnsiToUtf8(command.key_path + " value " + name);
}

// Decimal by default, hexadecimal after 0x or 0X. For example, "0x10" parses "10" in base 16 to
// 16. Empty digits ("" or "0x"), signs, spaces, trailing characters and values above 4294967295
// are rejected.
std::vector<std::uint8_t> EncodeDword(const std::string& data) {
  std::string_view digits = data;
  int base = 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    digits.remove_prefix(2);
    base = 16;
  }
  std::uint32_t number = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw BadCommandLine(
        "REG_DWORD data must be a number from 0 to 4294967295 (or 0x0 to 0xFFFFFFFF): " +
        AnsiToUtf8(data));
  }
  // Least significant byte first. For example, 258 becomes {2, 1, 0, 0}.
  return {std::uint8_t(number), std::uint8_t(number >> 8), std::uint8_t(number >> 16),
          std::uint8_t(number >> 24)};
}

// Each two characters make one byte, with hex digits in either case: "0AfF" gives {0x0A, 0xFF}.
// Empty data gives an empty value.
std::vector<std::uint8_t> EncodeBinary(const std::string& data) {
  std::vector<std::uint8_t> bytes;
  if (data.size() % 2 != 0) throw BadCommandLine("REG_BINARY data must be pairs of hex digits");
  for (std::size_t i = 0; i < data.size(); i += 2) {
    std::uint8_t byte = 0;
    const auto [end, error] = std::from_chars(data.data() + i, data.data() + i + 2, byte, 16);
    if (error != std::errc() || end != data.data() + i + 2) {
      throw BadCommandLine("REG_BINARY data must be pairs of hex digits: " + AnsiToUtf8(data));
    }
    bytes.push_back(byte);
  }
  return bytes;
}

// The type was upper-cased during parsing. REG_SZ stores the ANSI text plus one terminating zero,
// so empty data stores the single byte 0.
std::pair<reg::ValueType, std::vector<std::uint8_t>> Encode(const Command& command) {
  if (command.type == "REG_SZ") {
    std::vector<std::uint8_t> bytes(command.data.begin(), command.data.end());
    bytes.push_back(0);
    return {reg::ValueType::kSz, std::move(bytes)};
  }
  if (command.type == "REG_DWORD") return {reg::ValueType::kDword, EncodeDword(command.data)};
  if (command.type == "REG_BINARY") return {reg::ValueType::kBinary, EncodeBinary(command.data)};
  throw BadCommandLine("unsupported type " + command.type +
                       " (use REG_SZ, REG_DWORD or REG_BINARY)");
}

// Encode runs first, so a bad /t or /d fails before the key is created.
void Add(const Command& command) {
  // The data are checked before anything is written.
  const auto [type, data] = Encode(command);
  Key key(command.key_path, reg::kQueryValue | reg::kSetValue, true);
  // With neither /v nor /ve, only the key is created; the data were still checked.
  if (!command.value_name) return;
  // Any result other than kFileNotFound, including other errors, counts as an existing value, so
  // nothing is overwritten without /f.
  if (!command.force &&
      reg::QueryValue(key.get(), *command.value_name, nullptr, {}, nullptr) != reg::kFileNotFound) {
    throw std::runtime_error(ValueLabel(command) + " exists; add /f to overwrite it");
  }
  Check(reg::SetValue(key.get(), *command.value_name, type, data), ValueLabel(command));
}

// Types not listed show as REG_ followed by their decimal number.
std::string TypeName(reg::ValueType type) {
  switch (type) {
    case reg::ValueType::kNone: return "REG_NONE";
    case reg::ValueType::kSz: return "REG_SZ";
    case reg::ValueType::kExpandSz: return "REG_EXPAND_SZ";
    case reg::ValueType::kBinary: return "REG_BINARY";
    case reg::ValueType::kDword: return "REG_DWORD";
    case reg::ValueType::kMultiSz: return "REG_MULTI_SZ";
    case reg::ValueType::kQword: return "REG_QWORD";
  }
  return "REG_" + std::to_string(static_cast<std::uint32_t>(type));
}

// One value as a line of the query: four blanks, name, type and data separated by four blanks.
std::string ValueLine(reg::HKey key, const std::string& name) {
  reg::ValueType type{};
  std::vector<std::uint8_t> data;
  // A missing value raises runtime_error through Check.
  Check(reg::QueryWholeValue(key, name, &type, &data), "value " + AnsiToUtf8(name));
  std::string shown;
  // Only one trailing zero is dropped; zeros inside the text stay.
  if (type == reg::ValueType::kSz || type == reg::ValueType::kExpandSz) {
    shown.assign(data.begin(), data.end());
    if (!shown.empty() && shown.back() == '\0') shown.pop_back();
    shown = AnsiToUtf8(shown);
  } else if (type == reg::ValueType::kDword && data.size() == 4) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x",
                  unsigned(data[0] | data[1] << 8 | data[2] << 16 | unsigned(data[3]) << 24));
    shown = hex;
  } else {
    for (const std::uint8_t byte : data) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", byte);
      shown += hex;
    }
  }
  return "    " + (name.empty() ? "(Default)" : AnsiToUtf8(name)) + "    " + TypeName(type) +
         "    " + shown + "\n";
}

// The key is opened read-only and never created. Output is gathered in out and written once, so a
// failure partway through prints nothing.
void Query(const Command& command) {
  Key key(command.key_path, reg::kRead, false);
  std::string out = "\n" + AnsiToUtf8(command.key_path) + "\n";
  if (command.value_name) {
    out += ValueLine(key.get(), *command.value_name);
  } else {
    std::string name;
    // Enumeration stops at the first status other than kSuccess, whether that means the end of the
    // list or an error.
    for (std::uint32_t i = 0;
         reg::EnumValue(key.get(), i, &name, nullptr, nullptr) == reg::kSuccess; ++i) {
      out += ValueLine(key.get(), name);
    }
    out += "\n";
    // Sub-keys are listed as full paths after a blank line, reusing the name buffer.
    for (std::uint32_t i = 0; reg::EnumKey(key.get(), i, &name) == reg::kSuccess; ++i) {
      out += AnsiToUtf8(command.key_path + "\\" + name) + "\n";
    }
  }
  std::cout << out;
}

void Delete(const Command& command) {
  // Refuses before touching the registry, so a delete without /f never changes anything.
  if (!command.force) throw BadCommandLine("reg delete asks no question; add /f to delete");
  if (command.value_name) {
    // kSetValue is the only access needed to remove a value.
    Key key(command.key_path, reg::kSetValue, false);
    Check(reg::DeleteValue(key.get(), *command.value_name), ValueLabel(command));
    return;
  }
  // DeleteKeyPath parses the path itself, so an invalid root is reported through Check rather than
  // by Key.
  Check(reg::DeleteKeyPath(command.key_path), AnsiToUtf8(command.key_path));
}

// The operation was already validated by ParseArguments, so the final else is DELETE. Failures
// leave as exceptions for cli::Run to handle.
int RunOperation(cli::Arguments& arguments) {
  const Command command = ParseArguments(arguments);
  if (command.operation == "ADD") {
    Add(command);
  } else if (command.operation == "QUERY") {
    Query(command);
  } else {
    Delete(command);
  }
  return cli::kExitDone;
}

}  // namespace

int main(int argc, char** argv) { return cli::Run("reg", kUsage, argc, argv, RunOperation); }
