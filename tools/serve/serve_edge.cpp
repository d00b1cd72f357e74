#include "serve_edge.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <windows.h>
#include <bcrypt.h>

#include <chrono>
#include <functional>

#include "http_server.h"
#include "player_service.h"
#include "serve_command.h"
#include "status_json.h"

namespace lyrobe_serve {

namespace {

constexpr size_t kTokenBytes = 16;  // 128 bits

// The handler may be called at any time, on a thread of its own: the context it stops is
// read under the lock, and is gone (nullptr) once the server has ended.
SRWLOCK g_runningLock = SRWLOCK_INIT;
boost::asio::io_context* g_running = nullptr;
HANDLE g_ended = nullptr;  // set once the server's threads have ended; lives as the process

// The system ends the process once the handler of a closing console returns: it waits (at
// most 4.5 s of the 5 the system gives) until the server has ended its threads.
constexpr DWORD kCloseWaitMs = 4500;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    AcquireSRWLockShared(&g_runningLock);
    if (g_running) g_running->stop();
    ReleaseSRWLockShared(&g_runningLock);
    if (event == CTRL_CLOSE_EVENT && g_ended) WaitForSingleObject(g_ended, kCloseWaitMs);
    return TRUE;
  }
  return FALSE;
}

// The end of every run that has listened: the server's connections closed and their
// handlers run, the player's threads ended, the I/O context with its own thread gone.
void EndServer(boost::asio::io_context* ioc, PlayerService* service,
               const std::function<void()>& stopServer) {
  AcquireSRWLockExclusive(&g_runningLock);
  g_running = nullptr;
  ReleaseSRWLockExclusive(&g_runningLock);
  service->Stop();
  stopServer();
  ioc->restart();
  // Every socket is closed: what was pending on them ends at once. Bounded all the same: a
  // context that still has work after this is left as it is, for the process's end.
  ioc->run_for(std::chrono::seconds(2));
  if (ioc->stopped()) delete ioc;
  delete service;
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

int Serve(const ServeOptions& options, const lyrobe_binding::HostApi& api, const Printer& out,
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
  // No thread is started until the address is listened on: a run that cannot listen ends
  // with none.
  auto* ioc = new boost::asio::io_context(1);
  auto* service = new PlayerService(api, options.timeoutMs, options.shares);
  uint16_t port = 0;
  std::function<void()> stopServer;
  if (!StartServer(*ioc, config, *service, &port, &stopServer, &error)) {
    delete service;
    delete ioc;
    err("lyrobe: serve: " + error + "\n");
    return 1;
  }
  service->Start();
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
  g_ended = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  AcquireSRWLockExclusive(&g_runningLock);
  g_running = ioc;
  ReleaseSRWLockExclusive(&g_runningLock);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  {
    // Runs until stopped, also while every connection waits for the player and no socket
    // operation is pending.
    auto guard = boost::asio::make_work_guard(*ioc);
    ioc->run();
  }
  EndServer(ioc, service, stopServer);
  if (g_ended) SetEvent(g_ended);
  return 0;
}

lyrobe_acts::Reply ServeEdge(const lyrobe_acts::Invocation& inv, lyrobe_acts::Session& s) {
  ServeOptions options;
  const std::string problem = ParseServeOptions(inv.options, AllowedShares(inv), inv.timeoutMs, &options);
  if (!problem.empty()) return lyrobe_acts::UsageError(inv, problem);
  const lyrobe_acts::Edges& edges = s.edges;
  const int status = Serve(
      options, s.api, [&edges](const std::string& t) { edges.out(t); },
      [&edges](const std::string& t) { edges.err(t); });
  return lyrobe_acts::Reply{"", "", status};
}

}  // namespace lyrobe_serve
