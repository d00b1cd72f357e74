/*
 * Parses the options just to report what is wrong with them, and passes the run to the session's
 * serve edge, or fails when that is unset.
 */
#include "serve_command.h"

#include "serve_options.h"

namespace lyrobe_serve {

std::string CheckServe(const lyrobe_cli::Invocation& inv, lyrobe_cli::CommandValues*) {
  ServeOptions o;
  return ParseServeOptions(inv.options, inv.timeoutMs, &o);
}

lyrobe_cli::Reply RunServe(const lyrobe_cli::Invocation& inv, lyrobe_cli::Session& s) {
  if (!s.edges.serve) return lyrobe_cli::Failed(lyrobe_cli::kExitUsage, "serve: no server in this build");
  return s.edges.serve(inv, s);
}

}  // namespace lyrobe_serve
