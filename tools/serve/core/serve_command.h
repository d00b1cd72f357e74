// The serve command's check and run, as its record in lyrobe's command table names them.
// Pure: the run hands over to the server, which the Win32 side gives as an edge of the
// session (Edges::serve, serve_edge.h).
#pragma once

#include <string>
#include <vector>

#include "session.h"

namespace lyrobe_serve {

// The values of every --allow-share, in the order given.
std::vector<std::string> AllowedShares(const lyrobe_cli::Invocation& inv);

std::string CheckServe(const lyrobe_cli::Invocation& inv, lyrobe_cli::CommandValues* values);
lyrobe_cli::Reply RunServe(const lyrobe_cli::Invocation& inv, lyrobe_cli::Session& s);

}  // namespace lyrobe_serve
