// Play state, position, song length, seeking and stream information: one sent user message
// each, and the reply passed on or mapped.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "test_support.h"

namespace lyrobe_test {
namespace {

using standin::SentUser;

constexpr LPARAM kPlayState = 104, kOutputTime = 105, kJump = 106, kStreamInfo = 126;

// The mapping itself is proven natively over its whole table; here, the wiring: the query, and
// the low byte of the reply mapped, its upper bits ignored.
TEST(Status, GetAmpStateMapsTheLowByteOfTheReply) {
  struct Row {
    int32_t reply;
    uint32_t state;  // 0 playing, 1 paused, 2 stopped, 3 anything else
  };
  const Row rows[] = {
      {1, 0}, {3, 1}, {0, 2}, {2, 3}, {258, 3}, {static_cast<int32_t>(0x80000003), 1},
  };
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    ExportCase c{"reply " + Hex(static_cast<uint32_t>(r.reply)), ReplyUser(kPlayState, r.reply),
                 Call(Lib().GetAmpState), {SentUser(0, kPlayState)}, static_cast<int32_t>(r.state)};
    c.mask = 0xFF;  // a byte result
    cases.push_back(c);
  }
  RunExportCases(cases);
}

TEST(Status, PassThroughQueriesReturnTheWholeReply) {
  struct Row {
    LyrobeFn_GetSongPos call;
    WPARAM arg;
    LPARAM selector;
  };
  const Row rows[] = {
      {Lib().GetSongPos, 0, kOutputTime},
      {Lib().GetSongLength, 1, kOutputTime},
      {Lib().GetSampleRate, 0, kStreamInfo},
      {Lib().GetBitRate, 1, kStreamInfo},
  };
  const int32_t replies[] = {0, 1, 44100, 185000, -1, INT_MIN, INT_MAX};
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    for (int32_t reply : replies) {
      cases.push_back({std::string(ExportName(r.call)) + " reply " + std::to_string(reply),
                       ReplyUser(r.selector, reply), Call(r.call), {SentUser(r.arg, r.selector)},
                       reply});
    }
  }
  RunExportCases(cases);
}

// The time goes out unchanged, negative values included; true exactly when the reply is 0.
TEST(Status, JumpToTimeAndSetSongPosSendTheTimeAndTestTheReplyForZero) {
  struct Row {
    int32_t time;
    int32_t reply;
    int flag;
  };
  const Row rows[] = {
      {0, 0, 1},          {5000, 0, 1},      {5000, 1, 0},  {5000, -1, 0},
      {-1, 0, 1},         {-1, -1, 0},       {INT_MIN, 0, 1}, {INT_MAX, 256, 0},
      {123456, 0x10000, 0},
  };
  std::vector<ExportCase> cases;
  for (LyrobeFn_JumpToTime jump : {Lib().JumpToTime, Lib().SetSongPos}) {
    for (const Row& r : rows) {
      cases.push_back({std::string(ExportName(jump)) + " time " + std::to_string(r.time) + " reply " +
                           std::to_string(r.reply),
                       ReplyUser(kJump, r.reply), Call(jump, r.time),
                       {SentUser(static_cast<WPARAM>(r.time), kJump)}, r.flag});
    }
  }
  RunExportCases(cases);
}

// All 32 bits of the reply are compared with 2.
TEST(Status, GetStereoIsTrueExactlyForTheReplyTwo) {
  struct Row {
    int32_t reply;
    int flag;
  };
  const Row rows[] = {{2, 1}, {258, 0}, {1, 0}, {0, 0}, {-2, 0}, {0x10002, 0}, {3, 0}};
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    cases.push_back({"reply " + std::to_string(r.reply), ReplyUser(kStreamInfo, r.reply),
                     Call(Lib().GetStereo), {SentUser(2, kStreamInfo)}, r.flag});
  }
  RunExportCases(cases);
}

}  // namespace
}  // namespace lyrobe_test
