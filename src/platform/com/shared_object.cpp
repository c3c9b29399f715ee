#include "platform/com/shared_object.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

namespace platform::com {
namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);

// The ELF header of the module this code is linked into, placed by the linker: the class, byte
// order and machine of every object the process can load.
extern "C" const Header __ehdr_start __attribute__((visibility("hidden")));

// A file opened for reading, closed when it goes.
class File {
 public:
  explicit File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~File() {
    if (fd_ >= 0) ::close(fd_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The file's size; -1 when it cannot be had.
  std::int64_t Size() const {
    struct stat status {};
    return ::fstat(fd_, &status) == 0 ? status.st_size : -1;
  }
  // Reads `size` bytes at `offset`; false when the file holds fewer.
  bool ReadAt(std::uint64_t offset, void* data, std::size_t size) const {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
      const ssize_t got = ::pread(fd_, bytes, size, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      bytes += got;
      size -= static_cast<std::size_t>(got);
      offset += static_cast<std::uint64_t>(got);
    }
    return true;
  }

 private:
  int fd_;
};

// Whether `count` entries of `entry_size` bytes from `offset` lie within a file of `size` bytes.
bool Within(std::uint64_t size, std::uint64_t offset, std::uint64_t count,
            std::uint64_t entry_size) {
  return offset <= size && count <= (size - offset) / (entry_size == 0 ? 1 : entry_size);
}

std::string Incomplete(const char* part) {
  return std::string("is incomplete: the file ends before ") + part;
}

}  // namespace

std::optional<std::string> SharedObjectDefect(const std::string& path) {
  const File file(path);
  const std::int64_t signed_size = file.IsOpen() ? file.Size() : -1;
  if (signed_size < 0) {
    return "cannot be read: " + std::error_code(errno, std::generic_category()).message();
  }
  const auto size = static_cast<std::uint64_t>(signed_size);

  unsigned char ident[EI_NIDENT] = {};
  if (!file.ReadAt(0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) {
    return "is not a shared library (no ELF header)";
  }
  if (ident[EI_CLASS] != __ehdr_start.e_ident[EI_CLASS] ||
      ident[EI_DATA] != __ehdr_start.e_ident[EI_DATA]) {
    return "was built for another machine";
  }
  Header header;
  if (!file.ReadAt(0, &header, sizeof header)) {
    return "is incomplete: the file ends inside its ELF header";
  }
  if (header.e_machine != __ehdr_start.e_machine) return "was built for another machine";
  if (header.e_type != ET_DYN) {
    return "is not a shared library (ELF type " + std::to_string(header.e_type) + ")";
  }
  if (header.e_ehsize != sizeof(Header) || header.e_phentsize != sizeof(ProgramHeader) ||
      (header.e_shoff != 0 && header.e_shentsize != sizeof(SectionHeader))) {
    return "has a damaged ELF header";
  }

  // Counts too large for the header live in the first section header.
  SectionHeader first_section{};
  const bool extended_counts = header.e_phnum == PN_XNUM || header.e_shnum == 0;
  if (header.e_shoff != 0 && extended_counts &&
      (!Within(size, header.e_shoff, 1, sizeof first_section) ||
       !file.ReadAt(header.e_shoff, &first_section, sizeof first_section))) {
    return Incomplete("its section headers");
  }
  const std::uint64_t program_count =
      header.e_phnum == PN_XNUM ? first_section.sh_info : header.e_phnum;
  const std::uint64_t section_count =
      header.e_shnum == 0 && header.e_shoff != 0 ? first_section.sh_size : header.e_shnum;

  if (!Within(size, header.e_phoff, program_count, sizeof(ProgramHeader))) {
    return Incomplete("the end of its program headers");
  }
  std::vector<ProgramHeader> programs(program_count);
  if (!file.ReadAt(header.e_phoff, programs.data(), programs.size() * sizeof(ProgramHeader))) {
    return Incomplete("the end of its program headers");
  }
  for (const ProgramHeader& program : programs) {
    if (program.p_type == PT_LOAD && !Within(size, program.p_offset, program.p_filesz, 1)) {
      return Incomplete("the end of a loadable segment");
    }
  }
  if (header.e_shoff != 0 && !Within(size, header.e_shoff, section_count, sizeof(SectionHeader))) {
    return Incomplete("the end of its section headers");
  }
  return std::nullopt;
}

}  // namespace platform::com
