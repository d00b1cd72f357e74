#include "player_service.h"

#include <windows.h>

#include <thread>

#include "add_rule.h"
#include "api_errors.h"
#include "status_json.h"

namespace lyrobe_serve {

uint64_t NowMs() { return GetTickCount64(); }

struct PlayerService::Handle {
  const lyrobe_binding::HostApi* api;
  LyrobeHost* host;
  // Freed once the last call on it has returned: free must not race with a call.
  ~Handle() { api->free(host); }
};

namespace {

std::string ThreadDetail(const lyrobe_binding::HostApi& api) {
  char buffer[LYROBE_HOST_DETAIL_SIZE] = {0};
  api.detail(buffer, sizeof buffer);
  return buffer;
}

const char kOk[] = "{\"ok\":true}";

bool SharedRead(const Action& a) { return a.reading && a.act->http.sharedRead; }
bool OneAtATime(const Action& a) { return !a.reading && a.act->http.oneAtATime; }

}  // namespace

PlayerService::PlayerService(const lyrobe_binding::HostApi& api, uint32_t timeoutMs,
                             std::vector<std::string> shares)
    : api_(api), timeoutMs_(timeoutMs), shares_(std::move(shares)) {}

void PlayerService::Start() {
  for (int i = 0; i < kWorkers; ++i) threads_.emplace_back([this] { Work(); });
  threads_.emplace_back([this] { Watch(); });
}

void PlayerService::Stop() {
  {
    std::lock_guard<std::mutex> jobs(jobsMutex_);
    std::lock_guard<std::mutex> streams(streamsMutex_);
    stopping_ = true;
  }
  jobsReady_.notify_all();
  streamsChanged_.notify_all();
  stopped_.notify_all();
  // Each thread is in a call bounded by the host library (the time-out after the player's
  // last answer), or waiting for work: none is left running.
  for (auto& t : threads_) t.join();
  threads_.clear();
  std::deque<Job> dropped;
  {
    std::lock_guard<std::mutex> lock(jobsMutex_);
    dropped.swap(jobs_);
  }
  dropped.clear();
  std::lock_guard<std::mutex> lock(linkMutex_);
  handle_.reset();
}

bool PlayerService::Pause(uint32_t ms) {
  std::unique_lock<std::mutex> lock(streamsMutex_);
  return stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void PlayerService::Submit(const Action& action, std::function<void(ApiResult)> done) {
  {
    std::lock_guard<std::mutex> lock(jobsMutex_);
    if (SharedRead(action)) {
      for (auto& j : jobs_)
        if (j.action.act == action.act && SharedRead(j.action)) {
          j.done.push_back(std::move(done));
          return;
        }
    }
    Job job{action, {}, NowMs()};
    job.done.push_back(std::move(done));
    jobs_.push_back(std::move(job));
  }
  jobsReady_.notify_one();
}

void PlayerService::Work() {
  for (;;) {
    Job job;
    bool serial = false;
    {
      std::unique_lock<std::mutex> lock(jobsMutex_);
      // The first job that may run now: not an add while another add runs.
      auto next = jobs_.end();
      jobsReady_.wait(lock, [this, &next] {
        if (stopping_) return true;
        for (next = jobs_.begin(); next != jobs_.end(); ++next)
          if (!(serial_ && OneAtATime(next->action))) return true;
        return false;
      });
      if (stopping_) return;
      job = std::move(*next);
      jobs_.erase(next);
      serial = OneAtATime(job.action);
      if (serial) serial_ = true;
    }
    const ApiResult result = Run(job.action, job.queuedAt);
    if (serial) {
      {
        std::lock_guard<std::mutex> lock(jobsMutex_);
        serial_ = false;
        // Unless it was cut for a player that stopped answering, the player answered every
        // message of it: the ones held back behind it waited for a player at work, not for a
        // worker nor a hung player, and their wait for the time-out starts again now.
        if (result.status != 504) {
          const uint64_t now = NowMs();
          for (auto& j : jobs_)
            if (OneAtATime(j.action)) j.queuedAt = now;
        }
      }
      jobsReady_.notify_all();
    }
    for (auto& done : job.done) done(result);
  }
}

std::string PlayerService::CheckAdd(const std::string& name, std::string* full) const {
  // The name as given first: a network name is refused before the host library looks at it
  // (its 8.3 form would be asked of that host).
  std::string problem = AddNameProblem(name, shares_, AddStage::Given);
  if (!problem.empty()) return problem;
  std::vector<char> buffer(32768);
  if (api_.check_name(name.c_str(), buffer.data(), static_cast<uint32_t>(buffer.size())) !=
      LYROBE_OK)
    return ThreadDetail(api_);
  *full = buffer.data();
  return AddNameProblem(*full, shares_, AddStage::Full);
}

std::string PlayerService::HungDetail() const {
  return "the player did not answer within " + std::to_string(timeoutMs_) +
         " ms; it is being asked again";
}

ApiResult PlayerService::Failure(int32_t code, const std::string& detail) const {
  return ApiResult{HttpStatusOf(code), HostErrorJson(code, api_.message(code), detail)};
}

bool PlayerService::MayCall(bool* probe) {
  std::lock_guard<std::mutex> lock(linkMutex_);
  *probe = false;
  if (!hung_) return true;
  if (probing_) return false;
  probing_ = *probe = true;
  return true;
}

void PlayerService::Answered(int32_t code, bool probe) {
  std::lock_guard<std::mutex> lock(linkMutex_);
  if (code == LYROBE_TIMEOUT) hung_ = true;
  // A bad argument is refused before anything is sent: it tells nothing of the player.
  else if (code != LYROBE_BAD_ARGUMENT) hung_ = false;
  if (probe) probing_ = false;
}

std::shared_ptr<PlayerService::Handle> PlayerService::Acquire(bool probe, bool* fresh,
                                                              int32_t* code, std::string* detail) {
  *fresh = false;
  {
    std::lock_guard<std::mutex> lock(linkMutex_);
    if (handle_) return handle_;
  }
  std::lock_guard<std::mutex> opening(openMutex_);
  {
    std::lock_guard<std::mutex> lock(linkMutex_);
    if (handle_) return handle_;
    // The discovery before this one timed out while this call waited for it.
    if (hung_ && !probe) {
      *code = LYROBE_TIMEOUT;
      *detail = HungDetail();
      return nullptr;
    }
  }
  LyrobeHost* host = nullptr;
  *code = api_.open(timeoutMs_, &host);
  if (*code != LYROBE_OK) {
    *detail = ThreadDetail(api_);
    return nullptr;
  }
  auto handle = std::shared_ptr<Handle>(new Handle{&api_, host});
  std::lock_guard<std::mutex> lock(linkMutex_);
  handle_ = handle;
  *fresh = true;
  return handle;
}

void PlayerService::Drop(const std::shared_ptr<Handle>& handle) {
  std::lock_guard<std::mutex> lock(linkMutex_);
  if (handle_ == handle) handle_.reset();
}

int32_t PlayerService::Call(LyrobeHost* host, const Action& a, std::string* body) {
  *body = kOk;
  const lyrobe_acts::HttpFace& http = a.act->http;
  return (a.reading ? http.read : http.call)(api_, host, a.values, body);
}

ApiResult PlayerService::Run(const Action& given, uint64_t queuedAt) {
  Action action = given;
  // A name (the add's) is refused for itself, which tells nothing of the player: before the
  // breaker and the wait. It goes on as its full name.
  for (size_t i = 0; !action.reading && i < action.act->http.body.size(); ++i) {
    lyrobe_acts::BodyValues::Value& v = action.values.values[i];
    if (action.act->http.body[i].kind != lyrobe_acts::BodyMember::Name || !v.given) continue;
    const std::string problem = CheckAdd(given.values.values[i].text, &v.text);
    if (!problem.empty()) return Failure(LYROBE_BAD_ARGUMENT, problem);
  }
  if (NowMs() - queuedAt > timeoutMs_)
    return Failure(LYROBE_TIMEOUT, "the call waited " + std::to_string(NowMs() - queuedAt) +
                                       " ms for its turn, longer than the time-out");
  bool probe = false;
  if (!MayCall(&probe)) return Failure(LYROBE_TIMEOUT, HungDetail());
  int32_t code = LYROBE_OK;
  std::string detail, body;
  // A handle kept from before may be bound to a player that has gone since (another may run
  // now): such a call fails with LYROBE_NO_PLAYER, and one new discovery is tried.
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool fresh = false;
    std::shared_ptr<Handle> handle = Acquire(probe, &fresh, &code, &detail);
    if (!handle) break;
    code = Call(handle->host, action, &body);
    if (code != LYROBE_OK) detail = ThreadDetail(api_);
    if (code != LYROBE_NO_PLAYER) break;
    Drop(handle);
    if (fresh) break;
  }
  Answered(code, probe);
  if (code != LYROBE_OK) return Failure(code, detail);
  return ApiResult{200, body};
}

int PlayerService::Subscribe(Push push) {
  std::lock_guard<std::mutex> lock(streamsMutex_);
  if (static_cast<int>(streams_.size()) >= kMaxStreams) return -1;
  const int id = nextStream_++;
  if (!lastEvent_.empty()) push(lastEvent_);
  streams_[id] = std::move(push);
  streamsChanged_.notify_all();
  return id;
}

void PlayerService::Unsubscribe(int id) {
  std::lock_guard<std::mutex> lock(streamsMutex_);
  streams_.erase(id);
}

void PlayerService::Broadcast(const char* kind, const std::string& text) {
  std::lock_guard<std::mutex> lock(streamsMutex_);
  lastEvent_ = text;
  lastKind_ = kind;
  for (auto& s : streams_) s.second(text);
}

void PlayerService::KeepAlive() {
  std::lock_guard<std::mutex> lock(streamsMutex_);
  for (auto& s : streams_) s.second(":\n\n");
}

// The watcher: while a stream is open, next_change in steps of a second, an event
// for each change, for the player's going and for its not answering; once no stream is open
// it stops asking the player, and starts afresh with the next stream.
void PlayerService::Watch() {
  LyrobeHostStatus status;
  status.state = -1;
  std::string failedKind;  // the kind of the last failure sent, so that it goes once
  uint64_t quietSince = NowMs();
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(streamsMutex_);
      if (stopping_) return;
      if (streams_.empty()) {
        lastEvent_.clear();
        lastKind_.clear();
        status.state = -1;
        failedKind.clear();
        streamsChanged_.wait(lock, [this] { return stopping_ || !streams_.empty(); });
        if (stopping_) return;
        quietSince = NowMs();
      }
    }
    int32_t code = LYROBE_OK, changed = 0;
    std::string detail;
    bool probe = false;
    if (!MayCall(&probe)) {
      // A request is asking the hung player: its answer decides; the streams hear that it
      // does not answer.
      code = LYROBE_TIMEOUT;
      detail = HungDetail();
      if (Pause(kEventIntervalMs)) return;
    } else {
      bool fresh = false;
      std::shared_ptr<Handle> handle = Acquire(probe, &fresh, &code, &detail);
      if (handle) {
        code = api_.next_change(handle->host, &status, kEventIntervalMs, 1000,
                                            &changed);
        if (code != LYROBE_OK) detail = ThreadDetail(api_);
        if (code == LYROBE_NO_PLAYER) Drop(handle);
      }
      Answered(code, probe);
    }
    if (code == LYROBE_OK) {
      failedKind.clear();
      if (changed) {
        Broadcast("status", EventText("status", StatusJson(status)));
        quietSince = NowMs();
      }
    } else {
      status.state = -1;  // the first answer after this one is an event whatever it says
      const char* kind = EventNameOf(code);
      if (kind && failedKind != kind) {
        failedKind = kind;
        Broadcast(kind, EventText(kind, HostErrorJson(code, api_.message(code), detail)));
        quietSince = NowMs();
      }
      // A hung player's own call took its time-out.
      if (code != LYROBE_TIMEOUT && Pause(500)) return;
    }
    if (NowMs() - quietSince >= kKeepAliveMs) {
      KeepAlive();
      quietSince = NowMs();
    }
  }
}

}  // namespace lyrobe_serve
