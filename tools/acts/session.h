// What a command's run works with: the host library's functions (the binding's HostApi,
// filled by its loader), the handle of the player found, and the program's edges (stdout,
// stdin, the raw exports of `call`, the server), which the Win32 side provides. No Windows
// header: the runs reach the player only through the host library, whose header has none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "act.h"
#include "reply.h"
#include "values.h"

namespace lyrobe_acts {

// The program's edges, given by the Win32 side.
struct Edges {
  // stdout now (UTF-8): false when the write failed, so that the command ends.
  bool (*out)(const std::string& utf8) = nullptr;
  void (*err)(const std::string& utf8) = nullptr;
  // The next line of stdin, as bytes without its end; false at the end of the input.
  bool (*readLine)(std::string* bytes) = nullptr;
  // A batch line's bytes as UTF-8 (UTF-8 when valid, else the ANSI code page).
  std::string (*lineText)(const std::string& bytes) = nullptr;
  // Whether a window still exists (no message is sent to ask).
  bool (*windowExists)(uintptr_t window) = nullptr;
  void (*sleep)(uint32_t ms) = nullptr;
  // `call`: the raw export of lyrobeDLL.dll, bounded by the time-out.
  Reply (*call)(const Invocation& inv, Session& s) = nullptr;
  // `serve`: the HTTP server (tools/serve), until Ctrl-C.
  Reply (*serve)(const Invocation& inv, Session& s) = nullptr;
};

struct Session {
  const HostApi& api;
  const Edges& edges;
  uint32_t timeoutMs;          // --timeout as given (0: no time-out)
  LyrobeHost* host = nullptr;  // the player found; a batch keeps it while its window exists
  // Where the lines of follow go as they come: stdout, or a batch --json's record. False when
  // the write failed.
  std::function<bool(const std::string&)> stream;

  // The host library's time-out per answer: --timeout, or for ever (as long as a uint32_t
  // lasts) for 0.
  uint32_t HostTimeout() const { return timeoutMs ? timeoutMs : UINT32_MAX; }
};

// ---- Results of the host library as lyrobe reports them ---------------------------------

// The detail of the calling thread's last failed call into the host library.
std::string Detail(const Session& s);

// The CLI's policy on LYROBE_TIMEOUT: "the player does not answer (no reply in MS ms)", exit 4;
// the program ends at once with it (a batch writes the line's record first).
Reply NoAnswer(const Session& s, const std::string& more = "");

// A failed call into the host library as lyrobe reports it: LYROBE_TIMEOUT as NoAnswer,
// LYROBE_NO_PLAYER as "the player went away", LYROBE_BAD_ARGUMENT as the command's usage error
// with the detail, LYROBE_REFUSED with refused (or the detail when refused is "").
Reply Failure(const Invocation& inv, const Session& s, int32_t code,
              const std::string& refused = "");

// The host library's refusal of argument arg (its last call's detail), named by the word's
// place on the command line: "NAME: argument 3, "...", has characters that ...", exit 2.
Reply RefusedWord(const Invocation& inv, const Session& s, size_t arg);

// A usage error of the command: "lyrobe: NAME: MESSAGE (usage: lyrobe SYNOPSIS)", exit 2.
Reply UsageError(const Invocation& inv, const std::string& message);

// The end of the output that follow and batch write through: exit 5.
Reply OutputFailed();

}  // namespace lyrobe_acts
