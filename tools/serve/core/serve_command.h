// The serve command's record, check and run: the server's own command, which lyrobe.exe
// registers with the CLI's commands at its start (tools/cli/main.cpp). Pure: the run hands
// over to the server, which the Win32 side gives as an edge of the session (Edges::serve,
// serve_edge.h).
#pragma once

#include <string>
#include <vector>

#include "session.h"

namespace lyrobe_serve {

// The values of every --allow-share, in the order given.
std::vector<std::string> AllowedShares(const lyrobe_acts::Invocation& inv);

std::string CheckServe(const lyrobe_acts::Invocation& inv, lyrobe_acts::CommandValues* values);
lyrobe_acts::Reply RunServe(const lyrobe_acts::Invocation& inv, lyrobe_acts::Session& s);

// `lyrobe serve`'s record: its name, synopsis, help and options, CheckServe and RunServe.
lyrobe_acts::Act ServeCommand();

}  // namespace lyrobe_serve
