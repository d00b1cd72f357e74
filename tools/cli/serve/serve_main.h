// lyrobe serve's entry point: the server from its options, until Ctrl-C.
#pragma once

#include <functional>
#include <string>

#include "serve_options.h"

namespace lyrobe_serve {

using Printer = std::function<void(const std::string& utf8)>;

// Loads the host library, makes the token when one is needed, listens, prints the addresses
// to open on out and serves until Ctrl-C, Ctrl-Break or the console's closing; then 0. 1 when
// the host library cannot be loaded, no random token can be made or the address cannot be
// listened on (a line on err says why).
int RunServe(const ServeOptions& options, const Printer& out, const Printer& err);

}  // namespace lyrobe_serve
