// The host library's cost over the exports it calls, measured in one run under Wine:
// lyrobe_host_status (the 14 exports of the status as one bounded job on a thread of the
// library's own, the window binding checked, the caption decoded to UTF-8) against the same
// 14 exports called directly on the calling thread, to the same in-process stand-in window.
// The pairs run in blocks, the two sides side by side, their order swapped from block to
// block; each call is timed on its own and each side reports its median.
//
//   host_bench.exe [--quick]
// prints one line per pair (NAME library=<ns> raw=<ns> ratio=<library/raw>) and the target.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#define LYROBE_NO_PROTOTYPES
#include "lyrobe.h"
#include "lyrobe_host.h"
#include "standin_fixture.h"

namespace {

constexpr double kStatusTarget = 1.05;  // lyrobe_host_status / its 14 exports, at most

typedef int32_t(LYROBE_HOST_CALL* OpenFn)(uint32_t, LyrobeHost**);
typedef int32_t(LYROBE_HOST_CALL* StatusFn)(LyrobeHost*, LyrobeHostStatus*);
typedef int32_t(LYROBE_HOST_CALL* StateFn)(LyrobeHost*, int32_t*);

std::string ExeFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  while (n > 0 && path[n - 1] != '\\' && path[n - 1] != '/') --n;
  path[n] = 0;
  return path;
}

double Now() {
  static LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1e9 / static_cast<double>(freq.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

volatile int32_t g_sink;

struct Result {
  double library, raw;
};

Result Measure(int calls, int blocks, const std::function<void()>& library,
               const std::function<void()>& raw, const std::function<void()>& between) {
  auto block = [&](const std::function<void()>& side, std::vector<double>* samples) {
    for (int i = 0; i < calls; ++i) {
      const double t0 = Now();
      side();
      samples->push_back(Now() - t0);
    }
    between();
  };
  std::vector<double> lib, rawSamples;
  block(library, &lib);  // warm-up: the pool's thread, both paths paged in
  block(raw, &rawSamples);
  lib.clear();
  rawSamples.clear();
  for (int b = 0; b < blocks; ++b) {
    if (b % 2 == 0) {
      block(library, &lib);
      block(raw, &rawSamples);
    } else {
      block(raw, &rawSamples);
      block(library, &lib);
    }
  }
  return {Median(lib), Median(rawSamples)};
}

void Print(const char* name, const Result& r) {
  printf("%s library=%.1f raw=%.1f ratio=%.3f\n", name, r.library, r.raw, r.library / r.raw);
  fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  const std::string folder = ExeFolder();
  HMODULE dll = LoadLibraryA((folder + LYROBE_DLL_NAME).c_str());
  LyrobeExports x;
  if (!dll || lyrobe_load_exports(dll, &x) != LYROBE_EXPORT_COUNT) {
    fprintf(stderr, "cannot load %s\n", LYROBE_DLL_NAME);
    return 2;
  }
  HMODULE hostDll = LoadLibraryA((folder + LYROBE_HOST_DLL_NAME).c_str());
  auto open = reinterpret_cast<OpenFn>(reinterpret_cast<void (*)()>(GetProcAddress(hostDll, "lyrobe_host_open")));
  auto status = reinterpret_cast<StatusFn>(reinterpret_cast<void (*)()>(GetProcAddress(hostDll, "lyrobe_host_status")));
  auto state = reinterpret_cast<StateFn>(reinterpret_cast<void (*)()>(GetProcAddress(hostDll, "lyrobe_host_state")));
  if (!open || !status || !state) {
    fprintf(stderr, "cannot load %s\n", LYROBE_HOST_DLL_NAME);
    return 2;
  }
  if (FindWindowA(LYROBE_PLAYER_WINDOW_CLASS, nullptr)) {
    fprintf(stderr, "another player window is open; the bench needs its own\n");
    return 2;
  }
  standin::Fixture fixture("Bench stand-in");
  LyrobeHost* host = nullptr;
  if (open(LYROBE_HOST_DEFAULT_TIMEOUT_MS, &host) != LYROBE_OK || !host) {
    fprintf(stderr, "the host library did not find the stand-in\n");
    return 2;
  }
  auto drain = [&fixture] { fixture.clear(); };
  const int blocks = quick ? 10 : 200;

  // The raw side: the 14 exports of the status, in its order, into the same fields.
  auto fourteen = [&] {
    LyrobeHostStatus s;
    s.state = x.GetAmpState();
    s.position_ms = x.GetSongPos();
    s.length_ms = x.GetSongLength();
    s.bit_rate_kbps = x.GetBitRate();
    s.sample_rate_khz = x.GetSampleRate();
    s.stereo = x.GetStereo() != 0;
    s.list_position = x.GetPlayListPos();
    s.list_length = x.GetListLength();
    s.eq_on = x.GetEQOn() != 0;
    s.eq_autoload = x.GetEQAutoLoad() != 0;
    x.GetAmpCaption(s.caption, LYROBE_CAPTION_SIZE);
    s.window_state = x.GetAmpWindowState();
    x.GetAmpPos(&s.x, &s.y);
    s.on_top = x.GetOnTop() != 0;
    g_sink = s.state + s.caption[0];
  };
  const Result st = Measure(10, blocks, [&] {
    LyrobeHostStatus s;
    g_sink = status(host, &s);
  }, fourteen, drain);
  Print("lyrobe_host_status-vs-14-exports", st);
  // One export's call alone: the fixed cost of a bounded call, for the figures.
  const Result one = Measure(20, blocks, [&] {
    int32_t v;
    g_sink = state(host, &v);
  }, [&] { g_sink = x.GetAmpState(); }, drain);
  Print("lyrobe_host_state-vs-GetAmpState", one);
  const double ratio = st.library / st.raw;
  printf("target lyrobe_host_status<=%.2fx %s (%.3f)\n", kStatusTarget,
         ratio <= kStatusTarget ? "met" : "MISSED", ratio);
  printf("note host pairs: %d blocks per side, each call timed; medians of per-call ns; the "
         "in-process stand-in fixture\n", blocks);
  fflush(stdout);
  fixture.destroyWindow();
  return 0;
}
