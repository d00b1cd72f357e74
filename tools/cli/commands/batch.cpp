// `lyrobe batch`: commands read from stdin, one per line, run in this one process against one
// discovery of the player. Each prints as usual, or (--json) as one JSON object. Each line's
// encoding is decided for the whole line (the Win32 side's lineText), and the words are split
// on its characters.
#include "batch.h"

#include "command_line.h"
#include "execute.h"
#include "format.h"

namespace lyrobe_cli {

using namespace lyrobe_acts;

namespace {

std::string WithoutLastNewline(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string Record(int number, const std::string& command, const Reply& r) {
  return "{\"line\":" + std::to_string(number) + ",\"command\":" + JsonString(command) +
         ",\"status\":" + std::to_string(r.status) + ",\"result\":" +
         JsonString(WithoutLastNewline(r.out)) + ",\"error\":" +
         JsonString(WithoutLastNewline(r.err)) + "}\n";
}

// One line (UTF-8) as a command: split, parsed, checked, run.
Reply RunLine(const std::string& line, Session& s) {
  Invocation inv;
  std::string error;
  if (!ParseWords(SplitCommandLine(line), &inv, &error)) return Failed(kExitUsage, error);
  if (inv.command && !inv.command->inBatch && !inv.help)
    return Failed(kExitUsage, std::string(inv.command->name) + ": a batch line cannot start another " +
                                  inv.command->name);
  return Execute(inv, s);
}

Reply RunBatch(const Invocation& inv, Session& s) {
  const bool json = inv.has("--json"), keepGoing = inv.has("--keep-going");
  int firstFailure = kExitOk;
  std::string bytes;
  const auto outer = s.stream;
  for (int number = 1; s.edges.readLine(&bytes); ++number) {
    // Editors and shells that write UTF-8 often begin the file with a byte order mark.
    if (number == 1 && bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    const size_t nul = bytes.find('\0');
    const std::string line = s.edges.lineText(nul == std::string::npos ? bytes : bytes.substr(0, nul));
    const size_t start = line.find_first_not_of(" \t");
    if (nul == std::string::npos && (start == std::string::npos || line[start] == '#')) continue;
    const std::string command = start == std::string::npos ? "" : line.substr(start);
    // follow's lines: on stdout as they come, or collected into the line's record.
    std::string streamed;
    if (json) s.stream = [&streamed](const std::string& text) { return streamed += text, true; };
    Reply reply = nul != std::string::npos
                      ? Failed(kExitUsage, "batch: line " + std::to_string(number) +
                                               " has a NUL byte, so it was not run")
                      : RunLine(line, s);
    s.stream = outer;
    bool written;
    if (json) {
      reply.out = streamed + reply.out;
      written = s.edges.out(Record(number, command, reply));
    } else {
      written = s.edges.out(reply.out);
      s.edges.err(reply.err);
    }
    if (!written) return OutputFailed();
    if (reply.status != kExitOk) {
      if (firstFailure == kExitOk) firstFailure = reply.status;
      // A player that does not answer ends the batch at once, whatever --keep-going says.
      if (!keepGoing || reply.status == kExitNoAnswer) return Reply{"", "", reply.status};
    }
  }
  return Reply{"", "", firstFailure};
}

}  // namespace

Act BatchCommand() {
  return {.name = "batch",
          .synopsis = "batch [--json] [--keep-going]",
          .summary = "run commands read from stdin, one per line",
          .details = "Each line is a command with its arguments, as on the command line (double quotes\n"
                     "group words; backslashes stay, except before a quote); blank lines and lines that\n"
                     "start with # are skipped. All run in this one process, against one discovery of the\n"
                     "player. Lines in UTF-8 are taken as UTF-8 (a byte order mark before the first is\n"
                     "skipped), other lines as the ANSI code page. Each command prints as usual; with\n"
                     "--json one object per command instead:\n"
                     "  {\"line\":N,\"command\":\"...\",\"status\":0,\"result\":\"...\",\"error\":\"...\"}\n"
                     "The batch stops at the first command that fails, with its exit status; with\n"
                     "--keep-going it runs every line and exits with the status of the first failure.\n"
                     "A player that does not answer in time ends the batch at once (exit 4), and so does\n"
                     "output that cannot be written because its reader has gone (exit 5).",
          .need = Need::Nothing,
          .needWithArgs = Need::Nothing,
          .options = {{"--json", nullptr, "one JSON object per command"},
                      {"--keep-going", nullptr, "run every line, whatever fails"}},
          .run = RunBatch,
          .inBatch = false};
}

}  // namespace lyrobe_cli
