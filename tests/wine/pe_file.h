// The one reader of a PE file in the Wine tests: a bounds-checked view of an image's headers,
// sections, export directory and import table, for 32-bit and 64-bit images alike.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lyrobe_test {

inline std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

// The file's bytes and a bounds-checked view of its headers, 32-bit or 64-bit.
class PeFile {
 public:
  explicit PeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto* dos = at<IMAGE_DOS_HEADER>(0);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return;
    ntOffset_ = static_cast<size_t>(dos->e_lfanew);
    const auto* signature = at<DWORD>(ntOffset_);
    if (!signature || *signature != IMAGE_NT_SIGNATURE) return;
    const auto* file = at<IMAGE_FILE_HEADER>(ntOffset_ + 4);
    const auto* magic = at<WORD>(ntOffset_ + 4 + sizeof(IMAGE_FILE_HEADER));
    if (!file || !magic) return;
    file_ = *file;
    magic_ = *magic;
    const size_t first = ntOffset_ + 4 + sizeof(IMAGE_FILE_HEADER) + file->SizeOfOptionalHeader;
    for (unsigned i = 0; i < file->NumberOfSections; ++i) {
      const auto* s = at<IMAGE_SECTION_HEADER>(first + i * sizeof(IMAGE_SECTION_HEADER));
      if (s) sections_.push_back(*s);
    }
    valid_ = true;
  }

  bool valid() const { return valid_; }
  const IMAGE_FILE_HEADER& file() const { return file_; }
  WORD magic() const { return magic_; }
  // The 64-bit optional header; nullptr for a 32-bit image.
  const IMAGE_OPTIONAL_HEADER64* optional64() const {
    if (magic_ != IMAGE_NT_OPTIONAL_HDR64_MAGIC) return nullptr;
    return at<IMAGE_OPTIONAL_HEADER64>(ntOffset_ + 4 + sizeof(IMAGE_FILE_HEADER));
  }
  // The 32-bit optional header; nullptr for a 64-bit image.
  const IMAGE_OPTIONAL_HEADER32* optional32() const {
    if (magic_ != IMAGE_NT_OPTIONAL_HDR32_MAGIC) return nullptr;
    return at<IMAGE_OPTIONAL_HEADER32>(ntOffset_ + 4 + sizeof(IMAGE_FILE_HEADER));
  }
  IMAGE_DATA_DIRECTORY directory(int index) const {
    if (const auto* o = optional64()) return o->DataDirectory[index];
    const auto* o32 = at<IMAGE_OPTIONAL_HEADER32>(ntOffset_ + 4 + sizeof(IMAGE_FILE_HEADER));
    return o32 ? o32->DataDirectory[index] : IMAGE_DATA_DIRECTORY{0, 0};
  }
  const std::vector<IMAGE_SECTION_HEADER>& sections() const { return sections_; }

  template <class T>
  const T* at(size_t offset) const {
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return nullptr;
    return reinterpret_cast<const T*>(bytes_.data() + offset);
  }
  size_t offsetOf(DWORD rva) const {
    for (const auto& s : sections_) {
      const DWORD size = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + size)
        return rva - s.VirtualAddress + s.PointerToRawData;
    }
    return 0;
  }
  template <class T>
  const T* atRva(DWORD rva) const {
    const size_t off = offsetOf(rva);
    return off ? at<T>(off) : nullptr;
  }
  std::string stringAt(DWORD rva) const {
    size_t off = offsetOf(rva);
    std::string s;
    while (off && off < bytes_.size() && bytes_[off] != 0) s.push_back(bytes_[off++]);
    return s;
  }

  // The export table: the module name, the ordinal base, the count of functions, and the
  // names in the order of the name table with the ordinal each one leads to.
  struct Exports {
    std::string module;
    DWORD base = 0;
    DWORD functions = 0;
    std::vector<std::pair<std::string, int>> names;
  };
  Exports exports() const {
    Exports e;
    const IMAGE_DATA_DIRECTORY dir = directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    const auto* exp = atRva<IMAGE_EXPORT_DIRECTORY>(dir.VirtualAddress);
    if (!exp) return e;
    e.module = stringAt(exp->Name);
    e.base = exp->Base;
    e.functions = exp->NumberOfFunctions;
    for (DWORD i = 0; i < exp->NumberOfNames; ++i) {
      const auto* nameRva = atRva<DWORD>(exp->AddressOfNames + i * 4);
      const auto* index = atRva<WORD>(exp->AddressOfNameOrdinals + i * 2);
      if (!nameRva || !index) break;
      e.names.push_back({stringAt(*nameRva), static_cast<int>(exp->Base + *index)});
    }
    return e;
  }

 private:
  std::vector<char> bytes_;
  size_t ntOffset_ = 0;
  IMAGE_FILE_HEADER file_ = {};
  WORD magic_ = 0;
  std::vector<IMAGE_SECTION_HEADER> sections_;
  bool valid_ = false;
};

// Every platform function an image imports, as "dll!function" with the DLL name in lower case
// (an import by ordinal as "dll!#N"); 32-bit or 64-bit thunks by the image's own kind.
inline std::set<std::string> ImportedFunctions(const PeFile& image) {
  const bool is64 = image.optional64() != nullptr;
  std::set<std::string> names;
  const IMAGE_DATA_DIRECTORY dir = image.directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  for (DWORD off = dir.VirtualAddress; dir.Size; off += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const auto* d = image.atRva<IMAGE_IMPORT_DESCRIPTOR>(off);
    if (!d || d->Name == 0) break;
    const std::string dll = Lower(image.stringAt(d->Name));
    DWORD thunk = d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk;
    for (;; thunk += is64 ? 8 : 4) {
      uint64_t entry = 0;
      if (is64) {
        const auto* e = image.atRva<uint64_t>(thunk);
        if (!e) break;
        entry = *e;
      } else {
        const auto* e = image.atRva<uint32_t>(thunk);
        if (!e) break;
        entry = *e;
      }
      if (entry == 0) break;
      const bool byOrdinal = is64 ? (entry >> 63) != 0 : (entry >> 31) != 0;
      if (byOrdinal) {
        names.insert(dll + "!#" + std::to_string(entry & 0xFFFF));
      } else {
        names.insert(dll + "!" + image.stringAt(static_cast<DWORD>(entry) + 2));
      }
    }
  }
  return names;
}

}  // namespace lyrobe_test
