// `lyrobe call EXPORT [ARG...]`: any export by name, its raw result printed. Each row of the
// header's export table is expanded into a call of the export's own type: the arguments are
// built by their C types (numbers and texts from the command line, buffers and variables
// provided here and printed after the call), never by reading the row's text. The export's
// name and its words were checked with the command (core/check_args.cpp), before any player
// was looked for.
#include <cstdio>
#include <cstring>
#include <deque>
#include <tuple>
#include <type_traits>

#include "actions.h"
#include "export_rows.h"
#include "player.h"
#include "text_args.h"

namespace lyrobe_cli {

namespace {

// The words of the call and what lyrobe provides, in the order of the parameters.
struct CallArgs {
  explicit CallArgs(const std::vector<std::string>& w) : words(w) {}
  const std::vector<std::string>& words;
  size_t next = 1;
  char buffer[LYROBE_CAPTION_SIZE + 1] = {0};
  bool hasBuffer = false;
  int32_t vars[2] = {0, 0};
  int varCount = 0;
  std::deque<std::string> texts;     // the code page's form of the text arguments
  std::deque<CountedArg> counted;
  std::string shown;

  const std::string& Word() { return words[next++]; }
  void Show(const std::string& what) { shown += (shown.empty() ? "" : ", ") + what; }
};

template <class T> struct Arg;
template <> struct Arg<uint32_t> {
  static uint32_t Get(CallArgs& c) {
    int32_t v = 0;
    ParseInt32(c.Word(), &v);
    c.Show(std::to_string(v));
    return static_cast<uint32_t>(v);
  }
};
template <> struct Arg<int32_t> {
  static int32_t Get(CallArgs& c) {
    int32_t v = 0;
    ParseInt32(c.Word(), &v);
    c.Show(std::to_string(v));
    return v;
  }
};
template <> struct Arg<char*> {
  static char* Get(CallArgs& c) {
    c.hasBuffer = true;
    c.Show("buffer");
    return c.buffer;
  }
};
template <> struct Arg<int32_t*> {
  static int32_t* Get(CallArgs& c) {
    c.Show(c.varCount == 0 ? "&a" : "&b");
    return &c.vars[c.varCount++];
  }
};
template <> struct Arg<const char*> {
  static const char* Get(CallArgs& c) {
    const std::string& word = c.Word();
    c.Show(QuotedText(word));
    c.texts.push_back(ToPlayer(word).text);
    return c.texts.back().c_str();
  }
};
template <> struct Arg<LyrobeCountedString> {
  static LyrobeCountedString Get(CallArgs& c) {
    const std::string& word = c.Word();
    c.Show(QuotedText(word));
    c.counted.emplace_back(ToPlayer(word).text);
    return c.counted.back().get();
  }
};

// A result as `call` prints it, by the row's result kind (LyrobeFlag and LyrobeByte are the
// same C type).
std::string ResultText(const std::string& kind, uint32_t raw) {
  if (kind == "LyrobeFlag") return std::to_string(raw & 0xFFu) + ((raw & 0xFFu) ? " (true)" : " (false)");
  if (kind == "LyrobeByte") return std::to_string(raw & 0xFFu);
  if (kind == "LyrobeWindow") return HexHandle(raw);
  return std::to_string(static_cast<int32_t>(raw));
}

template <class R> uint32_t Raw(R r) { return static_cast<uint32_t>(r); }
inline uint32_t Raw(HWND window) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
}

template <auto Member> struct ExportCall;
template <typename R, typename... A, R(LYROBE_CALL* LyrobeExports::*Member)(A...)>
struct ExportCall<Member> {
  // The arguments in a braced list: built from left to right.
  static std::string Run(const LyrobeExports& x, const ExportInfo& e, CallArgs& c) {
    std::tuple<A...> args{Arg<A>::Get(c)...};
    std::string line = std::string(e.name) + "(" + c.shown + ")";
    if constexpr (std::is_void_v<R>) {
      std::apply(x.*Member, args);
    } else {
      const R r = std::apply(x.*Member, args);
      line += " = " + ResultText(e.result, Raw(r));
    }
    return line;
  }
};

using CallFn = std::string (*)(const LyrobeExports&, const ExportInfo&, CallArgs&);
#define LYROBE_X_CALL(result, name, cname, ordinal, bytes, params) \
  &ExportCall<&LyrobeExports::cname>::Run,
const CallFn kCalls[] = {LYROBE_EXPORTS(LYROBE_X_CALL)};
#undef LYROBE_X_CALL

Reply List() {
  std::string out;
  for (const auto& e : Exports()) {
    char line[160];
    // The list names the window handle's type as C hosts know it.
    const char* result = std::strcmp(e.result, "LyrobeWindow") == 0 ? "HWND" : e.result;
    std::snprintf(line, sizeof line, "%2d  %-18s %s -> %s", e.ordinal, e.name,
                  ParamList(e).c_str(), result);
    out += std::string(line) + "\n";
  }
  return Reply{out, "", kExitOk};
}

}  // namespace

Reply RunCall(const Invocation& inv, Session& s) {
  if (inv.has("--list")) return List();
  const size_t row = static_cast<size_t>(inv.values.callRow);
  const ExportInfo& e = Exports()[row];
  CallArgs c(inv.args);
  std::string out = kCalls[row](s.x, e, c) + "\n";
  if (c.hasBuffer) out += "buffer: " + QuotedText(FromPlayer(c.buffer)) + "\n";
  for (int i = 0; i < c.varCount; ++i)
    out += std::string(i == 0 ? "a" : "b") + ": " + std::to_string(c.vars[i]) + "\n";
  return Reply{out, "", kExitOk};
}

}  // namespace lyrobe_cli
