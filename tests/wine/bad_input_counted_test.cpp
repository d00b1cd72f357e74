// Bad input, counted strings: header lengths of 0, negative and large, null pointers, NULs and
// high characters inside; the string and its header are left exactly as built.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bad_input.h"

namespace lyrobe_test {
namespace bad_input {
namespace {

class BadInputCounted : public BadInput {};

// Counted strings: header lengths of 0, negative and large, null pointers, NULs and high
// characters inside; the string and its header are left exactly as built.

// The case's counted string: built by lyrobe_counted_string, then given the header length of
// the case where that differs (a header no builder makes).
std::unique_ptr<CountedText> Build(const std::string& chars, int32_t headerLength, int32_t refCount) {
  auto text = std::make_unique<CountedText>(chars, refCount);
  if (headerLength != static_cast<int32_t>(chars.size())) text->setHeaderLength(headerLength);
  return text;
}

struct CountedCase {
  const char* label;
  bool null;
  std::string chars;
  int32_t headerLength;
  int32_t refCount;
  std::string caption;  // what SetWindowTextA makes of it: the text up to its first NUL
};

std::vector<CountedCase> CountedCases() {
  std::string longName;
  for (int i = 0; i < 260; ++i) longName += static_cast<char>('a' + i % 26);
  return {
      {"null pointer", true, "", 0, 1, ""},
      {"empty", false, "", 0, 1, ""},
      {"constant (reference count -1)", false, "ab", 2, -1, "ab"},
      {"negative length -1", false, "abc", -1, 1, "abc"},
      {"negative length 0x80000000", false, "abc", static_cast<int32_t>(0x80000000u), 1, "abc"},
      {"NUL inside", false, std::string("a\0b", 3), 3, 1, "a"},
      {"high characters", false, "\xE9\x80\xFF", 3, 1, "\xE9\x80\xFF"},
      {"260 characters", false, longName, 260, 1, longName},
  };
}

// The text transfer on selector 100: each character's unsigned code, then 0.
std::vector<Recorded> Transfer(const CountedCase& c, bool sent) {
  std::vector<Recorded> seq;
  const int32_t n = c.null || c.headerLength < 0 ? 0 : c.headerLength;
  for (int32_t i = 0; i < n; ++i) {
    seq.push_back({WM_USER, static_cast<unsigned char>(c.chars[static_cast<size_t>(i)]), 100, sent});
  }
  seq.push_back({WM_USER, 0, 100, sent});
  return seq;
}

TEST_P(BadInputCounted, CountedStringsAreReadAsTheirHeaderSays) {
  LinkState state(GetParam());
  struct TextExport {
    LyrobeFn_AddFileToList call;
    bool sent;
  };
  for (const TextExport& e : {TextExport{Lib().AddFileToList, false},
                              TextExport{Lib().AddFileToListNow, true},
                              TextExport{Lib().ChangeDirectory, false}}) {
    auto f = e.call;
    for (const CountedCase& c : CountedCases()) {
      SCOPED_TRACE(std::string(ExportName(e.call)) + " with " + c.label);
      const auto block = Build(c.chars, c.headerLength, c.refCount);
      f(c.null ? nullptr : block->ptr());
      EXPECT_TRUE(block->unchanged());
      const std::vector<Recorded> expected = state.visible(Transfer(c, e.sent));
      const std::vector<Recorded> observed = state.observed();
      EXPECT_EQ(observed, expected) << "expected:\n"
                                    << standin::Describe(expected) << "got:\n"
                                    << standin::Describe(observed);
    }
  }
}

TEST_P(BadInputCounted, SetAmpCaptionTakesTheTextUpToItsNul) {
  LinkState state(GetParam());
  auto setCaption = Lib().SetAmpCaption;
  for (const CountedCase& c : CountedCases()) {
    SCOPED_TRACE(std::string("SetAmpCaption with ") + c.label);
    const auto block = Build(c.chars, c.headerLength, c.refCount);
    setCaption(c.null ? nullptr : block->ptr());
    EXPECT_TRUE(block->unchanged());
    if (GetParam() == NoPlayer::Silent) {
      char text[400];
      EXPECT_EQ(GetWindowTextA(state.handle(), text, sizeof text),
                static_cast<int>(c.caption.size()));
      EXPECT_EQ(std::string(text), c.caption);
    }
    EXPECT_EQ(state.observed(), std::vector<Recorded>{});
  }
}

LYROBE_BAD_INPUT_LINKS(BadInputCounted);

}  // namespace
}  // namespace bad_input
}  // namespace lyrobe_test
