// What a command of lyrobe.exe gives back: its stdout, its stderr and its exit status. Commands
// return one; one place prints it (output.cpp), so a batch collects it without capturing.
// Pure: no Windows header.
#pragma once

#include <string>

#include "act.h"

namespace lyrobe_acts {

struct Reply {
  std::string out;  // UTF-8
  std::string err;  // UTF-8
  int status = kExitOk;
};

// One line on stdout, exit 0.
inline Reply Said(const std::string& line) { return Reply{line + "\n", "", kExitOk}; }
// "lyrobe: MESSAGE" on stderr with that exit status.
inline Reply Failed(int status, const std::string& message) {
  return Reply{"", "lyrobe: " + message + "\n", status};
}

}  // namespace lyrobe_acts
