// The values of each command's arguments and options, checked before anything is sent, so
// that a usage error is reported as such (exit 2) whether a player runs or not. The check
// fills the invocation's values: the command's run reads them and no text again. Pure.
#pragma once

#include <string>

#include "values.h"

namespace lyrobe_acts {

// True when every argument and option value of inv fits its command, with inv->values filled
// in; otherwise sets *error to one line: "volume: the volume is 0 to 255, up or down (usage:
// lyrobe volume 0-255|up|down)".
bool CheckArguments(Invocation* inv, std::string* error);

// The checks of the commands whose values need more than their counts (each command's record
// in the command table names its own).
std::string CheckVersion(const Invocation& inv, CommandValues* v);
std::string CheckStatus(const Invocation& inv, CommandValues* v);
std::string CheckFollow(const Invocation& inv, CommandValues* v);
std::string CheckPlay(const Invocation& inv, CommandValues* v);
std::string CheckPrev(const Invocation& inv, CommandValues* v);
std::string CheckSeek(const Invocation& inv, CommandValues* v);
std::string CheckAdd(const Invocation& inv, CommandValues* v);
std::string CheckChdir(const Invocation& inv, CommandValues* v);
std::string CheckPos(const Invocation& inv, CommandValues* v);
std::string CheckVolume(const Invocation& inv, CommandValues* v);
std::string CheckPan(const Invocation& inv, CommandValues* v);
std::string CheckEq(const Invocation& inv, CommandValues* v);
std::string CheckMove(const Invocation& inv, CommandValues* v);
std::string CheckOnTop(const Invocation& inv, CommandValues* v);
std::string CheckDialog(const Invocation& inv, CommandValues* v);
std::string CheckTime(const Invocation& inv, CommandValues* v);
std::string CheckCall(const Invocation& inv, CommandValues* v);
std::string CheckWait(const Invocation& inv, CommandValues* v);

// The dialog names of `lyrobe dialog`, in the order of the command's help.
bool IsDialogName(const std::string& name);

}  // namespace lyrobe_acts
