#include "test_support.h"

#include <cstdio>

namespace lyrobe_test {

void ExpectSequence(const std::vector<Recorded>& expected, const std::vector<Recorded>& got) {
  EXPECT_TRUE(expected == got) << "expected:\n"
                               << standin::Describe(expected) << "\ngot:\n"
                               << standin::Describe(got);
}

std::unique_ptr<Fixture> LinkPlayer() {
  auto f = std::make_unique<Fixture>();
  EXPECT_EQ(1, Lib().FindWinamp()) << "the stand-in player was not found";
  f->clear();
  return f;
}

HWND LinkStalePlayer() {
  Fixture f;
  EXPECT_EQ(1, Lib().FindWinamp()) << "the stand-in player was not found";
  f.destroyWindow();
  EXPECT_FALSE(IsWindow(f.hwnd()));
  return f.hwnd();
}

const char* Name(NoPlayer kind) {
  switch (kind) {
    case NoPlayer::Null: return "Null";
    case NoPlayer::Stale: return "Stale";
    default: return "Silent";
  }
}

void PrintTo(NoPlayer kind, std::ostream* os) { *os << Name(kind); }

Arrange ReplyUser(LPARAM selector, LRESULT value) {
  return [=](Fixture& f) { f.replyUser(selector, value); };
}

Arrange ReplyUsers(std::vector<std::pair<LPARAM, LRESULT>> replies) {
  return [=](Fixture& f) {
    for (const auto& r : replies) f.replyUser(r.first, r.second);
  };
}

Arrange ReplyToCommands() {
  return [](Fixture& f) {
    f.setScript([](UINT msg, WPARAM wParam, LPARAM, LRESULT* reply) {
      // Other messages return false with the reply left unset. Command 40045 (0x9C6D) is answered
      // with 0x5A009C6D.
      if (msg != WM_COMMAND) return false;
      *reply = kCommandReplyBase + static_cast<LRESULT>(wParam);
      return true;
    });
  };
}

void RunExportCases(const std::vector<ExportCase>& cases) {
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(c.label);
    auto f = LinkPlayer();
    // Arranged after linking, so a row's replies cannot disturb the discovery, which must return
    // 1.
    if (c.arrange) c.arrange(*f);
    const int32_t got = c.call();
    ExpectSequence(c.expected, f->take());
    if (c.result) {
      // With mask 0xFF, a result of 0x12345601 matches an expected 1.
      EXPECT_EQ(static_cast<uint32_t>(*c.result) & c.mask, static_cast<uint32_t>(got) & c.mask);
    }
  }
}

std::string Hex(uint32_t v) {
  char s[16];
  snprintf(s, sizeof s, "0x%X", static_cast<unsigned>(v));
  return s;
}

std::string WindowCaption(HWND w) {
  // Zeroed so that a failed read gives an empty string; captions are cut at 1023 characters.
  char b[1024] = {};
  GetWindowTextA(w, b, sizeof b);
  return b;
}

RECT WindowRect(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

}  // namespace lyrobe_test
