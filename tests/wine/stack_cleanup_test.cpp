// Every export removes exactly its own argument bytes from the stack (stdcall), measured by a
// thunk that records the stack pointer before it pushes the arguments and after the call
// returns, and keeps the registers a caller relies on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "boxes.h"
#include "registry.h"
#include "lyrobe_dll.h"
#include "queues.h"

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

using lyrobe_test::Lib;
using lyrobe_test::Wide;
using lyrobe_test::CountedText;
using lyrobe_test::Dll;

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

// The arguments of the exports that get more than zeros (harmless ones: real buffers and
// pointers, a counted string, a file that is not there); every other export gets a 0 in each of
// its slots. The slot count comes from the header's table.
std::vector<uint32_t> ArgumentsOf(const std::string& name, int bytes) {
  Buffers& b = buffers();
  if (name == "ShiftToKeyType") return {5};
  if (name == "IntToTimeStr") return {3723456, 0, P(b.text), 100};
  if (name == "SetEQ") return {3, 40};
  if (name == "GetEQ") return {3};
  if (name == "SetEQAutoLoad" || name == "SetEQOn" || name == "SetOnTop") return {1};
  if (name == "SetPanning") return {127};
  if (name == "SetVolume") return {100};
  if (name == "SetPlayListPos" || name == "FFwd_Rew" || name == "Volume") return {1};
  if (name == "OpenWinampFile") return {P(kMissingFile)};  // its error box is closed
  if (name == "ConvVersion") return {8201, P(b.text), 100};
  if (name == "GetVersionStr") return {P(b.text), 100};
  if (name == "PressButton") return {2, 0};
  if (name == "SendKey") return {'a'};
  if (name == "GetAmpPos") return {P(&b.x), P(&b.y)};
  if (name == "SetAmpPos") return {10, 10};
  if (name == "GetAmpCaption") return {P(b.text), 255};
  if (name == "SetAmpCaption" || name == "ChangeDirectory" || name == "AddFileToListNow" ||
      name == "AddFileToList") {
    return {P(b.counted.ptr())};
  }
  if (name == "SetSongPos" || name == "JumpToTime") return {1000};
  return std::vector<uint32_t>(static_cast<size_t>(bytes / 4), 0u);
}

struct ExportCase {
  std::string name;
  int32_t bytes;  // from the header's table
  FARPROC address;
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name << " (" << c.bytes << ")"; }

// Every row of the header's table, with the address the loader gives for its name.
std::vector<ExportCase> Exports() {
  std::vector<ExportCase> out;
  for (const lyrobe_test::ExportRow& row : lyrobe_test::ExportRows()) {
    out.push_back({row.name, row.argumentBytes, row.address});
  }
  return out;
}

class StackCleanup : public ::testing::TestWithParam<ExportCase> {};

TEST_P(StackCleanup, RemovesExactlyItsArgumentBytes) {
  const ExportCase& c = GetParam();
  lyrobe_test::ResetLink();  // PlayerHandle 0: nothing reaches a player
  lyrobe_test::RegisteredCommand noCommand;
  std::vector<uint32_t> args = ArgumentsOf(c.name, c.bytes);
  ASSERT_EQ(args.size() * 4, static_cast<size_t>(c.bytes)) << "the arguments above do not fit";
  args.resize(5, 0);
  FARPROC fn = c.address;
  ASSERT_NE(fn, nullptr);
  MeasuredCall call{-1, 0, 0};
  lyrobe_test::BoxWatcher watcher;
  lyrobe_measure_call(fn, args.data(), &call);
  const size_t boxes = watcher.stop().size();
  lyrobe_test::TakeThreadMessages();  // posts to handle 0 land in this thread's queue
  EXPECT_EQ(call.removed, c.bytes) << c.name;
  EXPECT_EQ(call.kept, 1u) << c.name << " changed EBX or EDI";
  // Only the about box and the two shell error boxes show up, once each.
  const bool showsBox = c.name == "DllAbout" || c.name == "StartWinamp" || c.name == "OpenWinampFile";
  EXPECT_EQ(boxes, showsBox ? 1u : 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EveryExport, StackCleanup, ::testing::ValuesIn(Exports()),
                         [](const ::testing::TestParamInfo<ExportCase>& info) {
                           return info.param.name;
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

// That the table's names are exactly the module's, at their ordinals, is proven by the PE image
// test (pe_image_test.cpp).

}  // namespace
