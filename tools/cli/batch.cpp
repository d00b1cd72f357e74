// `lyrobe batch`: commands read from stdin, one per line, run in this one process against one
// discovery of the player. Each prints as usual, or (--json) as one JSON object.
#include <cstdio>
#include <string>
#include <vector>

#include "actions.h"
#include "text_args.h"

namespace lyrobe_cli {

namespace {

// One line's words as a command: converted, parsed, run. Returns its exit status.
int RunLine(const std::vector<std::string>& raw, const LyrobeExports& x, bool* found) {
  std::vector<AnsiWord> converted;
  std::vector<std::string> words;
  for (const auto& r : raw) {
    converted.push_back(BatchWord(r));
    words.push_back(converted.back().text);
  }
  Invocation inv;
  std::string error;
  const bool parsed = ParseWords(words, &inv, &error);
  for (size_t i = 0; i < converted.size(); ++i) {
    if (converted[i].exact) continue;
    const std::string command = parsed && inv.command ? std::string(inv.command->name) + ": " : "";
    return Fail(kExitUsage, command + NotRepresentable(i + 1, converted[i]));
  }
  if (!parsed) return Fail(kExitUsage, error);
  if (inv.command && inv.command->name == std::string("batch") && !inv.help)
    return Fail(kExitUsage, "batch: a batch line cannot start another batch");
  return Execute(inv, x, found);
}

std::string WithoutLastNewline(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool ReadLine(std::string* line) {
  line->clear();
  char chunk[4096];
  bool any = false;
  while (std::fgets(chunk, sizeof chunk, stdin)) {
    any = true;
    *line += chunk;
    if (!line->empty() && line->back() == '\n') break;
  }
  while (!line->empty() && (line->back() == '\n' || line->back() == '\r')) line->pop_back();
  return any;
}

}  // namespace

int RunBatch(const Invocation& inv, const LyrobeExports& x) {
  const bool json = inv.has("--json"), keepGoing = inv.has("--keep-going");
  bool found = false;
  int firstFailure = kExitOk;
  std::string line;
  for (int number = 1; ReadLine(&line); ++number) {
    // Editors and shells that write UTF-8 often begin the file with a byte order mark.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::vector<std::string> words = SplitCommandLine(line);
    int status;
    if (json) {
      std::string out, err;
      CaptureOutput(&out, &err);
      status = RunLine(words, x, &found);
      CaptureOutput(nullptr, nullptr);
      AnsiWord shown = BatchWord(line.substr(start));
      Say("{\"line\":" + std::to_string(number) + ",\"command\":" + JsonString(shown.text) +
          ",\"status\":" + std::to_string(status) + ",\"result\":" +
          JsonString(WithoutLastNewline(out)) + ",\"error\":" +
          JsonString(WithoutLastNewline(err)) + "}");
    } else {
      status = RunLine(words, x, &found);
    }
    if (status != kExitOk) {
      if (firstFailure == kExitOk) firstFailure = status;
      if (!keepGoing) return status;
    }
  }
  return firstFailure;
}

}  // namespace lyrobe_cli
