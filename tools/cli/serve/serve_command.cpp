// The serve command of lyrobe.exe: its options as the command line gave them, then the server.
#include "actions.h"
#include "output.h"
#include "serve_main.h"

namespace lyrobe_cli {

Reply Serve(const Invocation& inv, Session&) {
  lyrobe_serve::ServeOptions options;
  const std::string problem = lyrobe_serve::ParseServeOptions(inv.options, inv.timeoutMs, &options);
  if (!problem.empty()) return UsageError(inv, problem);
  return Reply{"", "", lyrobe_serve::RunServe(options, WriteOut, WriteErr)};
}

}  // namespace lyrobe_cli
