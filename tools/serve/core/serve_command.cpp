/*
 * Ties the serve command to the command line: ServeCommand builds the record that carries
 * CheckServe and RunServe as its callbacks. The check runs the option parser and hands back its
 * message, while the run passes the invocation on to the session's serve edge. Nothing here opens
 * a socket or keeps state.
 */
#include "serve_command.h"

#include "serve_options.h"

namespace lyrobe_serve {

std::vector<std::string> AllowedShares(const lyrobe_acts::Invocation& inv) {
  // --allow-share can be repeated, so its values come from optionLists, as the options map has one
  // value per name; without the option the list is empty.
  const auto it = inv.optionLists.find("--allow-share");
  return it == inv.optionLists.end() ? std::vector<std::string>() : it->second;
}

std::string CheckServe(const lyrobe_acts::Invocation& inv, lyrobe_acts::CommandValues*) {
  // The parsed options are thrown away: only the message counts, and "" means they fit.
  ServeOptions o;
  return ParseServeOptions(inv.options, AllowedShares(inv), inv.timeoutMs, &o);
}

lyrobe_acts::Reply RunServe(const lyrobe_acts::Invocation& inv, lyrobe_acts::Session& s) {
  // The edge may be unset, so it is tested before the call and the command ends as a usage error.
  if (!s.edges.serve) return lyrobe_acts::Failed(lyrobe_acts::kExitUsage, "serve: no server in this build");
  return s.edges.serve(inv, s);
}

lyrobe_acts::Act ServeCommand() {
  // Designated initialisers must follow the order of Act's fields. The defaults and limits in
  // these texts are typed by hand and have to match serve_options.h.
  return {.name = "serve",
          .synopsis = "serve [--port N] [--listen ADDRESS] [--token TOKEN] [--allow-share PREFIX]...",
          .summary = "serve a page, an overlay and a JSON API over HTTP",
          .details = "An HTTP server: the page to control the player at /, a now-playing strip for\n"
                     "streaming software at /overlay, the JSON API under /api/ (docs/serve.md). Prints the\n"
                     "addresses to open and serves until Ctrl-C, then exits 0; exit 1 when the address\n"
                     "cannot be listened on. Loopback only by default (127.0.0.1:8870). Another address\n"
                     "needs a token on every request: without --token one is made and printed in the\n"
                     "address. --port 0 takes any free port. The global --timeout bounds each of the\n"
                     "player's answers (0 is refused here). The API's add takes files on a drive and\n"
                     "http:// or https:// streams; a network share only under a --allow-share prefix.",
          .need = lyrobe_acts::Need::Nothing,
          .needWithArgs = lyrobe_acts::Need::Nothing,
          .options = {{"--port", "N", "the TCP port, 0 to 65535 (default 8870)"},
                      {"--listen", "ADDRESS", "the IPv4 or IPv6 address to listen on (default 127.0.0.1)"},
                      {"--token", "TOKEN", "the token every request carries (16 to 256 of A-Z a-z 0-9 - . _ ~)"},
                      {"--allow-share", "PREFIX",
                       "a network share the API's add may name (\\\\nas\\music); again for another"}},
          .check = CheckServe,
          .run = RunServe,
          .inBatch = false};
}

}  // namespace lyrobe_serve
