#include "serve_edge.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <windows.h>
#include <bcrypt.h>

#include "http_server.h"
#include "player_service.h"
#include "status_json.h"

namespace lyrobe_serve {

namespace {

constexpr size_t kTokenBytes = 16;  // 128 bits

boost::asio::io_context* g_running = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    if (g_running) g_running->stop();
    return TRUE;
  }
  return FALSE;
}

bool RandomToken(std::string* token) {
  uint8_t bytes[kTokenBytes];
  if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, sizeof bytes,
                                      BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
    return false;
  *token = HexText(bytes, sizeof bytes);
  SecureZeroMemory(bytes, sizeof bytes);
  return true;
}

}  // namespace

int Serve(const ServeOptions& options, const lyrobe_cli::HostApi& api, const Printer& out,
          const Printer& err) {
  std::string error;
  ListenConfig config;
  config.address = options.listen;
  config.port = options.port;
  config.token = options.token;
  if (options.needsToken && !RandomToken(&config.token)) {
    err("lyrobe: serve: the system gave no random numbers for a token\n");
    return 1;
  }
  // Both live as long as the process: the service's threads may still be inside the host
  // library when the server stops, and nothing waits for them.
  auto* ioc = new boost::asio::io_context(1);
  auto* service = new PlayerService(api, options.timeoutMs);
  uint16_t port = 0;
  if (!StartServer(*ioc, config, *service, &port, &error)) {
    err("lyrobe: serve: " + error + "\n");
    return 1;
  }
  // The address to open: a wildcard address is reached on this machine by loopback.
  IpAddress shown = options.listen;
  if (shown.IsUnspecified()) ParseIpAddress(shown.v6 ? "::1" : "127.0.0.1", &shown);
  const std::string base = "http://" + shown.HostText() + ":" + std::to_string(port) + "/";
  const std::string query = options.needsToken ? "?token=" + config.token : "";
  std::string text = "page:    " + base + query + "\noverlay: " + base + "overlay" + query + "\n";
  if (options.listen.IsUnspecified())
    text += "listening on every address of this machine: from another device, use its address\n";
  if (options.tokenGiven)
    text += "the token given with --token opens it once: add ?token=TOKEN to the address\n";
  text += "Ctrl-C stops the server.\n";
  out(text);
  g_running = ioc;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  // Runs until stopped, also while every connection waits for the player and no socket
  // operation is pending.
  auto guard = boost::asio::make_work_guard(*ioc);
  ioc->run();
  return 0;
}

lyrobe_cli::Reply ServeEdge(const lyrobe_cli::Invocation& inv, lyrobe_cli::Session& s) {
  ServeOptions options;
  const std::string problem = ParseServeOptions(inv.options, inv.timeoutMs, &options);
  if (!problem.empty()) return lyrobe_cli::UsageError(inv, problem);
  const lyrobe_cli::Edges& edges = s.edges;
  const int status = Serve(
      options, s.api, [&edges](const std::string& t) { edges.out(t); },
      [&edges](const std::string& t) { edges.err(t); });
  return lyrobe_cli::Reply{"", "", status};
}

}  // namespace lyrobe_serve
