// Shared helpers of the Wine tests: linking the DLL to a stand-in player, running tables of
// "export call -> recorded sequence + result", and the kinds of having no player.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "lyrobe_dll.h"
#include "queues.h"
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

// The one "no player" enum: the three ways of having no player behind PlayerHandle.
enum class NoPlayer {
  Null,    // PlayerHandle 0: sent messages fail, posted ones land in the caller's own queue
  Stale,   // PlayerHandle names a stand-in window destroyed after the discovery
  Silent,  // a window of the player's class that answers 0 to everything (bad_input.h)
};
const char* Name(NoPlayer kind);
void PrintTo(NoPlayer kind, std::ostream* os);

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

// A call of an export from the table with fixed arguments, giving all 32 bits of its result
// (0 for the exports without one), e.g. Call(Lib().SetVolume, 200).
template <class R, class... P, class... A>
std::function<int32_t()> Call(R(WINAPI* f)(P...), A... args) {
  static_assert(sizeof...(P) == sizeof...(A), "one value per argument");
  return [f, args...]() -> int32_t {
    if constexpr (std::is_void<R>::value) {
      f(static_cast<P>(args)...);
      return 0;
    } else {
      return Wide(f)(static_cast<P>(args)...);
    }
  };
}

// A byte or flag slot's value shown with its garbage, for labels.
std::string Hex(uint32_t v);

// A window's caption and rectangle as the platform reads them, without the library.
std::string WindowCaption(HWND w);
RECT WindowRect(HWND w);

}  // namespace lyrobe_test
