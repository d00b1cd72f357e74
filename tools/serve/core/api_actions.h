// The API's readings and actions (GET /api/status, POST /api/next, ...) as data: which call
// of the host library each one is and the values its JSON body gives. Pure.
#pragma once

#include <cstdint>
#include <string>

namespace lyrobe_serve {

enum class Call {
  Status,    // GET /api/status
  EqRead,    // GET /api/eq
  Play,
  Pause,
  Stop,
  Next,
  Previous,
  Seek,      // {"ms":N} or {"relative":N}
  Add,       // {"name":"..."}
  Volume,    // {"volume":N}
  Position,  // {"position":N}
  EqSet,     // {"band":N,"value":N} and/or {"on":bool}
};

constexpr int kEqBands = 10;      // positions 0..9
constexpr int kEqPreamp = 10;     // position 10
constexpr int kEqMaxBand = kEqPreamp;

struct Action {
  Call call = Call::Status;
  int32_t number = 0;   // seek ms or relative ms, volume, position, eq value
  int32_t band = -1;    // eq band, -1: none
  bool relative = false;
  bool hasOn = false;   // eq {"on":...}
  bool on = false;
  std::string name;     // add
};

// The action named by the last part of /api/NAME, taken by POST: false when there is none.
bool FindAction(const std::string& name, Call* call);
// The reading named by /api/NAME, taken by GET (status, eq; events is the server's own).
bool FindReading(const std::string& name, Call* call);

// Reads an action's JSON body (an empty body counts as {}): "" when it fits, with *out
// filled in; otherwise what is wrong, one line (the answer is 400, LYROBE_BAD_ARGUMENT).
std::string ReadActionBody(Call call, const std::string& body, Action* out);

}  // namespace lyrobe_serve
