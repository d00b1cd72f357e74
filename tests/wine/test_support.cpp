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
  EXPECT_EQ(1, Export<Fn0>("FindWinamp")()) << "the stand-in player was not found";
  f->clear();
  return f;
}

HWND LinkStalePlayer() {
  Fixture f;
  EXPECT_EQ(1, Export<Fn0>("FindWinamp")()) << "the stand-in player was not found";
  f.destroyWindow();
  EXPECT_FALSE(IsWindow(f.hwnd()));
  return f.hwnd();
}

const char* Name(NoWindow kind) { return kind == NoWindow::Null ? "null handle" : "stale handle"; }

void LinkNoWindow(NoWindow kind) {
  if (kind == NoWindow::Null) {
    ResetLink();
    TakeThreadMessages();
  } else {
    LinkStalePlayer();
  }
}

std::vector<Recorded> TakeThreadMessages() {
  std::vector<Recorded> got;
  MSG m;
  // (HWND)-1 selects the messages that carry no window: those posted to the thread itself.
  while (PeekMessageA(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE)) {
    got.push_back({m.message, m.wParam, m.lParam, false});
  }
  return got;
}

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
    if (c.arrange) c.arrange(*f);
    const int32_t got = c.call();
    ExpectSequence(c.expected, f->take());
    if (c.result) {
      EXPECT_EQ(static_cast<uint32_t>(*c.result) & c.mask, static_cast<uint32_t>(got) & c.mask);
    }
  }
}

std::function<int32_t()> Call(const char* name) {
  auto fn = Export<int32_t(WINAPI*)()>(name);
  return [fn] { return fn(); };
}

std::function<int32_t()> Call(const char* name, uint32_t a) {
  auto fn = Export<int32_t(WINAPI*)(uint32_t)>(name);
  return [fn, a] { return fn(a); };
}

std::function<int32_t()> Call(const char* name, uint32_t a, uint32_t b) {
  auto fn = Export<int32_t(WINAPI*)(uint32_t, uint32_t)>(name);
  return [fn, a, b] { return fn(a, b); };
}

std::function<int32_t()> CallVoid(const char* name, uint32_t a) {
  auto fn = Export<void(WINAPI*)(uint32_t)>(name);
  return [fn, a] {
    fn(a);
    return 0;
  };
}

std::function<int32_t()> CallText(const char* name, const char* countedChars) {
  auto fn = Export<FnText>(name);
  return [fn, countedChars] {
    fn(countedChars);
    return 0;
  };
}

std::string Hex(uint32_t v) {
  char s[16];
  snprintf(s, sizeof s, "0x%X", static_cast<unsigned>(v));
  return s;
}

}  // namespace lyrobe_test
