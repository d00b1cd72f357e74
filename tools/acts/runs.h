// The runs of the commands, one per record of the command table (command_table.cpp), grouped
// by what they do. Each reads the values its check filled in, calls the host library and
// returns what it prints.
#pragma once

#include "session.h"

namespace lyrobe_cli {

// Shared by the runs: one call into the host library, its failure returned as lyrobe reports
// it (Failure).
#define LYROBE_CLI_TRY(inv, s, call)                                 \
  do {                                                               \
    const int32_t lyrobe_code_ = (call);                             \
    if (lyrobe_code_ != LYROBE_OK) return Failure(inv, s, lyrobe_code_); \
  } while (0)

std::string Num(int64_t v);
std::string TimeText(const Session& s, int32_t ms, uint32_t format);
// "entry 2 of 4", or "playlist: empty" (as status says it), read from the player.
Reply EntryReply(const Invocation& inv, Session& s);
// The play state's name, read from the player.
Reply StateReply(const Invocation& inv, Session& s);

// reading_runs.cpp
Reply RunFind(const Invocation& inv, Session& s);
Reply RunVersion(const Invocation& inv, Session& s);
Reply RunStatus(const Invocation& inv, Session& s);
Reply RunFollow(const Invocation& inv, Session& s);
Reply RunWait(const Invocation& inv, Session& s);
// control_runs.cpp
Reply RunPlay(const Invocation& inv, Session& s);
Reply RunPause(const Invocation& inv, Session& s);
Reply RunToggle(const Invocation& inv, Session& s);
Reply RunStop(const Invocation& inv, Session& s);
Reply RunNext(const Invocation& inv, Session& s);
Reply RunPrev(const Invocation& inv, Session& s);
Reply RunSeek(const Invocation& inv, Session& s);
Reply RunStart(const Invocation& inv, Session& s);
// playlist_runs.cpp
Reply RunAdd(const Invocation& inv, Session& s);
Reply RunChdir(const Invocation& inv, Session& s);
Reply RunClear(const Invocation& inv, Session& s);
Reply RunWrite(const Invocation& inv, Session& s);
Reply RunPos(const Invocation& inv, Session& s);
// window_runs.cpp: the sound, the equaliser, the window, keys and dialogs
Reply RunVolume(const Invocation& inv, Session& s);
Reply RunPan(const Invocation& inv, Session& s);
Reply RunEq(const Invocation& inv, Session& s);
Reply RunCaption(const Invocation& inv, Session& s);
Reply RunMove(const Invocation& inv, Session& s);
Reply RunMax(const Invocation& inv, Session& s);
Reply RunMin(const Invocation& inv, Session& s);
Reply RunRestore(const Invocation& inv, Session& s);
Reply RunOnTop(const Invocation& inv, Session& s);
Reply RefuseKeys(const Invocation& inv, Session& s);
Reply RunKey(const Invocation& inv, Session& s);
Reply RunDialog(const Invocation& inv, Session& s);
Reply RunClose(const Invocation& inv, Session& s);
// offline_runs.cpp: what needs no player, and the raw call
Reply RunLaunch(const Invocation& inv, Session& s);
Reply RunOpen(const Invocation& inv, Session& s);
Reply RunAbout(const Invocation& inv, Session& s);
Reply RunTime(const Invocation& inv, Session& s);
Reply RunModifiers(const Invocation& inv, Session& s);
Reply RefuseCallTexts(const Invocation& inv, Session& s);
Reply RunCall(const Invocation& inv, Session& s);
// batch.cpp
Reply RunBatch(const Invocation& inv, Session& s);

}  // namespace lyrobe_cli
