// The parts of the table of acts (act_table.cpp), each in the file of its runs, in the order
// of `lyrobe --help`, and what the runs share. Each run reads the values its check filled in,
// calls the host library and returns what it prints.
#pragma once

#include <vector>

#include "act.h"
#include "session.h"

namespace lyrobe_acts {

// Shared by the runs: one call into the host library, its failure returned as lyrobe reports
// it (Failure).
#define LYROBE_CLI_TRY(inv, s, call)                                 \
  do {                                                               \
    const int32_t lyrobe_code_ = (call);                             \
    if (lyrobe_code_ != LYROBE_OK) return Failure(inv, s, lyrobe_code_); \
  } while (0)

inline const OptionSpec kJson{"--json", nullptr, "print JSON instead of text"};
inline const OptionSpec kFormat{"--format", "TEMPLATE", "print the fields of TEMPLATE (see below)"};
inline const OptionSpec kCtrl{"--ctrl", nullptr, "press the button's Ctrl variant"};
inline const OptionSpec kShift{"--shift", nullptr, "press the button's Shift variant (wins over --ctrl)"};

std::string Num(int64_t v);
std::string TimeText(const Session& s, int32_t ms, uint32_t format);
// "entry 2 of 4", or "playlist: empty" (as status says it), read from the player.
Reply EntryReply(const Invocation& inv, Session& s);
// The play state's name, read from the player.
Reply StateReply(const Invocation& inv, Session& s);
// find's answer: the window handle and the player's version (also launch --wait's and wait's).
Reply RunFind(const Invocation& inv, Session& s);
// The paragraph of --format (status, follow): its fields taken from the fields themselves
// (format.cpp), wrapped at 88 columns.
std::string TemplateHelp();

// The table's parts.
std::vector<Act> ReadingActs();   // reading_runs.cpp: find, version, status, follow
std::vector<Act> ControlActs();   // control_runs.cpp: the buttons, toggle, seek
std::vector<Act> PlaylistActs();  // playlist_runs.cpp: add, chdir, clear, start, write, pos
std::vector<Act> WindowActs();    // window_runs.cpp: the sound, the equaliser, the window
std::vector<Act> OfflineActs();   // offline_runs.cpp: launch, open, close, about, ..., wait

}  // namespace lyrobe_acts
