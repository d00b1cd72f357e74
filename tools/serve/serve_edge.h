// lyrobe serve on the Win32 side: the session's serve edge (Edges::serve), and the server
// itself from its options.
#pragma once

#include <functional>
#include <string>

#include "serve_options.h"
#include "session.h"

namespace lyrobe_serve {

using Printer = std::function<void(const std::string& utf8)>;

// The edge: the command's options read again (its check has passed), then Serve.
lyrobe_acts::Reply ServeEdge(const lyrobe_acts::Invocation& inv, lyrobe_acts::Session& s);

// Makes the token when one is needed, listens, prints the addresses to open on out and
// serves until Ctrl-C, Ctrl-Break or the console's closing; then 0. 1 when no random token
// can be made or the address cannot be listened on (a line on err says why).
int Serve(const ServeOptions& options, const lyrobe_binding::HostApi& api, const Printer& out,
          const Printer& err);

}  // namespace lyrobe_serve
