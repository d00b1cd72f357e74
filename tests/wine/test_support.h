// Shared helpers of the Wine tests: linking the DLL to a stand-in player, running tables of
// "export call -> recorded sequence + result", the caller's own thread queue, and states with
// no window behind PlayerHandle.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lyrobe_dll.h"
#include "standin_fixture.h"

namespace lyrobe_test {

using standin::Fixture;
using standin::Recorded;

// Whole-sequence comparison with both sequences spelled out on a mismatch.
void ExpectSequence(const std::vector<Recorded>& expected, const std::vector<Recorded>& got);

// A stand-in player found by FindWinamp (which must report a player), with the record of the
// discovery's version query dropped.
std::unique_ptr<Fixture> LinkPlayer();

// Leaves PlayerHandle with the handle of a player window that has been destroyed since the
// discovery; returns that handle.
HWND LinkStalePlayer();

// No window behind PlayerHandle: the handle is 0, or it names a destroyed window.
enum class NoWindow { Null, Stale };
const char* Name(NoWindow kind);
// Sets up the given kind; for Null also empties the calling thread's queue.
void LinkNoWindow(NoWindow kind);

// The messages posted to a null window handle from this thread, i.e. queued to the thread
// itself, taken out of the queue in their order (recorded as posted).
std::vector<Recorded> TakeThreadMessages();

// Reply arrangements for a case: user-message replies by selector, a reply to every command.
using Arrange = std::function<void(Fixture&)>;
Arrange ReplyUser(LPARAM selector, LRESULT value);
Arrange ReplyUsers(std::vector<std::pair<LPARAM, LRESULT>> replies);
// Every sent WM_COMMAND is answered with kCommandReplyBase + its id, so that a test can tell the
// player's reply from any value the library might make up.
constexpr LRESULT kCommandReplyBase = 0x5A000000;
Arrange ReplyToCommands();

// One row of an export table: a fresh linked player per row, the arrangement, the call, and
// then the whole recorded sequence and the result. `result` is empty for exports without one;
// `mask` keeps the low 8 bits for byte results.
struct ExportCase {
  std::string label;
  Arrange arrange;
  std::function<int32_t()> call;
  std::vector<Recorded> expected;
  std::optional<int32_t> result;
  uint32_t mask = 0xFFFFFFFFu;
};
void RunExportCases(const std::vector<ExportCase>& cases);

// Calls of exports by name with their exact stdcall signatures.
std::function<int32_t()> Call(const char* name);
std::function<int32_t()> Call(const char* name, uint32_t a);
std::function<int32_t()> Call(const char* name, uint32_t a, uint32_t b);
std::function<int32_t()> CallVoid(const char* name, uint32_t a);  // an export with no result
std::function<int32_t()> CallText(const char* name, const char* countedChars);

// A byte or flag slot's value shown with its garbage, for labels.
std::string Hex(uint32_t v);

}  // namespace lyrobe_test
