// `lyrobe batch`: commands read from stdin, one per line, run in this one process against one
// discovery of the player. Each prints as usual, or (--json) as one JSON object. stdin is read
// as bytes (no text mode: a Ctrl-Z byte is a byte); each line's encoding is decided for the
// whole line, and the words are split on its characters.
#include <windows.h>

#include <string>
#include <vector>

#include "actions.h"
#include "output.h"
#include "text_args.h"
#include "watchdog.h"

namespace lyrobe_cli {

namespace {

// stdin's bytes, a line at a time, through the platform's own read: no C runtime text mode.
class LineReader {
 public:
  LineReader() : in_(GetStdHandle(STD_INPUT_HANDLE)) {}
  // The next line without its end (LF, or CR LF); false at the end of the input.
  bool Next(std::string* line) {
    line->clear();
    bool any = false;
    for (;;) {
      if (pos_ == size_ && !Fill()) break;
      any = true;
      const char c = buffer_[pos_++];
      if (c == '\n') break;
      *line += c;
    }
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return any;
  }

 private:
  bool Fill() {
    DWORD got = 0;
    if (in_ == nullptr || in_ == INVALID_HANDLE_VALUE) return false;
    if (!ReadFile(in_, buffer_, sizeof buffer_, &got, nullptr) || got == 0) return false;
    pos_ = 0;
    size_ = got;
    return true;
  }
  HANDLE in_;
  char buffer_[4096];
  size_t pos_ = 0, size_ = 0;
};

std::string WithoutLastNewline(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string Record(int number, const std::string& command, int status, const std::string& out,
                   const std::string& err) {
  return "{\"line\":" + std::to_string(number) + ",\"command\":" + JsonString(command) +
         ",\"status\":" + std::to_string(status) + ",\"result\":" +
         JsonString(WithoutLastNewline(out)) + ",\"error\":" +
         JsonString(WithoutLastNewline(err)) + "}\n";
}

// One line (UTF-8) as a command: split, checked, parsed, run.
Reply RunLine(const std::string& line, Session& s) {
  const std::vector<std::string> words = SplitCommandLine(line);
  Invocation inv;
  std::string error;
  const bool parsed = ParseWords(words, &inv, &error);
  Reply refused = CheckWords(parsed ? &inv : nullptr, words);
  if (!refused.err.empty()) return refused;
  if (!parsed) return Failed(kExitUsage, error);
  if (inv.command && inv.command->name == std::string("batch") && !inv.help)
    return Failed(kExitUsage, "batch: a batch line cannot start another batch");
  return Execute(inv, s);
}

}  // namespace

Reply RunBatch(const Invocation& inv, Session& s) {
  const bool json = inv.has("--json"), keepGoing = inv.has("--keep-going");
  int firstFailure = kExitOk;
  std::string bytes;
  LineReader reader;
  const auto outer = s.stream;
  for (int number = 1; reader.Next(&bytes); ++number) {
    // Editors and shells that write UTF-8 often begin the file with a byte order mark.
    if (number == 1 && bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    const bool hasNul = bytes.find('\0') != std::string::npos;
    const std::string line = BatchLineText(hasNul ? bytes.substr(0, bytes.find('\0')) : bytes);
    const size_t start = line.find_first_not_of(" \t");
    if (!hasNul && (start == std::string::npos || line[start] == '#')) continue;
    const std::string command = start == std::string::npos ? "" : line.substr(start);
    std::string streamed;
    if (json) {
      s.stream = [&streamed](const std::string& text) { streamed += text; };
      // A line that the watchdog cuts still gets its record, status 4.
      SetCutReport([&, number](const std::string& cut) {
        WriteOut(Record(number, command, kExitNoAnswer, streamed, cut));
      });
    }
    Reply reply = hasNul ? Failed(kExitUsage, "batch: line " + std::to_string(number) +
                                                  " has a NUL byte, so it was not run")
                         : RunLine(line, s);
    s.stream = outer;
    if (json) {
      SetCutReport(nullptr);
      WriteOut(Record(number, command, reply.status, streamed + reply.out, reply.err));
    } else {
      Emit(reply);
    }
    if (reply.status != kExitOk) {
      if (firstFailure == kExitOk) firstFailure = reply.status;
      if (!keepGoing) return Reply{"", "", reply.status};
    }
  }
  return Reply{"", "", firstFailure};
}

}  // namespace lyrobe_cli
