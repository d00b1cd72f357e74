// The built lyrobeDLL.dll as a file: its export table, its imports and its image flags, read
// from the PE headers; and its exports as the loader resolves them. One test for both images:
// it checks the image of this build's bitness, whose own facts (machine, header kind, entry
// point code, required flags) are the data below.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lyrobe_dll.h"
#include "paths.h"
#include "pe_file.h"
#include "test_support.h"

namespace lyrobe_test {
namespace {

// Every platform function the DLL imports, as "dll!function" with the DLL name in lower case:
// exactly the calls the library makes. No C runtime, no start-up code: nothing else.
const std::set<std::string> kImports = {
    "advapi32.dll!RegCloseKey",     "advapi32.dll!RegOpenKeyExA",  "advapi32.dll!RegQueryValueExA",
    "kernel32.dll!CloseHandle",     "kernel32.dll!CreateMutexA",   "kernel32.dll!CreateProcessA",
    "kernel32.dll!GetLastError",    "kernel32.dll!GetProcessHeap", "kernel32.dll!GetTickCount",
    "kernel32.dll!HeapAlloc",       "kernel32.dll!HeapFree",
    "kernel32.dll!ReleaseMutex",    "shell32.dll!ShellExecuteA",   "user32.dll!FindWindowA",
    "user32.dll!GetDesktopWindow",  "user32.dll!GetKeyState",      "user32.dll!GetWindowLongA",
    "user32.dll!GetWindowRect",     "user32.dll!GetWindowTextA",   "user32.dll!IsHungAppWindow",
    "user32.dll!IsWindow",          "user32.dll!MapVirtualKeyA",   "user32.dll!MessageBoxA",
    "user32.dll!MsgWaitForMultipleObjects", "user32.dll!PeekMessageA", "user32.dll!PostMessageA",
    "user32.dll!SendMessageA",      "user32.dll!SetWindowPos",     "user32.dll!SetWindowTextA",
    "user32.dll!ShowWindow",        "user32.dll!VkKeyScanA",       "user32.dll!WaitForInputIdle",
};

// What differs between the two images.
struct ImageFacts {
  WORD machine;
  WORD magic;  // the optional header's kind
  // The entry point, `return TRUE`: mov eax, 1; then ret 12 for a stdcall function of three
  // arguments (x86), or a plain ret (x64 leaves the arguments to the caller).
  std::vector<unsigned char> entryCode;
  WORD dllCharacteristics;  // flags the image must carry
  // The other build's image beside this one, whose names and imports must be the same; null
  // where no such build is guaranteed (the 32-bit build is tested on its own too).
  const char* otherImage;
};

#ifdef _WIN64
const ImageFacts kFacts = {
    IMAGE_FILE_MACHINE_AMD64, IMAGE_NT_OPTIONAL_HDR64_MAGIC, {0xB8, 0x01, 0x00, 0x00, 0x00, 0xC3},
    IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE | IMAGE_DLLCHARACTERISTICS_NX_COMPAT |
        IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA,
    "..\\..\\win\\bin\\lyrobeDLL.dll"};
#else
const ImageFacts kFacts = {
    IMAGE_FILE_MACHINE_I386, IMAGE_NT_OPTIONAL_HDR32_MAGIC,
    {0xB8, 0x01, 0x00, 0x00, 0x00, 0xC2, 0x0C, 0x00},
    IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE | IMAGE_DLLCHARACTERISTICS_NX_COMPAT, nullptr};
#endif

// The optional header's fields that both kinds have.
DWORD EntryPoint(const PeFile& image) {
  if (const auto* o = image.optional64()) return o->AddressOfEntryPoint;
  return image.optional32() ? image.optional32()->AddressOfEntryPoint : 0;
}
WORD DllCharacteristics(const PeFile& image) {
  if (const auto* o = image.optional64()) return o->DllCharacteristics;
  return image.optional32() ? image.optional32()->DllCharacteristics : 0;
}

// The other build's image, or null when this build has none to compare with.
const PeFile* OtherImage() {
  if (!kFacts.otherImage) return nullptr;
  static const PeFile image(ExeFolder() + kFacts.otherImage);
  return &image;
}

// Names and ordinals of the header's export table.
std::map<std::string, int> TableExports() {
  std::map<std::string, int> out;
  for (const ExportRow& row : ExportRows()) out[row.name] = row.ordinal;
  return out;
}

class PeImage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { image_ = new PeFile(DllPath()); }
  static void TearDownTestSuite() {
    delete image_;
    image_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(image_->valid()) << "cannot read the PE headers of " << DllPath();
    ASSERT_EQ(kFacts.magic, image_->magic()) << "not an image of this build's bitness: " << DllPath();
  }
  static PeFile* image_;
};
PeFile* PeImage::image_ = nullptr;

TEST_F(PeImage, IsADllOfThisBuildsBitness) {
  EXPECT_EQ(kFacts.machine, image_->file().Machine);
  EXPECT_TRUE(image_->file().Characteristics & IMAGE_FILE_DLL);
  EXPECT_EQ(kFacts.magic, image_->magic());
}

// The one reader of an export directory: the file's, checked against the header's table; the
// name table in the sorted order that the loader's search relies on, and the same as the other
// image's.
TEST_F(PeImage, ExportsExactlyTheTablesNamesAtTheirOrdinals) {
  const IMAGE_DATA_DIRECTORY& dir = image_->directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
  ASSERT_NE(0u, dir.Size);
  const auto* exp = image_->atRva<IMAGE_EXPORT_DIRECTORY>(dir.VirtualAddress);
  ASSERT_NE(nullptr, exp);

  EXPECT_EQ(LYROBE_DLL_NAME, image_->stringAt(exp->Name));
  EXPECT_EQ(1u, exp->Base);
  EXPECT_EQ(static_cast<DWORD>(LYROBE_EXPORT_COUNT), exp->NumberOfFunctions);
  EXPECT_EQ(static_cast<DWORD>(LYROBE_EXPORT_COUNT), exp->NumberOfNames);

  // Every ordinal has code behind it, inside the image and not a forwarder.
  for (DWORD i = 0; i < exp->NumberOfFunctions; ++i) {
    const auto* address = image_->atRva<DWORD>(exp->AddressOfFunctions + i * 4);
    ASSERT_NE(nullptr, address);
    SCOPED_TRACE("ordinal " + std::to_string(exp->Base + i));
    EXPECT_NE(0u, *address);
    EXPECT_FALSE(*address >= dir.VirtualAddress && *address < dir.VirtualAddress + dir.Size)
        << "forwarded export";
  }

  std::map<std::string, int> named;
  for (DWORD i = 0; i < exp->NumberOfNames; ++i) {
    const auto* nameRva = image_->atRva<DWORD>(exp->AddressOfNames + i * 4);
    const auto* index = image_->atRva<WORD>(exp->AddressOfNameOrdinals + i * 2);
    ASSERT_NE(nullptr, nameRva);
    ASSERT_NE(nullptr, index);
    named[image_->stringAt(*nameRva)] = static_cast<int>(exp->Base + *index);
  }
  // Exact: no other name, no decorated name (_Play@0, Play@0), each at its ordinal.
  EXPECT_EQ(TableExports(), named);

  const PeFile::Exports mine = image_->exports();
  std::vector<std::string> names;
  std::set<int> ordinals;
  for (const auto& n : mine.names) {
    names.push_back(n.first);
    ordinals.insert(n.second);
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(static_cast<size_t>(LYROBE_EXPORT_COUNT), ordinals.size());
  ASSERT_FALSE(ordinals.empty());
  EXPECT_EQ(1, *ordinals.begin());
  EXPECT_EQ(LYROBE_EXPORT_COUNT, *ordinals.rbegin());
  if (const PeFile* other = OtherImage()) {
    ASSERT_TRUE(other->valid()) << "the other build's lyrobeDLL.dll is not beside this build";
    EXPECT_EQ(other->exports().names, mine.names);  // in table order: names, ordinals, sorting
  }
}

// The loader finds each export under its name and under its ordinal at the same address.
TEST_F(PeImage, LoaderResolvesEachNameAndOrdinalToTheSameFunction) {
  HMODULE dll = Dll();
  for (const ExportRow& e : ExportRows()) {
    SCOPED_TRACE(e.name);
    FARPROC byName = GetProcAddress(dll, e.name);
    FARPROC byOrdinal = GetProcAddress(dll, MAKEINTRESOURCEA(e.ordinal));
    EXPECT_NE(nullptr, byName);
    EXPECT_EQ(byName, byOrdinal);
  }
  EXPECT_EQ(nullptr, GetProcAddress(dll, MAKEINTRESOURCEA(LYROBE_EXPORT_COUNT + 1)));
  // The table loaded by lyrobe_load_exports holds the same addresses, member by member.
  const LyrobeExports& lib = Lib();
#define LYROBE_TEST_SAME(result, name, cname, ordinal, bytes, params) \
  EXPECT_EQ(reinterpret_cast<FARPROC>(lib.cname), GetProcAddress(dll, #name)) << #name;
  LYROBE_EXPORTS(LYROBE_TEST_SAME)
#undef LYROBE_TEST_SAME
}

TEST_F(PeImage, ImportsExactlyThePlatformFunctionsTheLibraryCalls) {
  EXPECT_EQ(kImports, ImportedFunctions(*image_));
  EXPECT_EQ(0u, image_->directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT).Size) << "delay imports";
  if (const PeFile* other = OtherImage()) {
    ASSERT_TRUE(other->valid()) << "the other build's lyrobeDLL.dll is not beside this build";
    EXPECT_EQ(ImportedFunctions(*other), ImportedFunctions(*image_));
  }
}

// Loading runs nothing of the library's: no TLS callbacks, and the entry point only returns
// TRUE (kFacts.entryCode).
TEST_F(PeImage, NoTlsDirectoryAndAnEntryPointThatOnlyReturnsTrue) {
  EXPECT_EQ(0u, image_->directory(IMAGE_DIRECTORY_ENTRY_TLS).VirtualAddress);
  EXPECT_EQ(0u, image_->directory(IMAGE_DIRECTORY_ENTRY_TLS).Size);
  const DWORD entry = EntryPoint(*image_);
  ASSERT_NE(0u, entry);
  const auto* code = image_->atRva<unsigned char[8]>(entry);
  ASSERT_NE(nullptr, code);
  EXPECT_EQ(0, memcmp(kFacts.entryCode.data(), *code, kFacts.entryCode.size()))
      << "entry point code differs";
}

// Relocatable (with high-entropy addresses in the 64-bit image), and no section both writable
// and executable.
TEST_F(PeImage, RelocatableAndNonExecutableData) {
  const WORD flags = DllCharacteristics(*image_);
  EXPECT_EQ(kFacts.dllCharacteristics, flags & kFacts.dllCharacteristics)
      << "DllCharacteristics " << flags;
  EXPECT_NE(0u, image_->directory(IMAGE_DIRECTORY_ENTRY_BASERELOC).Size);
  EXPECT_EQ(0, image_->file().Characteristics & IMAGE_FILE_RELOCS_STRIPPED);
  for (const auto& s : image_->sections()) {
    const std::string name(reinterpret_cast<const char*>(s.Name), strnlen(reinterpret_cast<const char*>(s.Name), 8));
    SCOPED_TRACE("section " + name);
    EXPECT_FALSE((s.Characteristics & IMAGE_SCN_MEM_WRITE) && (s.Characteristics & IMAGE_SCN_MEM_EXECUTE));
  }
}

}  // namespace
}  // namespace lyrobe_test
