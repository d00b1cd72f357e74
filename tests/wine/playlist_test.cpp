// The playlist: the text transfer on selector 100 (posted or sent), and the one-message
// playlist queries and commands.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"

namespace lyrobe_test {
namespace {

using standin::PostedUser;
using standin::SentUser;

constexpr LPARAM kAddChar = 100;

// The messages of one text transfer: each code in turn, then the ending 0.
std::vector<Recorded> Transfer(bool sent, const std::vector<uint32_t>& codes) {
  std::vector<Recorded> seq;
  for (uint32_t c : codes) seq.push_back({WM_USER, c, kAddChar, sent});
  // The ending is the same message as a NUL inside the text: codes {97, 0, 99} give the wParams
  // 97, 0, 99, 0, and nothing in the sequence itself tells the two zeros apart.
  seq.push_back({WM_USER, 0, kAddChar, sent});
  return seq;
}

struct TextCase {
  std::string label;
  std::string chars;  // may hold NULs
  int32_t refCount;
  // The expected wParam values without the ending 0, each in 0..255: the byte \xE9 has to arrive
  // as 233, not sign-extended to -23.
  std::vector<uint32_t> codes;
};

std::vector<TextCase> TextCases() {
  std::string everyCode;
  std::vector<uint32_t> everyCodeCodes;
  // A counter wider than a byte lets the loop reach 256 and stop; an 8-bit one would wrap from 255
  // to 0 and run for ever.
  for (uint32_t c = 0; c < 256; ++c) {
    everyCode.push_back(static_cast<char>(c));
    everyCodeCodes.push_back(c);
  }
  // In the NUL case the explicit length 3 keeps the NUL and the c behind it; built from the bare
  // literal, the string would end after the a.
  return {
      {"ab, reference count 1", "ab", 1, {97, 98}},
      {"ab, constant (reference count -1)", "ab", -1, {97, 98}},
      {"NUL inside", std::string("a\0c", 3), 1, {97, 0, 99}},
      {"code 233", "\xE9", 1, {233}},
      {"high codes", "x\x80\xFF", 3, {120, 128, 255}},
      {"empty", "", 1, {}},
      {"empty constant", "", -1, {}},
      {"every code 0..255", everyCode, 1, everyCodeCodes},
      {"path", "C:\\Music\\song.mp3", 2,
       {67, 58, 92, 77, 117, 115, 105, 99, 92, 115, 111, 110, 103, 46, 109, 112, 51}},
  };
}

// The text transfer written out, sent (AddFileToListNow) and posted (the other two): the text
// "ab", and the ending message alone (the empty text).
const std::vector<Recorded> kSentTransferOfAb = {SentUser(97, kAddChar), SentUser(98, kAddChar),
                                                 SentUser(0, kAddChar)};
// Written by hand instead of through Transfer, so a mistake in that helper cannot make both sides
// of a comparison wrong together.
const std::vector<Recorded> kPostedTransferOfAb = {
    PostedUser(97, kAddChar), PostedUser(98, kAddChar), PostedUser(0, kAddChar)};
const std::vector<Recorded> kSentEndingAlone = {SentUser(0, kAddChar)};
const std::vector<Recorded> kPostedEndingAlone = {PostedUser(0, kAddChar)};

struct TextExport {
  LyrobeFn_AddFileToList call;
  bool sent;
  // References, so a row needs vectors that outlive it; the namespace-scope constants above do, a
  // temporary would not.
  const std::vector<Recorded>& transferOfAb;
  const std::vector<Recorded>& endingAlone;
  const char* name() const { return ExportName(call); }
};
std::vector<TextExport> TextExports() {
  return {{Lib().AddFileToList, false, kPostedTransferOfAb, kPostedEndingAlone},
          {Lib().AddFileToListNow, true, kSentTransferOfAb, kSentEndingAlone},
          {Lib().ChangeDirectory, false, kPostedTransferOfAb, kPostedEndingAlone}};
}

TEST(Playlist, TextTransferOfAb) {
  for (const TextExport& e : TextExports()) {
    SCOPED_TRACE(e.name());
    CountedText text("ab");
    auto f = LinkPlayer();
    e.call(text.ptr());
    ExpectSequence(e.transferOfAb, f->take());
  }
}

TEST(Playlist, TextTransferFromCountedStrings) {
  for (const TextExport& e : TextExports()) {
    auto fn = e.call;
    for (const TextCase& t : TextCases()) {
      SCOPED_TRACE(std::string(e.name()) + ": " + t.label);
      // The length is given apart from the characters, so a NUL counts like any other: "a\0c" has
      // length 3.
      CountedText text(t.chars.data(), static_cast<int32_t>(t.chars.size()), t.refCount);
      auto f = LinkPlayer();
      fn(text.ptr());
      ExpectSequence(Transfer(e.sent, t.codes), f->take());
      // The caller keeps its string: the transfer must leave the characters, the header and the
      // count as they were, so a constant's -1 stays -1.
      EXPECT_TRUE(text.unchanged()) << "header or characters changed";
      EXPECT_EQ(t.refCount, text.refCount());
    }
  }
}

TEST(Playlist, TextTransferOfANullPointerIsTheEndingMessageAlone) {
  for (const TextExport& e : TextExports()) {
    SCOPED_TRACE(e.name());
    auto f = LinkPlayer();
    e.call(nullptr);
    // Null has to behave as the empty text does: one message with code 0, sent or posted as the
    // export does it.
    ExpectSequence(e.endingAlone, f->take());
  }
}

// A negative length never occurs in a host's string; the library takes it as the empty text
// rather than as a huge count.
TEST(Playlist, TextTransferWithANegativeLengthIsEmpty) {
  CountedText text("abc", 3);
  // The three characters stay in place behind the header, so a loop that ignored the sign would be
  // seen sending 97 first; taken as unsigned, -3 is 4294967293.
  text.setHeaderLength(-3);
  for (const TextExport& e : TextExports()) {
    SCOPED_TRACE(e.name());
    auto f = LinkPlayer();
    e.call(text.ptr());
    ExpectSequence(e.endingAlone, f->take());
    EXPECT_TRUE(text.unchanged());
  }
}

// The player takes a name sent with AddFileToListNow before the call returns.
TEST(Playlist, AddFileToListNowReachesThePlayerBeforeItReturns) {
  auto f = LinkPlayer();
  const std::vector<std::string> before = f->playlist();
  CountedText name("song.mp3", 8);
  Lib().AddFileToListNow(name.ptr());
  // The list may hold entries already, so the whole of it is compared: the name must be appended
  // once, at the end, with the rest untouched.
  std::vector<std::string> expected = before;
  expected.push_back("song.mp3");
  EXPECT_EQ(expected, f->playlist());
}

TEST(Playlist, OneMessageExports) {
  struct Row {
    LyrobeFn_DeleteList call;
    LPARAM selector;
    int32_t reply;
    int32_t result;
  };
  // Apart from GetPlayListPos, the reply must come back as it is; 0x12345678 would expose a result
  // cut to 8 or 16 bits.
  const Row rows[] = {
      {Lib().DeleteList, 101, 1, 1},           {Lib().DeleteList, 101, -1, -1},
      {Lib().StartPlay, 102, 0x12345678, 0x12345678}, {Lib().StartPlay, 102, -5, -5},
      {Lib().WriteList, 120, 7, 7},            {Lib().WriteList, 120, INT_MIN, INT_MIN},
      {Lib().GetListLength, 124, 0, 0},        {Lib().GetListLength, 124, 3, 3},
      {Lib().GetListLength, 124, -1, -1},      {Lib().GetListLength, 124, INT_MAX, INT_MAX},
      // Positions count from 1 at the host and from 0 at the player; the addition wraps.
      {Lib().GetPlayListPos, 125, 0, 1},       {Lib().GetPlayListPos, 125, -1, 0},
      {Lib().GetPlayListPos, 125, 4, 5},       {Lib().GetPlayListPos, 125, INT_MAX, INT_MIN},
      {Lib().GetPlayListPos, 125, INT_MIN, INT_MIN + 1},
  };
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    cases.push_back({std::string(ExportName(r.call)) + " reply " + std::to_string(r.reply),
                     ReplyUser(r.selector, r.reply), Call(r.call), {SentUser(0, r.selector)},
                     r.result});
  }
  RunExportCases(cases);
}

TEST(Playlist, SetPlayListPosSendsThePositionMinusOne) {
  struct Row {
    int32_t position;
    int32_t sent;
    int32_t reply;
  };
  // Position 5 goes out as 4 and 0 as -1, while INT_MIN wraps to INT_MAX. The reply is handed back
  // without adding the 1 again: for position 5 the reply -1 is also the result.
  const Row rows[] = {
      {1, 0, 0},     {0, -1, 1},      {5, 4, -1},
      {-1, -2, 77},  {INT_MIN, INT_MAX, 0x10000}, {INT_MAX, INT_MAX - 1, 3},
  };
  std::vector<ExportCase> cases;
  for (const Row& r : rows) {
    cases.push_back({"position " + std::to_string(r.position), ReplyUser(121, r.reply),
                     Call(Lib().SetPlayListPos, static_cast<uint32_t>(r.position)),
                     {SentUser(static_cast<WPARAM>(r.sent), 121)}, r.reply});
  }
  RunExportCases(cases);
}

}  // namespace
}  // namespace lyrobe_test
