// Volume, panning and the equaliser: every set of an equaliser value follows the query of its
// position in the same call.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace lyrobe_test {
namespace {

using standin::SentUser;

constexpr LPARAM kSetVolume = 122, kSetPanning = 123, kGetEQ = 127, kSetEQ = 128;

Recorded Query(WPARAM position) { return SentUser(position, kGetEQ); }
Recorded Set(WPARAM value) { return SentUser(value, kSetEQ); }

TEST(Sound, SetVolumeSendsTheLowByte) {
  struct Row {
    uint32_t slot;
    WPARAM sent;
  };
  const Row rows[] = {{0, 0},     {128, 128},     {255, 255},        {511, 255},
                      {257, 1},   {256, 0},       {0xFFFFFF00, 0},   {0xFFFFFF7F, 127}};
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    cases.push_back({"volume " + Hex(r.slot), ReplyUser(kSetVolume, -3),
                     Call(Lib().SetVolume, r.slot), {SentUser(r.sent, kSetVolume)}, -3});
  }
  RunExportCases(cases);
}

// The panning byte p goes out as p - 127: -127..128.
TEST(Sound, SetPanningSendsTheLowByteMinus127) {
  struct Row {
    uint32_t slot;
    int32_t sent;
  };
  const Row rows[] = {{0, -127}, {127, 0},       {128, 1},          {255, 128},
                      {1, -126}, {257, -126},    {511, 128},        {0xFFFFFF00, -127},
                      {258, -125}};
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    cases.push_back({"panning " + Hex(r.slot), ReplyUser(kSetPanning, 0x4444),
                     Call(Lib().SetPanning, r.slot),
                     {SentUser(static_cast<WPARAM>(r.sent), kSetPanning)}, 0x4444});
  }
  RunExportCases(cases);
}

// GetEQ returns the raw reply, also for the two switch positions.
TEST(Sound, GetEQQueriesThePositionAndReturnsTheRawReply) {
  struct Row {
    uint32_t slot;
    WPARAM position;
    int32_t reply;
  };
  const Row rows[] = {{0, 0, 31},  {3, 3, -1},           {11, 11, 5},     {12, 12, 256},
                      {255, 255, 0}, {258, 2, 40},       {0xFFFFFF0B, 11, 2}, {0xFFFFFF00, 0, 63}};
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    cases.push_back({"position " + Hex(r.slot), ReplyUser(kGetEQ, r.reply), Call(Lib().GetEQ, r.slot),
                     {Query(r.position)}, r.reply});
  }
  RunExportCases(cases);
}

// The equaliser's query-then-set, as named sequences: the query alone when the value is there
// already, the query and then the set otherwise.
const std::vector<Recorded> kQueryOnly3 = {Query(3)};
const std::vector<Recorded> kQueryOnly7 = {Query(7)};
const std::vector<Recorded> kQueryOnly1 = {Query(1)};
const std::vector<Recorded> kQuery3ThenSet40 = {Query(3), Set(40)};
const std::vector<Recorded> kQuery10ThenSet40 = {Query(10), Set(40)};
const std::vector<Recorded> kQuery1ThenSet255 = {Query(1), Set(255)};

// The whole query reply is compared with the value; a set follows only when they differ, and
// the result is the reply to the last message sent.
TEST(Sound, SetEQQueriesThenSetsWhenTheValueDiffers) {
  struct Row {
    const char* label;
    uint32_t position, value;
    int32_t queryReply;
    std::vector<Recorded> expected;
    int32_t result;
  };
  const int32_t setReply = 0x5E7;
  const Row rows[] = {
      {"equal", 3, 40, 40, kQueryOnly3, 40},
      {"different", 3, 40, 39, kQuery3ThenSet40, setReply},
      {"reply -1", 3, 40, -1, kQuery3ThenSet40, setReply},
      {"reply with upper bits", 3, 40, 0x128, kQuery3ThenSet40, setReply},
      {"value 0, reply 0", 7, 0, 0, kQueryOnly7, 0},
      {"garbage in both slots, equal", 259, 0xFFFFFF28, 40, kQueryOnly3, 40},
      {"garbage in both slots, different", 0xFFFFFF0A, 296, 41, kQuery10ThenSet40, setReply},
      {"value 255 against reply -1", 1, 511, -1, kQuery1ThenSet255, setReply},
      {"value 255 against reply 255", 1, 255, 255, kQueryOnly1, 255},
  };
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    cases.push_back({r.label, ReplyUsers({{kGetEQ, r.queryReply}, {kSetEQ, setReply}}),
                     Call(Lib().SetEQ, r.position, r.value), r.expected, r.result});
  }
  RunExportCases(cases);
}

// A switch is on when its reply is positive as a signed number.
TEST(Sound, EQSwitchQueries) {
  struct Row {
    int32_t reply;
    int flag;
  };
  const Row rows[] = {{1, 1}, {0, 0}, {-1, 0}, {256, 1}, {5, 1}, {INT32_MIN, 0}, {INT32_MAX, 1}};
  struct Switch {
    LyrobeFn_GetEQOn call;
    WPARAM position;
  };
  std::vector<ExportCase> cases;
  for (const Switch& s : {Switch{Lib().GetEQOn, 11}, Switch{Lib().GetEQAutoLoad, 12}}) {
    for (const Row& r : rows) {
      cases.push_back({std::string(ExportName(s.call)) + " reply " + std::to_string(r.reply),
                       ReplyUser(kGetEQ, r.reply), Call(s.call), {Query(s.position)}, r.flag});
    }
  }
  RunExportCases(cases);
}

// The query's switch state is compared with the low byte of the flag; a set with 1 or 0
// follows only when they differ, so a low byte from 2 to 255 always sets 1.
TEST(Sound, EQSwitchSetsOnlyWhenTheStateIsToChange) {
  struct Row {
    uint32_t flag;
    int32_t reply;
    int set;  // -1: no set
  };
  const Row rows[] = {
      {1, 1, -1},   {1, 5, -1},   {1, 0, 1},   {1, -1, 1},
      {0, 1, 0},    {0, 5, 0},    {0, 0, -1},  {0, -1, -1},
      {2, 1, 1},    {2, 0, 1},    {255, 1, 1}, {255, -1, 1},
      {257, 1, -1}, {257, 0, 1},  {256, 1, 0}, {256, 0, -1},
      {0xFFFFFF00, 3, 0}, {0xFFFFFF00, 0, -1}, {258, 7, 1}, {0xFFFFFF01, 2, -1},
  };
  struct Switch {
    LyrobeFn_SetEQOn call;
    WPARAM position;
  };
  std::vector<ExportCase> cases;
  for (const Switch& s : {Switch{Lib().SetEQOn, 11}, Switch{Lib().SetEQAutoLoad, 12}}) {
    for (const Row& r : rows) {
      std::vector<Recorded> expected = {Query(s.position)};
      if (r.set >= 0) expected.push_back(Set(static_cast<WPARAM>(r.set)));
      cases.push_back({std::string(ExportName(s.call)) + " flag " + Hex(r.flag) + " reply " +
                           std::to_string(r.reply),
                       ReplyUser(kGetEQ, r.reply), Call(s.call, r.flag), expected,
                       std::nullopt});
    }
  }
  RunExportCases(cases);
}

}  // namespace
}  // namespace lyrobe_test
