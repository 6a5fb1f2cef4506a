#include "tests/pe_image.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "toolkit/base/win.h"

namespace {

class Reader {
 public:
  explicit Reader(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

  template <typename T>
  bool At(std::size_t offset, T& out) const {
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return false;
    std::memcpy(&out, bytes_.data() + offset, sizeof(T));
    return true;
  }

  std::string TextAt(std::size_t offset) const {
    std::string text;
    while (offset < bytes_.size() && bytes_[offset] != '\0') text += bytes_[offset++];
    return text;
  }

 private:
  std::vector<char> bytes_;
};

// Maps a relative virtual address to its offset in the file.
bool FileOffset(const std::vector<IMAGE_SECTION_HEADER>& sections, DWORD rva, std::size_t& offset) {
  for (const auto& section : sections) {
    const DWORD size = std::max(section.Misc.VirtualSize, section.SizeOfRawData);
    if (rva >= section.VirtualAddress && rva < section.VirtualAddress + size) {
      offset = rva - section.VirtualAddress + section.PointerToRawData;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ReadPeImage(const std::string& path, PeImage& image) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const Reader pe(std::vector<char>(std::istreambuf_iterator<char>(file), {}));

  IMAGE_DOS_HEADER dos{};
  IMAGE_NT_HEADERS32 nt{};
  if (!pe.At(0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE) return false;
  const auto ntOffset = static_cast<std::size_t>(dos.e_lfanew);
  if (!pe.At(ntOffset, nt) || nt.Signature != IMAGE_NT_SIGNATURE ||
      nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
    return false;
  }
  image.machine = nt.FileHeader.Machine;
  image.subsystem = nt.OptionalHeader.Subsystem;

  std::vector<IMAGE_SECTION_HEADER> sections(nt.FileHeader.NumberOfSections);
  const std::size_t sectionTable =
      ntOffset + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) + nt.FileHeader.SizeOfOptionalHeader;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!pe.At(sectionTable + i * sizeof(IMAGE_SECTION_HEADER), sections[i])) return false;
  }

  const auto& exportDir = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  std::size_t offset = 0;
  if (exportDir.Size != 0 && FileOffset(sections, exportDir.VirtualAddress, offset)) {
    IMAGE_EXPORT_DIRECTORY exports{};
    std::size_t names = 0;
    if (!pe.At(offset, exports) || !FileOffset(sections, exports.AddressOfNames, names)) return false;
    for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
      DWORD nameRva = 0;
      std::size_t name = 0;
      if (!pe.At(names + i * sizeof(DWORD), nameRva) || !FileOffset(sections, nameRva, name)) return false;
      image.exports.push_back(pe.TextAt(name));
    }
  }

  const auto& importDir = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (importDir.Size != 0 && FileOffset(sections, importDir.VirtualAddress, offset)) {
    for (IMAGE_IMPORT_DESCRIPTOR entry{}; pe.At(offset, entry) && entry.Name != 0;
         offset += sizeof(entry)) {
      std::size_t name = 0;
      if (!FileOffset(sections, entry.Name, name)) return false;
      image.imports.push_back(pe.TextAt(name));
    }
  }
  return true;
}
