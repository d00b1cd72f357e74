#include "serve_command.h"

#include "serve_options.h"

namespace lyrobe_serve {

std::vector<std::string> AllowedShares(const lyrobe_cli::Invocation& inv) {
  const auto it = inv.optionLists.find("--allow-share");
  return it == inv.optionLists.end() ? std::vector<std::string>() : it->second;
}

std::string CheckServe(const lyrobe_cli::Invocation& inv, lyrobe_cli::CommandValues*) {
  ServeOptions o;
  return ParseServeOptions(inv.options, AllowedShares(inv), inv.timeoutMs, &o);
}

lyrobe_cli::Reply RunServe(const lyrobe_cli::Invocation& inv, lyrobe_cli::Session& s) {
  if (!s.edges.serve) return lyrobe_cli::Failed(lyrobe_cli::kExitUsage, "serve: no server in this build");
  return s.edges.serve(inv, s);
}

}  // namespace lyrobe_serve
