// The library's cost over the platform, measured in one run under Wine: each message export
// against the same raw SendMessageA/PostMessageA calls to the same stand-in window, the two text
// formatters against snprintf formatters of the same texts, and the DLL's size and imports.
// The exports that hold the player lock (SetEQ, AddFileToListNow) are measured twice: against
// the raw messages alone (the difference is the lock's cost) and against the raw messages
// with the same named-mutex calls around them (the library's cost beyond the lock).
//
// Each pair runs in blocks, library and raw side by side, their order swapped from block to
// block so that drift hits both. A message call takes microseconds under Wine and is timed on
// its own (QueryPerformanceCounter); a formatter call takes nanoseconds and is timed as a block,
// over its calls. Each side reports the median of its samples. Work between blocks (letting the
// stand-in take the posted messages, dropping its record) is not timed.
//
//   lyrobe_bench.exe [--quick]
// prints one line per pair: NAME library=<ns> raw=<ns> ratio=<library/raw>, and one line per
// locked export: lock NAME added=<ns> percent=<of the raw call>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#define LYROBE_NO_PROTOTYPES
#include "core/player_lock_name.h"
#include "bench_timing.h"
#include "lyrobe.h"
#include "standin_fixture.h"

namespace {

constexpr char kDllName[] = LYROBE_DLL_NAME;
constexpr double kMessageTarget = 1.02;   // library/raw, at most
constexpr double kTimeTextTarget = 3.0;   // snprintf/library, at least
constexpr long kDllSizeTarget = 12 * 1024;

HMODULE g_dll = nullptr;
LyrobeExports g_lib;  // every export, through the header's table

std::string ExeFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  while (n > 0 && path[n - 1] != '\\' && path[n - 1] != '/') --n;
  path[n] = 0;
  return path;
}

volatile int32_t g_sink;  // keeps results alive

using lyrobe_bench::Median;
using lyrobe_bench::Now;

struct Pair {
  const char* name;
  int calls;   // per block
  int blocks;  // per side
  std::function<void(int)> library;
  std::function<void(int)> raw;
  std::function<void()> between;  // untimed, after every block
  // Time each call on its own (calls that take microseconds: one sample per call), or the
  // block as a whole (calls of a few nanoseconds: one sample per block, its mean).
  bool eachCall = true;
};

struct Result {
  std::string name;
  double library, raw;
  double ratio() const { return library / raw; }
};

Result Measure(const Pair& p) {
  auto block = [&p](const std::function<void(int)>& side, std::vector<double>* samples) {
    if (p.eachCall) {
      for (int i = 0; i < p.calls; ++i) {
        const double t0 = Now();
        side(1);
        samples->push_back(Now() - t0);
      }
    } else {
      const double t0 = Now();
      side(p.calls);
      samples->push_back((Now() - t0) / p.calls);
    }
    if (p.between) p.between();
  };
  // Warm-up: page in both paths and settle the stand-in.
  std::vector<double> lib, raw;
  block(p.library, &lib);
  block(p.raw, &raw);
  lib.clear();
  raw.clear();
  for (int b = 0; b < p.blocks; ++b) {
    if (b % 2 == 0) {
      block(p.library, &lib);
      block(p.raw, &raw);
    } else {
      block(p.raw, &raw);
      block(p.library, &lib);
    }
  }
  return {p.name, Median(lib), Median(raw)};
}

void Print(const Result& r) {
  printf("%s library=%.1f raw=%.1f ratio=%.3f\n", r.name.c_str(), r.library, r.raw, r.ratio());
  fflush(stdout);
}

// ---- the raw side of the player lock: the calls the library makes around a sequence ----------

template <class Messages>
void RawLocked(HWND player, Messages messages) {
  char name[lyrobe::kPlayerLockNameSize];
  lyrobe::PlayerLockName(reinterpret_cast<uintptr_t>(player), name);
  HANDLE mutex = CreateMutexA(nullptr, TRUE, name);
  const bool held = mutex && (GetLastError() != ERROR_ALREADY_EXISTS ||
                              MsgWaitForMultipleObjects(1, &mutex, FALSE, INFINITE,
                                                        QS_SENDMESSAGE) != WAIT_FAILED);
  messages();
  if (held) ReleaseMutex(mutex);
  if (mutex) CloseHandle(mutex);
}

// ---- the raw side of the formatters: snprintf of the same texts --------------------------------

int RawTimeText(int32_t time, uint32_t format, char* buf, int size) {
  const uint32_t mag = time < 0 ? 0u - static_cast<uint32_t>(time) : static_cast<uint32_t>(time);
  const char* sign = time < 0 ? "-" : "";
  switch (format & 0xFFu) {
    case 0:
      return snprintf(buf, size, "%s%02u:%02u:%02u.%03u", sign, mag / 3600000u,
                      mag / 60000u % 60u, mag / 1000u % 60u, mag % 1000u);
    case 1:
      return snprintf(buf, size, "%s%u:%02u.%03u", sign, mag / 60000u, mag / 1000u % 60u,
                      mag % 1000u);
    case 2: return snprintf(buf, size, "%s%u:%02u", sign, mag / 60000u, mag / 1000u % 60u);
    case 3: return snprintf(buf, size, "%s%u.%03u", sign, mag / 1000u, mag % 1000u);
    default: buf[0] = 0; return 0;
  }
}

struct VersionRow {
  uint16_t number;
  const char* text;
};
const VersionRow kVersions[] = {
    {0, "Error: Return String from non-winamp application"},
    {5457, "1.55"}, {5792, "1.6b"}, {5807, "1.60"}, {5808, "1.61"}, {5809, "1.62"},
    {5811, "1.64"}, {5812, "1.666"}, {5813, "1.69"}, {5888, "1.70"}, {5890, "1.72"},
    {5891, "1.73"}, {6144, "1.80"}, {6146, "1.82"}, {6400, "1.90"}, {6401, "1.91"},
    {6402, "1.92"}, {8192, "2.00"}, {8193, "2.01"}, {8194, "2.02"}, {8195, "2.03"},
    {8196, "2.04"}, {8197, "2.05"}, {8198, "2.06"}, {8199, "2.07"}, {8200, "2.08"},
    {8201, "2.09"},
};

int RawVersionText(uint32_t version, char* buf, int size) {
  const uint16_t n = static_cast<uint16_t>(version & 0xFFFFu);
  for (const VersionRow& row : kVersions) {
    if (row.number == n) return snprintf(buf, size, "%s", row.text);
  }
  return snprintf(buf, size, "Not known winamp version, but still valid Winamp...%u",
                  static_cast<unsigned>(n));
}

// ---- the DLL's file and imports -----------------------------------------------------------------

long FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return static_cast<long>(data.nFileSizeLow);
}

// The import table of the loaded module: each DLL with the functions taken from it.
std::vector<std::string> ImportLines(HMODULE module, int* total) {
  *total = 0;
  std::vector<std::string> lines;
  auto base = reinterpret_cast<const unsigned char*>(module);
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dir.VirtualAddress == 0) return lines;
  for (auto d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
       d->Name != 0; ++d) {
    std::string line = reinterpret_cast<const char*>(base + d->Name);
    line += ":";
    int count = 0;
    std::string names;
    auto thunk = reinterpret_cast<const IMAGE_THUNK_DATA*>(
        base + (d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk));
    for (; thunk->u1.AddressOfData != 0; ++thunk, ++count) {
      if (IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal)) {
        names += " #" + std::to_string(IMAGE_ORDINAL(thunk->u1.Ordinal));
      } else {
        auto byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + thunk->u1.AddressOfData);
        names += " ";
        names += reinterpret_cast<const char*>(byName->Name);
      }
    }
    *total += count;
    lines.push_back(line + " (" + std::to_string(count) + ")" + names);
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && strcmp(argv[1], "--quick") == 0;
  const std::string dllPath = ExeFolder() + kDllName;
  g_dll = LoadLibraryA(dllPath.c_str());
  if (!g_dll) {
    fprintf(stderr, "cannot load %s (error %lu)\n", dllPath.c_str(), GetLastError());
    return 2;
  }
  if (lyrobe_load_exports(g_dll, &g_lib) != LYROBE_EXPORT_COUNT) {
    fprintf(stderr, "%s lacks exports\n", dllPath.c_str());
    return 2;
  }
  if (FindWindowA("Winamp v1.x", nullptr)) {
    fprintf(stderr, "another player window is open; the bench needs its own\n");
    return 2;
  }

  // The stand-in answers every benchmarked message from a script, so that both sides get the
  // same cheap answer and the player model does no work. The equaliser query never answers the
  // value that is set, so SetEQ always sends both of its messages.
  standin::Fixture fixture("Bench stand-in");
  g_lib.FindWinamp();
  const HWND h = fixture.hwnd();
  if (g_lib.WinampWindow() != h) {
    fprintf(stderr, "the library did not find the stand-in\n");
    return 2;
  }
  fixture.setScript([](UINT msg, WPARAM w, LPARAM l, LRESULT* reply) {
    if (msg == WM_COMMAND) {
      *reply = 0;
      return true;
    }
    if (msg != WM_USER) return false;
    switch (l) {
      case 104: *reply = 1; return true;          // playing
      case 127: *reply = static_cast<LRESULT>(w + 1); return true;
      case 128: *reply = 0; return true;
      case 100: *reply = 0; return true;
      default: return false;
    }
  });
  fixture.clear();
  auto drain = [&fixture] { fixture.clear(); };

  const int blocks = quick ? 20 : 400;  // message pairs
  const int textBlocks = quick ? 7 : 101;
  auto getAmpState = g_lib.GetAmpState;
  auto play = g_lib.Play;
  auto playLater = g_lib.PlayLater;
  auto setEQ = g_lib.SetEQ;
  auto addNow = g_lib.AddFileToListNow;
  auto timeText = g_lib.IntToTimeStr;
  auto conv = g_lib.ConvVersion;

  // A 260-character name as a counted string, built by the header's lyrobe_counted_string.
  constexpr int kNameLength = 260;
  std::string nameText;
  for (int i = 0; i < kNameLength; ++i) nameText += static_cast<char>('a' + i % 26);
  std::vector<unsigned char> nameStorage(LYROBE_COUNTED_STRING_SIZE(kNameLength));
  const LyrobeCountedString counted =
      lyrobe_counted_string(nameStorage.data(), nameStorage.size(), nameText.c_str(), -1, 1);
  const char* name = reinterpret_cast<const char*>(counted);

  std::vector<Pair> messagePairs = {
      {"GetAmpState", 20, blocks,
       [&](int n) { for (int i = 0; i < n; ++i) g_sink = getAmpState(); },
       [&](int n) {
         for (int i = 0; i < n; ++i) {
           const uint32_t r = static_cast<uint32_t>(SendMessageA(h, WM_USER, 0, 104)) & 0xFFu;
           g_sink = r == 1 ? 0 : r == 3 ? 1 : r == 0 ? 2 : 3;
         }
       },
       drain},
      {"Play", 20, blocks,
       [&](int n) { for (int i = 0; i < n; ++i) g_sink = play(); },
       [&](int n) {
         for (int i = 0; i < n; ++i) g_sink = static_cast<int32_t>(SendMessageA(h, WM_COMMAND, 40045, 0));
       },
       drain},
      {"PlayLater", 50, blocks,
       [&](int n) { for (int i = 0; i < n; ++i) g_sink = playLater(); },
       [&](int n) { for (int i = 0; i < n; ++i) g_sink = PostMessageA(h, WM_COMMAND, 40045, 0); },
       drain},
  };

  // The exports that hold the player lock. Raw: the same messages, unlocked.
  auto rawSetEQ = [h] {
    LRESULT r = SendMessageA(h, WM_USER, 3, 127);
    if (static_cast<uint32_t>(r) != 40u) r = SendMessageA(h, WM_USER, 40, 128);
    g_sink = static_cast<int32_t>(r);
  };
  auto rawAdd = [h, name] {
    for (int c = 0; c < kNameLength; ++c) {
      SendMessageA(h, WM_USER, static_cast<unsigned char>(name[c]), 100);
    }
    SendMessageA(h, WM_USER, 0, 100);
  };
  std::vector<Pair> lockedPairs = {
      {"SetEQ", 10, blocks,
       [&](int n) { for (int i = 0; i < n; ++i) g_sink = setEQ(3, 40); },
       [&](int n) { for (int i = 0; i < n; ++i) rawSetEQ(); },
       drain},
      {"AddFileToListNow260", 1, blocks / 2,
       [&](int n) { for (int i = 0; i < n; ++i) addNow(counted); },
       [&](int n) { for (int i = 0; i < n; ++i) rawAdd(); },
       drain},
  };
  // The same with the lock's calls on the raw side too.
  std::vector<Pair> withLockPairs = {
      {"SetEQ+lock", 10, blocks,
       [&](int n) { for (int i = 0; i < n; ++i) g_sink = setEQ(3, 40); },
       [&](int n) { for (int i = 0; i < n; ++i) RawLocked(h, rawSetEQ); },
       drain},
      {"AddFileToListNow260+lock", 1, blocks / 2,
       [&](int n) { for (int i = 0; i < n; ++i) addNow(counted); },
       [&](int n) { for (int i = 0; i < n; ++i) RawLocked(h, rawAdd); },
       drain},
  };

  // The formatters' inputs: times over the whole range in all four formats, and version numbers
  // from the table, between its rows and 0. Both sides must give the same texts.
  std::vector<int32_t> times;
  for (int i = 0; i < 64; ++i) {
    times.push_back(static_cast<int32_t>(static_cast<uint32_t>(i) * 2654435761u) / (1 + i % 7));
  }
  std::vector<uint32_t> versions;
  for (const VersionRow& row : kVersions) versions.push_back(row.number);
  for (uint32_t v : {5810u, 4660u, 65535u, 1u, 73737u}) versions.push_back(v);
  for (size_t i = 0; i < times.size() * 4; ++i) {
    char a[64], b[64];
    const int32_t t = times[i / 4];
    const uint32_t f = static_cast<uint32_t>(i % 4);
    const int na = timeText(t, f, a, 63), nb = RawTimeText(t, f, b, sizeof b);
    if (na != nb || strcmp(a, b) != 0) {
      fprintf(stderr, "time text differs for %ld format %u: \"%s\" vs \"%s\"\n",
              static_cast<long>(t), f, a, b);
      return 2;
    }
  }
  for (uint32_t v : versions) {
    char a[64], b[64];
    const int na = conv(v, a, 63), nb = RawVersionText(v, b, sizeof b);
    if (na != nb || strcmp(a, b) != 0) {
      fprintf(stderr, "version text differs for %u: \"%s\" vs \"%s\"\n", v, a, b);
      return 2;
    }
  }
  const int textCalls = 4096;
  std::vector<Pair> textPairs = {
      {"IntToTimeStr", textCalls, textBlocks,
       [&](int n) {
         char buf[32];
         for (int i = 0; i < n; ++i) {
           g_sink = timeText(times[static_cast<size_t>(i) % times.size()],
                             static_cast<uint32_t>(i) & 3u, buf, 31);
         }
       },
       [&](int n) {
         char buf[32];
         for (int i = 0; i < n; ++i) {
           g_sink = RawTimeText(times[static_cast<size_t>(i) % times.size()],
                                static_cast<uint32_t>(i) & 3u, buf, sizeof buf);
         }
       },
       nullptr, false},
      {"ConvVersion", textCalls, textBlocks,
       [&](int n) {
         char buf[64];
         for (int i = 0; i < n; ++i) {
           g_sink = conv(versions[static_cast<size_t>(i) % versions.size()], buf, 63);
         }
       },
       [&](int n) {
         char buf[64];
         for (int i = 0; i < n; ++i) {
           g_sink = RawVersionText(versions[static_cast<size_t>(i) % versions.size()], buf,
                                   sizeof buf);
         }
       },
       nullptr, false},
  };

  // The noise floor: the same raw call on both sides. Its distance from 1 is what the machine
  // and Wine's message passing vary by in this run, whatever the library does.
  {
    Pair same = messagePairs[0];
    same.library = same.raw;
    const Result r = Measure(same);
    printf("control GetAmpState-raw-vs-raw a=%.1f b=%.1f ratio=%.3f\n", r.library, r.raw,
           r.ratio());
  }
  std::vector<Result> messages, texts;
  for (const Pair& p : messagePairs) {
    messages.push_back(Measure(p));
    Print(messages.back());
  }
  std::vector<Result> locked;
  for (const Pair& p : lockedPairs) {
    locked.push_back(Measure(p));
    Print(locked.back());
  }
  for (const Pair& p : withLockPairs) {
    messages.push_back(Measure(p));
    Print(messages.back());
  }
  for (const Result& r : locked) {
    printf("lock %s added=%.1f percent=%.1f\n", r.name.c_str(), r.library - r.raw,
           100.0 * (r.library - r.raw) / r.raw);
  }
  for (const Pair& p : textPairs) {
    texts.push_back(Measure(p));
    Print(texts.back());
  }

  const long size = FileSize(dllPath);
  printf("DLLSize bytes=%ld KiB=%.1f\n", size, size / 1024.0);
  int imports = 0;
  for (const std::string& line : ImportLines(g_dll, &imports)) printf("DLLImports %s\n", line.c_str());
  printf("DLLImportCount functions=%d\n", imports);

  // The targets, each met or missed with its figure.
  const Result* worst = &messages[0];
  for (const Result& r : messages) {
    if (r.ratio() > worst->ratio()) worst = &r;
  }
  printf("target messages<=%.2fx %s (worst %s %.3f)\n", kMessageTarget,
         worst->ratio() <= kMessageTarget ? "met" : "MISSED", worst->name.c_str(), worst->ratio());
  const double speedup = texts[0].raw / texts[0].library;
  printf("target IntToTimeStr>=%.0fx-faster %s (%.1fx)\n", kTimeTextTarget,
         speedup >= kTimeTextTarget ? "met" : "MISSED", speedup);
  printf("target DLL<=%ldB %s (%ld)\n", kDllSizeTarget, size <= kDllSizeTarget ? "met" : "MISSED",
         size);
#ifdef __USE_MINGW_ANSI_STDIO
  printf("note snprintf=mingw-w64 (__USE_MINGW_ANSI_STDIO=%d)\n", __USE_MINGW_ANSI_STDIO);
#else
  printf("note snprintf=msvcrt\n");
#endif
  printf("note lock: SetEQ and AddFileToListNow260 against the raw messages alone; their "
         "+lock pairs against the raw messages inside the same named-mutex calls (these count "
         "for the message target, the others do not)\n");
  printf("note message pairs: %d blocks per side, each call timed; formatters: %d blocks of %d "
         "calls per side; medians of per-call ns\n", blocks, textBlocks, textCalls);
  fflush(stdout);
  fixture.setScript(nullptr);
  fixture.destroyWindow();
  return 0;
}
