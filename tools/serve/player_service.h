// The player behind lyrobe serve: the API's readings and actions run on worker threads of
// their own (never on the thread that serves the connections), through one handle of the host
// library, opened when the first call needs it and again after the player has gone; and the
// watcher that turns the player's changes into the events of /api/events while a stream is
// open.
//
// A hung player: the host library ends each call within the time-out after the player's last
// answer. Once a call has timed out, later calls are answered LYROBE_TIMEOUT at once, while
// one of them at a time (a request, or the watcher) asks the player again; the first answer
// ends that. A call that has waited longer than the time-out for a worker is answered
// LYROBE_TIMEOUT without being made; an add's wait counts from the end of the add before it
// (their turns are the player's answers to that one, not a worker's).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "api_actions.h"
#include "host_api.h"

namespace lyrobe_serve {

struct ApiResult {
  int status = 200;  // HTTP
  std::string body;  // JSON
};

constexpr int kWorkers = 4;
constexpr int kMaxStreams = 32;
constexpr uint32_t kEventIntervalMs = 200;   // how often the watcher reads the status
constexpr uint32_t kKeepAliveMs = 15000;     // a comment line on a quiet stream

class PlayerService {
 public:
  // shares: the --allow-share prefixes that POST /api/add may name (add_rule.h).
  PlayerService(const lyrobe_binding::HostApi& api, uint32_t timeoutMs,
                std::vector<std::string> shares = {});

  // The worker threads and the watcher start with Start; Stop ends them and waits for each
  // (a call in progress ends within its bound), drops the jobs still queued without an
  // answer, and frees the host library's handle. Nothing may be submitted after Stop.
  void Start();
  void Stop();

  // Runs the reading or action on a worker thread; done(result) is called on that thread. A
  // status read that is still waiting for a worker answers every status request that comes
  // before it starts: its answer is read after each of them arrived. Adds run one at a
  // time (each holds the player lock for its name's length): while one runs, the others
  // wait in the queue and the workers take the readings and actions behind them.
  void Submit(const Action& action, std::function<void(ApiResult)> done);

  // An event stream: push(text) gets every event, already in the stream's form, on the
  // watcher's thread; at once the last one when there is one. -1 when kMaxStreams are open.
  using Push = std::function<void(const std::string&)>;
  int Subscribe(Push push);
  void Unsubscribe(int id);

  // A refusal with the host library's code: its HTTP status and its error object (the
  // library's message for the code, the detail given).
  ApiResult Failure(int32_t code, const std::string& detail) const;

 private:
  struct Handle;
  struct Job {
    Action action;
    std::vector<std::function<void(ApiResult)>> done;  // a status read: every request queued for it
    uint64_t queuedAt;
  };

  void Work();
  void Watch();
  ApiResult Run(const Action& action, uint64_t queuedAt);
  // The rule of a name in a body (POST /api/add's, add_rule.h), before anything is sent: ""
  // with the full name in *full, or the refusal's detail.
  std::string CheckAdd(const std::string& name, std::string* full) const;
  // The code of one call on the handle (the act's reading or action), its answer's JSON in
  // *body.
  int32_t Call(LyrobeHost* host, const Action& action, std::string* body);
  // The open handle, or a new one. Without one: nullptr, *code and *detail.
  std::shared_ptr<Handle> Acquire(bool probe, bool* fresh, int32_t* code, std::string* detail);
  void Drop(const std::shared_ptr<Handle>& handle);
  // The breaker: false (with the fail-fast answer's detail) when the player is taken to hang
  // and another call is already asking it; *probe when this call is the one that asks.
  bool MayCall(bool* probe);
  void Answered(int32_t code, bool probe);
  std::string HungDetail() const;
  void Broadcast(const char* kind, const std::string& text);
  void KeepAlive();

  // Waits up to ms for Stop; true when it came.
  bool Pause(uint32_t ms);

  const lyrobe_binding::HostApi api_;
  const uint32_t timeoutMs_;
  const std::vector<std::string> shares_;

  std::vector<std::thread> threads_;
  bool stopping_ = false;  // under jobsMutex_ and streamsMutex_ both
  std::condition_variable stopped_;  // with streamsMutex_

  std::mutex jobsMutex_;
  std::condition_variable jobsReady_;
  std::deque<Job> jobs_;
  bool serial_ = false;  // a worker runs an action of those that run one at a time (under jobsMutex_)

  std::mutex linkMutex_;  // handle_, hung_, probing_
  std::mutex openMutex_;  // one discovery at a time
  std::shared_ptr<Handle> handle_;
  bool hung_ = false;
  bool probing_ = false;

  std::mutex streamsMutex_;
  std::condition_variable streamsChanged_;
  std::map<int, Push> streams_;
  int nextStream_ = 1;
  std::string lastEvent_;      // sent to a new stream at once
  std::string lastKind_;       // "status", "noplayer", "timeout"
};

// Milliseconds of the system's monotonic clock.
uint64_t NowMs();

}  // namespace lyrobe_serve
