// Every command of lyrobe.exe, once, in the order of `lyrobe --help`:
//   X(name, Run)   the command's name and the function that runs it (tools/cli, Win32 side).
// The runs are expanded from this list (actions.cpp), so a command without a run does not
// compile. Each command's record in the command table (command_table.cpp: its check, synopsis,
// help, options and argument counts) is checked against the list by the unit tests. help has
// no run: it is answered before any command runs.
#pragma once

#define LYROBE_CLI_COMMANDS(X)                                                       \
  X(find, Find) X(version, Version) X(status, StatusCmd) X(follow, Follow)          \
  X(play, Play) X(pause, Pause) X(toggle, Toggle) X(stop, Stop) X(next, Next)        \
  X(prev, Prev) X(seek, Seek) X(add, Add) X(chdir, Chdir) X(clear, Clear)            \
  X(start, Start) X(write, Write) X(pos, Pos) X(volume, VolumeCmd) X(pan, Pan)       \
  X(eq, Eq) X(caption, CaptionCmd) X(move, Move) X(max, Max) X(min, Min)             \
  X(restore, Restore) X(ontop, OnTop) X(key, Key) X(dialog, Dialog)                  \
  X(launch, Launch) X(open, Open) X(close, Close) X(about, About) X(time, Time)       \
  X(modifiers, Modifiers) X(call, RunCall) X(wait, Wait) X(batch, RunBatch)         \
  X(serve, Serve)
