// The 64-bit image's own ABI facts, in place of the 32-bit stack-cleanup tests (the image's
// headers, exports and imports are checked for both bitnesses by tests/wine/pe_image_test.cpp):
// unwind data for every export, argument registers whose upper bits do not count, pointers and
// window handles passed whole, and a 64-bit host driving the 32-bit stand-in in its own process.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#ifndef LYROBE_NO_PROTOTYPES
#define LYROBE_NO_PROTOTYPES  // the exports are looked up here, as a loading host does
#endif
#include "paths.h"
#include "pe_file.h"
#include "processes.h"
#include "lyrobe.h"
#include "test_support.h"

static_assert(sizeof(void*) == 8, "the 64-bit build's own tests");

namespace lyrobe_test {
namespace {

using standin::SentCommand;
using standin::SentUser;

// ---- The image as a file ------------------------------------------------------------------

const PeFile& Image64() {
  static const PeFile image(ExeFolder() + "lyrobeDLL.dll");
  return image;
}

// x64 finds a frame's caller through the function's unwind data: an export without it would
// break every stack walk through the library (a host's exception handler, a debugger).
TEST(Abi64Image, EveryExportHasUnwindData) {
  HMODULE dll = Dll();
  ASSERT_EQ(static_cast<size_t>(LYROBE_EXPORT_COUNT), Image64().exports().names.size());
  for (const auto& n : Image64().exports().names) {
    SCOPED_TRACE(n.first);
    const DWORD64 address = reinterpret_cast<DWORD64>(GetProcAddress(dll, n.first.c_str()));
    DWORD64 base = 0;
    const RUNTIME_FUNCTION* entry = RtlLookupFunctionEntry(address, &base, nullptr);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(reinterpret_cast<DWORD64>(dll), base);
    EXPECT_EQ(address - base, entry->BeginAddress);
  }
}

// ---- Argument registers and pointers ------------------------------------------------------

// An export of the loaded DLL as a pointer of the given type.
template <class F>
F Fn(const char* name) {
  FARPROC p = GetProcAddress(Dll(), name);
  EXPECT_NE(nullptr, p) << name;
  F f;
  memcpy(&f, &p, sizeof f);
  return f;
}
using TextFn = void(WINAPI*)(const char*);  // a counted string's first character

// A counted string made by the header's lyrobe_counted_string, the one definition for both
// images, in storage of its own; unchanged() compares every byte with the string as built.
class Counted {
 public:
  explicit Counted(const std::string& text, int32_t refCount = 1)
      : block_(LYROBE_COUNTED_STRING_SIZE(text.size())) {
    ptr_ = lyrobe_counted_string(block_.data(), block_.size(), text.data(),
                                 static_cast<int32_t>(text.size()), refCount);
    copy_ = block_;
  }
  const char* ptr() const { return reinterpret_cast<const char*>(ptr_); }
  bool unchanged() const { return block_ == copy_; }

 private:
  std::vector<unsigned char> block_;
  std::vector<unsigned char> copy_;
  LyrobeCountedString ptr_ = nullptr;
};

// Every argument as a whole 64-bit register (RCX, RDX, R8, R9), the result as all of RAX.
using Fn64 = uint64_t(WINAPI*)(uint64_t, uint64_t, uint64_t, uint64_t);

uint64_t Call64(const char* name, uint64_t a = 0, uint64_t b = 0, uint64_t c = 0,
                uint64_t d = 0) {
  return Fn<Fn64>(name)(a, b, c, d);
}

constexpr uint64_t kHigh32 = 0xA5C3F00D00000000ull;  // garbage above a 32-bit argument
constexpr uint64_t kHigh56 = 0x5AC3F00DBEEF1200ull;  // garbage above a byte or flag argument

// One export called twice with the same low bits, once clean and once with garbage above them:
// the same messages reach the player and the same 32-bit result comes back.
struct RegisterCase {
  const char* name;
  std::vector<uint64_t> clean;   // the arguments as a host passes them
  std::vector<uint64_t> dirty;   // upper bits that only garbage sits in (ORed in)
  std::vector<Recorded> expected;
  uint32_t mask;                 // result bits that count
};

TEST(Abi64Registers, UpperBitsOfNumericArgumentsDoNotCount) {
  const std::vector<RegisterCase> cases = {
      {"SetVolume", {200}, {kHigh56}, {SentUser(200, 122)}, 0xFFFFFFFFu},
      {"SetPanning", {0}, {kHigh56}, {SentUser(0xFFFFFF81u, 123)}, 0xFFFFFFFFu},
      {"GetEQ", {3}, {kHigh56}, {SentUser(3, 127)}, 0xFFFFFFFFu},
      {"SetEQ", {4, 9}, {kHigh56, kHigh56}, {SentUser(4, 127), SentUser(9, 128)}, 0xFFFFFFFFu},
      {"SetEQOn", {1}, {kHigh56}, {SentUser(11, 127), SentUser(1, 128)}, 0},
      {"SetPlayListPos", {0}, {kHigh32}, {SentUser(0xFFFFFFFFu, 121)}, 0xFFFFFFFFu},
      {"JumpToTime", {0x80000000u}, {kHigh32}, {SentUser(0x80000000u, 106)}, 0xFFu},
      {"SetSongPos", {1234}, {kHigh32}, {SentUser(1234, 106)}, 0xFFu},
      {"PressButton", {2, 1}, {kHigh56, kHigh56}, {SentCommand(40155)}, 0xFFFFFFFFu},
      {"Volume", {0}, {kHigh56}, {SentCommand(40059)}, 0xFFFFFFFFu},
      {"FFwd_Rew", {1}, {kHigh56}, {SentCommand(40060)}, 0xFFFFFFFFu},
  };
  for (const RegisterCase& c : cases) {
    SCOPED_TRACE(c.name);
    uint64_t results[2];
    for (int dirty = 0; dirty < 2; ++dirty) {
      auto player = LinkPlayer();
      player->setScript([](UINT msg, WPARAM w, LPARAM l, LRESULT* reply) {
        if (msg == WM_COMMAND) *reply = 0x5A000000 + static_cast<LRESULT>(w);
        else if (msg == WM_USER && l == 127) *reply = 0;  // every equaliser value reads 0
        else if (msg == WM_USER) *reply = 0x70000000 + static_cast<LRESULT>(l);
        else return false;
        return true;
      });
      uint64_t a[4] = {0, 0, 0, 0};
      for (size_t i = 0; i < c.clean.size(); ++i) a[i] = c.clean[i] | (dirty ? c.dirty[i] : 0);
      results[dirty] = Call64(c.name, a[0], a[1], a[2], a[3]);
      ExpectSequence(c.expected, player->take());
    }
    EXPECT_EQ(results[0] & c.mask, results[1] & c.mask);
  }
  ResetLink();
}

TEST(Abi64Registers, UpperBitsOfPureArgumentsDoNotCount) {
  ResetLink();
  // ShiftToKeyType: only the low byte of the modifiers.
  EXPECT_EQ(2u, Call64("ShiftToKeyType", kHigh56 | 0x05) & 0xFF);
  EXPECT_EQ(0u, Call64("ShiftToKeyType", 0x0100000000ull | 0x00) & 0xFF);
  // IntToTimeStr: 32-bit time and maximum, byte format, the buffer pointer whole.
  char text[64] = {0};
  EXPECT_EQ(8u, static_cast<uint32_t>(Call64("IntToTimeStr", kHigh32 | 61500u, kHigh56 | 1u,
                                             reinterpret_cast<uint64_t>(text), kHigh32 | 40u)));
  EXPECT_STREQ("1:01.500", text);
  // A negative time and a maximum of 4: the sign is bit 31, not bit 63.
  EXPECT_EQ(4u, static_cast<uint32_t>(Call64("IntToTimeStr", 0x00000000FFFFFC18ull, 3,
                                             reinterpret_cast<uint64_t>(text), kHigh32 | 4u)));
  EXPECT_STREQ("-1.0", text);
  // A maximum of 0 with garbage above it is 0, and the text is empty.
  EXPECT_EQ(0u, static_cast<uint32_t>(Call64("IntToTimeStr", 1000, 2,
                                             reinterpret_cast<uint64_t>(text), kHigh32)));
  EXPECT_STREQ("", text);
  // ConvVersion reads the low 16 bits of a 32-bit version.
  char version[64] = {0};
  const uint32_t n = static_cast<uint32_t>(Call64("ConvVersion", kHigh32 | 0x2009u,
                                                  reinterpret_cast<uint64_t>(version),
                                                  kHigh32 | 200u));
  EXPECT_EQ(strlen(version), n);
  char clean[64] = {0};
  EXPECT_EQ(n, static_cast<uint32_t>(Call64("ConvVersion", 0x2009u,
                                            reinterpret_cast<uint64_t>(clean), 200u)));
  EXPECT_STREQ(clean, version);
}

// Memory above 4 GB, so that a pointer cut to 32 bits cannot reach it.
class HighBlock {
 public:
  explicit HighBlock(size_t size) {
    for (uint64_t at = 0x7F0000000000ull; !block_ && at > 0x100000000ull; at -= 0x10000000000ull)
      block_ = static_cast<unsigned char*>(VirtualAlloc(reinterpret_cast<void*>(at), size,
                                                        MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  }
  ~HighBlock() {
    if (block_) VirtualFree(block_, 0, MEM_RELEASE);
  }
  unsigned char* get() const { return block_; }

 private:
  unsigned char* block_ = nullptr;
};

TEST(Abi64Pointers, BuffersAndCountedStringsAbove4GbArePassedWhole) {
  HighBlock high(65536);
  ASSERT_NE(nullptr, high.get());
  ASSERT_GT(reinterpret_cast<uint64_t>(high.get()), 0xFFFFFFFFull);
  char* text = reinterpret_cast<char*>(high.get());

  EXPECT_EQ(12, Fn<int32_t(WINAPI*)(int32_t, uint32_t, char*, int32_t)>("IntToTimeStr")(
                    3723004, 0, text, 255));
  EXPECT_STREQ("01:02:03.004", text);

  // A counted string in the 32-bit header layout, above 4 GB: reference count at -8, length at
  // -4. The 8 bytes before them hold what a 64-bit Free Pascal header would (they do not count).
  unsigned char* block = high.get() + 4096;
  const int64_t pascalCount = 0x1111111111111111, pascalLength = 99;
  const int32_t refCount = 1, length = 3;
  memcpy(block, &pascalCount, 8);
  memcpy(block + 8, &pascalLength, 8);  // overlapped by the 32-bit header below
  memcpy(block + 8, &refCount, 4);
  memcpy(block + 12, &length, 4);
  memcpy(block + 16, "a\xE9z", 4);
  const char* counted = reinterpret_cast<const char*>(block + 16);
  auto player = LinkPlayer();
  Fn<TextFn>("AddFileToListNow")(counted);
  ExpectSequence({SentUser('a', 100), SentUser(0xE9, 100), SentUser('z', 100), SentUser(0, 100)},
                 player->take());
  Fn<TextFn>("SetAmpCaption")(counted);
  EXPECT_EQ(std::vector<std::string>{"a\xE9z"}, player->setTexts());
  player->clear();

  char* caption = text + 8192;
  EXPECT_EQ(3, Fn<int32_t(WINAPI*)(char*, int32_t)>("GetAmpCaption")(caption, 0));
  EXPECT_STREQ("a\xE9z", caption);

  // GetAmpPos writes two 32-bit integers: the 4 bytes after each are untouched.
  unsigned char* slots = high.get() + 12288;
  memset(slots, 0xCC, 16);
  auto getPos = Fn<void(WINAPI*)(int32_t*, int32_t*)>("GetAmpPos");
  getPos(reinterpret_cast<int32_t*>(slots), reinterpret_cast<int32_t*>(slots + 8));
  int32_t x, y;
  memcpy(&x, slots, 4);
  memcpy(&y, slots + 8, 4);
  RECT rect;
  ASSERT_TRUE(GetWindowRect(player->hwnd(), &rect));
  EXPECT_EQ(rect.left, x);
  EXPECT_EQ(rect.top, y);
  for (int i : {4, 5, 6, 7, 12, 13, 14, 15}) EXPECT_EQ(0xCC, slots[i]) << "byte " << i;
  ExpectSequence({}, player->take());
  ResetLink();
}

// WinampWindow hands back the whole handle that the discovery found.
TEST(Abi64Pointers, WinampWindowReturnsTheWholeHandle) {
  auto player = LinkPlayer();
  EXPECT_EQ(reinterpret_cast<uint64_t>(player->hwnd()), Call64("WinampWindow"));
  player->destroyWindow();
  ResetLink();
  EXPECT_EQ(0u, Call64("WinampWindow"));
}

// A reply is 32 bits wide: what a 64-bit window puts above them does not count.
TEST(Abi64Replies, OnlyTheLow32BitsOfAReplyCount) {
  auto player = LinkPlayer();
  player->replyUser(106, static_cast<LRESULT>(0x100000000ll));   // JumpToTime: low bits 0
  player->replyUser(126, static_cast<LRESULT>(0x700000002ll));   // GetStereo: low bits 2
  player->replyUser(0, static_cast<LRESULT>(0x3000000000002009ll));  // GetVersion
  EXPECT_EQ(1u, Call64("JumpToTime", 5) & 0xFF);
  EXPECT_EQ(1u, Call64("GetStereo") & 0xFF);
  EXPECT_EQ(0x2009u, static_cast<uint32_t>(Call64("GetVersion")));
  EXPECT_EQ(1u, Call64("GetIsWinamp") & 0xFF);
  player->clear();
  ResetLink();
}

// ---- A 64-bit host and the 32-bit player ----------------------------------------------------

// The protocol lines of the stand-in's journal without their times: "WM_USER -127 123 sent".
std::vector<std::string> JournalLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t space = line.find(' ');
    if (space != std::string::npos) lines.push_back(line.substr(space + 1));
  }
  return lines;
}

TEST(Abi64CrossProcess, A64BitHostDrivesThe32BitStandin) {
  const PeFile standin(StandinPath());
  ASSERT_TRUE(standin.valid()) << StandinPath();
  ASSERT_EQ(IMAGE_FILE_MACHINE_I386, standin.file().Machine)
      << "the 64-bit build's stand-in must be the 32-bit player";

  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string journal = std::string(temp) + "lyrobe-abi64-journal.txt";
  DeleteFileA(journal.c_str());
  ForeignPlayerGuard guard;
  std::string cmd = "\"" + StandinPath() + "\" --journal \"" + journal + "\" --pos 40 50";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  ASSERT_TRUE(CreateProcessA(StandinPath().c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &si, &pi));
  WaitForInputIdle(pi.hProcess, 20000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  const HWND window = WaitForForeignPlayer();
  ASSERT_NE(nullptr, window);

  EXPECT_EQ(1u, Call64("FindWinamp") & 0xFF);
  EXPECT_EQ(reinterpret_cast<uint64_t>(window), Call64("WinampWindow"));
  EXPECT_EQ(8201u, static_cast<uint32_t>(Call64("GetVersion")));

  Counted name("C:\\m\\\xE9.mp3");
  Fn<TextFn>("AddFileToListNow")(name.ptr());
  EXPECT_TRUE(name.unchanged());
  EXPECT_EQ(1, static_cast<int32_t>(Call64("GetListLength")));
  // Signed 32-bit values reach the 32-bit player as the same 32 bits.
  Call64("SetPanning", kHigh56 | 0);
  Call64("SetPlayListPos", kHigh32 | 0);
  Call64("JumpToTime", kHigh32 | 0xFFFFFFFFu);
  EXPECT_EQ(1, static_cast<int32_t>(Call64("SetAmpPos", kHigh32 | 0xFFFFFFF6u, kHigh32 | 7u)));
  int32_t xy[2] = {0, 0};
  Fn<void(WINAPI*)(int32_t*, int32_t*)>("GetAmpPos")(&xy[0], &xy[1]);
  EXPECT_EQ(-10, xy[0]);
  EXPECT_EQ(7, xy[1]);
  Counted caption("x64 host");
  Fn<TextFn>("SetAmpCaption")(caption.ptr());
  char buffer[256];
  EXPECT_EQ(8, Fn<int32_t(WINAPI*)(char*, int32_t)>("GetAmpCaption")(buffer, 0));
  EXPECT_STREQ("x64 host", buffer);
  EXPECT_EQ(0u, static_cast<uint32_t>(Call64("CloseWinAmp")));
  WindowProcess process(window);
  if (process.valid()) EXPECT_TRUE(process.waitExit());

  std::vector<std::string> expected = {"WM_USER 0 0 sent", "WM_USER 0 0 sent"};
  for (unsigned char c : std::string("C:\\m\\\xE9.mp3"))
    expected.push_back("WM_USER " + std::to_string(c) + " 100 sent");
  for (const char* line : {"WM_USER 0 100 sent", "WM_USER 0 124 sent", "WM_USER -127 123 sent",
                           "WM_USER -1 121 sent", "WM_USER -1 106 sent",
                           "WM_SETTEXT 0 0 sent \"x64 host\"", "WM_CLOSE 0 0 sent"})
    expected.push_back(line);
  std::vector<std::string> got = JournalLines(journal);
  // The caption's line carries the text's address in lParam, which differs per run.
  for (std::string& line : got)
    if (line.rfind("WM_SETTEXT 0 ", 0) == 0)
      line = "WM_SETTEXT 0 0" + line.substr(line.find(" sent"));
  EXPECT_EQ(expected, got);
  DeleteFileA(journal.c_str());
  ResetLink();
}

}  // namespace
}  // namespace lyrobe_test
