// Every export removes exactly its own argument bytes from the stack (stdcall), measured by a
// thunk that records the stack pointer before it pushes the arguments and after the call
// returns, and keeps the registers a caller relies on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "launch_support.h"
#include "lyrobe_dll.h"

// The thunk pushes five argument slots, more than any export takes, so that a callee that
// removes too many bytes takes them from the padding rather than from the thunk's own frame.
// It puts marker values in EBX and EDI, which a stdcall callee must preserve, holds the stack
// pointer from before the pushes in ESI, and afterwards restores the stack from it whatever
// the callee removed.
struct MeasuredCall {
  int32_t removed;  // bytes the callee took off the stack
  uint32_t result;  // EAX
  uint32_t kept;    // 1 when EBX and EDI came back unchanged
};

extern "C" void __cdecl lyrobe_measure_call(FARPROC fn, const uint32_t* args, MeasuredCall* out);

asm(R"(
    .text
    .globl _lyrobe_measure_call
_lyrobe_measure_call:
    pushl %ebp
    movl  %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl  8(%ebp), %eax
    movl  12(%ebp), %edx
    movl  $0x5EB0B0B5, %ebx
    movl  $0x5E51F00D, %edi
    movl  %esp, %esi
    pushl 16(%edx)
    pushl 12(%edx)
    pushl 8(%edx)
    pushl 4(%edx)
    pushl 0(%edx)
    call  *%eax
    movl  %esp, %ecx
    movl  %esi, %esp
    movl  16(%ebp), %edx
    movl  %eax, 4(%edx)
    subl  %esi, %ecx
    addl  $20, %ecx
    movl  %ecx, 0(%edx)
    xorl  %eax, %eax
    cmpl  $0x5EB0B0B5, %ebx
    jne   1f
    cmpl  $0x5E51F00D, %edi
    jne   1f
    movl  $1, %eax
1:
    movl  %eax, 8(%edx)
    popl  %edi
    popl  %esi
    popl  %ebx
    popl  %ebp
    ret
)");

namespace {

using lyrobe_test::CountedText;
using lyrobe_test::Dll;
using lyrobe_test::ExportAddress;

// Harmless arguments for a call while PlayerHandle is 0.
struct Buffers {
  char text[512];
  int32_t x, y;
  CountedText counted{"ab", 2};
};

Buffers& buffers() {
  static Buffers b;
  return b;
}

uint32_t P(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

constexpr char kMissingFile[] = "C:\\lyrobe-stack-test-missing-file.xyz";

struct ExportCase {
  const char* name;
  int32_t bytes;
  std::vector<uint32_t> (*args)();
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name << " (" << c.bytes << ")"; }

#define NOARGS [] { return std::vector<uint32_t>{}; }
#define ARGS(...) [] { return std::vector<uint32_t>{__VA_ARGS__}; }

const ExportCase kExports[] = {
    {"DllAbout", 0, NOARGS},  // its box is closed by the watcher
    {"AmpFound", 0, NOARGS},
    {"WinampWindow", 0, NOARGS},
    {"AltDown", 0, NOARGS},
    {"CtrlDown", 0, NOARGS},
    {"ShiftDown", 0, NOARGS},
    {"ShiftToKeyType", 4, ARGS(5)},
    {"IntToTimeStr", 16, ARGS(3723456, 0, P(buffers().text), 100)},
    {"GetSampleRate", 0, NOARGS},
    {"GetBitRate", 0, NOARGS},
    {"GetStereo", 0, NOARGS},
    {"SetEQ", 8, ARGS(3, 40)},
    {"GetEQ", 4, ARGS(3)},
    {"SetEQAutoLoad", 4, ARGS(1)},
    {"GetEQAutoLoad", 0, NOARGS},
    {"SetEQOn", 4, ARGS(1)},
    {"GetEQOn", 0, NOARGS},
    {"SetPanning", 4, ARGS(127)},
    {"SetVolume", 4, ARGS(100)},
    {"GetPlayListPos", 0, NOARGS},
    {"SetPlayListPos", 4, ARGS(1)},
    {"GetListLength", 0, NOARGS},
    {"CloseWinAmp", 0, NOARGS},
    {"StartWinampAndWait", 0, NOARGS},  // no registered command: returns at once
    {"StartWinamp", 0, NOARGS},         // no registered command: its error box is closed
    {"OpenWinampFile", 4, ARGS(P(kMissingFile))},  // its error box is closed
    {"FindWinamp", 0, NOARGS},
    {"ConvVersion", 12, ARGS(8201, P(buffers().text), 100)},
    {"GetVersionStr", 8, ARGS(P(buffers().text), 100)},
    {"GetVersion", 0, NOARGS},
    {"PressButton", 8, ARGS(2, 0)},
    {"Previous", 0, NOARGS},
    {"Next", 0, NOARGS},
    {"Stop", 0, NOARGS},
    {"Pause", 0, NOARGS},
    {"PlayLater", 0, NOARGS},
    {"Play", 0, NOARGS},
    {"SendKey", 4, ARGS('a')},
    {"AboutBox", 0, NOARGS},
    {"ChangeAlwaysOnTop", 0, NOARGS},
    {"FFwd_Rew", 4, ARGS(1)},
    {"Volume", 4, ARGS(1)},
    {"PlayListWindow", 0, NOARGS},
    {"EQWindow", 0, NOARGS},
    {"PrefBox", 0, NOARGS},
    {"LoadFileBox", 0, NOARGS},
    {"ForcePrevSong", 0, NOARGS},
    {"WriteList", 0, NOARGS},
    {"GetIsWinamp", 0, NOARGS},
    {"GetAmpWindowState", 0, NOARGS},
    {"SetAmpWindowState", 4, ARGS(0)},
    {"GetAmpPos", 8, ARGS(P(&buffers().x), P(&buffers().y))},
    {"SetAmpPos", 8, ARGS(10, 10)},
    {"GetAmpCaption", 8, ARGS(P(buffers().text), 255)},
    {"SetAmpCaption", 4, ARGS(P(buffers().counted.ptr()))},
    {"GetOnTop", 0, NOARGS},
    {"SetOnTop", 4, ARGS(1)},
    {"GetSongLength", 0, NOARGS},
    {"SetSongPos", 4, ARGS(1000)},
    {"GetSongPos", 0, NOARGS},
    {"JumpToTime", 4, ARGS(1000)},
    {"GetAmpState", 0, NOARGS},
    {"ChangeDirectory", 4, ARGS(P(buffers().counted.ptr()))},
    {"StartPlay", 0, NOARGS},
    {"DeleteList", 0, NOARGS},
    {"AddFileToListNow", 4, ARGS(P(buffers().counted.ptr()))},
    {"AddFileToList", 4, ARGS(P(buffers().counted.ptr()))},
};

class StackCleanup : public ::testing::TestWithParam<ExportCase> {};

TEST_P(StackCleanup, RemovesExactlyItsArgumentBytes) {
  const ExportCase& c = GetParam();
  lyrobe_test::ResetLink();  // PlayerHandle 0: nothing reaches a player
  lyrobe_test::RegisteredCommand noCommand;
  std::vector<uint32_t> args = c.args();
  ASSERT_EQ(args.size() * 4, static_cast<size_t>(c.bytes));
  args.resize(5, 0);
  FARPROC fn = ExportAddress(c.name);
  MeasuredCall call{-1, 0, 0};
  lyrobe_test::BoxWatcher watcher;
  lyrobe_measure_call(fn, args.data(), &call);
  const size_t boxes = watcher.stop().size();
  lyrobe_test::DrainThreadQueue();  // posts to handle 0 land in this thread's queue
  EXPECT_EQ(call.removed, c.bytes) << c.name;
  EXPECT_EQ(call.kept, 1u) << c.name << " changed EBX or EDI";
  // Only the about box and the two shell error boxes show up, once each.
  const bool showsBox = strcmp(c.name, "DllAbout") == 0 || strcmp(c.name, "StartWinamp") == 0 ||
                        strcmp(c.name, "OpenWinampFile") == 0;
  EXPECT_EQ(boxes, showsBox ? 1u : 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EveryExport, StackCleanup, ::testing::ValuesIn(kExports),
                         [](const ::testing::TestParamInfo<ExportCase>& info) {
                           return std::string(info.param.name);
                         });

// The thunk itself tells the bytes a callee removes.
int32_t __stdcall ThreeArgs(int32_t a, int32_t b, int32_t c) { return a + b + c; }
int32_t __cdecl CallerCleans(int32_t a, int32_t b) { return a - b; }

TEST(StackThunk, MeasuresWhatTheCalleeRemoves) {
  const uint32_t args[5] = {1, 2, 3, 4, 5};
  MeasuredCall call{-1, 0, 0};
  lyrobe_measure_call(reinterpret_cast<FARPROC>(&ThreeArgs), args, &call);
  EXPECT_EQ(call.removed, 12);
  EXPECT_EQ(call.result, 6u);
  EXPECT_EQ(call.kept, 1u);
  lyrobe_measure_call(reinterpret_cast<FARPROC>(&CallerCleans), args, &call);
  EXPECT_EQ(call.removed, 0);
  EXPECT_EQ(call.result, static_cast<uint32_t>(-1));
}

// The names the module exports, read from its export directory.
std::set<std::string> ExportedNames() {
  const unsigned char* base = reinterpret_cast<const unsigned char*>(Dll());
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::set<std::string> out;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    out.insert(reinterpret_cast<const char*>(base + names[i]));
  return out;
}

// The table above covers every export the module has, and nothing it lacks.
TEST(StackCleanupTable, CoversEveryExportOfTheModule) {
  std::set<std::string> table;
  for (const ExportCase& c : kExports) table.insert(c.name);
  EXPECT_EQ(table, ExportedNames());
}

}  // namespace
