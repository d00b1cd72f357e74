// The playlist: names (the name rule of wide_text.h), clearing, the current entry.
#include "host/job_steps.h"
#include "host/pure/messages.h"
#include "host/pure/ranges.h"
#include "host/pure/utf8_text.h"
#include "host/simple_calls.h"
#include "host/wide_text.h"

using namespace lyrobe_host;

namespace {

// The counted string for the library, made from the job's own two buffers. Neither is the caller's
// memory, so the work does not depend on the caller's string lasting.
LyrobeCountedString Counted(Job& j) {
  return lyrobe_counted_string(j.counted.data(), j.counted.size(), j.text.data(),
                               static_cast<int32_t>(j.text.size()), 1);
}

void AddNowWork(Job& j, const LyrobeExports& x) {
  LYROBE_STEP(j, x, x.AddFileToListNow(Counted(j)));
}
void AddLaterWork(Job& j, const LyrobeExports& x) {
  LYROBE_STEP(j, x, x.AddFileToList(Counted(j)));
}
void ChangeDirectoryWork(Job& j, const LyrobeExports& x) {
  LYROBE_STEP(j, x, x.ChangeDirectory(Counted(j)));
}

// The shared path of add, add later and change directory, which differ in the work alone. The name
// is converted before the call that sends it, so a refused name sends nothing to the player.
int32_t SendName(LyrobeHost* host, const char* utf8, JobWork work) {
  if (!host) return NullHost();
  if (!utf8) return NullArgument(host, "the name");
  PlayerName name;
  std::string detail;
  if (!NameForPlayer(utf8, &name, &detail)) return Result(host, LYROBE_BAD_ARGUMENT, detail);
  return WithCountedText(host, work, name.ansi, true);
}

}  // namespace

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_check_name(const char* utf8_name, char* full,
                                                           uint32_t size) {
  if (!utf8_name) return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("the name"));
  PlayerName name;
  std::string detail;
  if (!NameForPlayer(utf8_name, &name, &detail))
    return Result(nullptr, LYROBE_BAD_ARGUMENT, detail);
  // The name that is sent: the full name, or its 8.3 short name where that is what goes. It is
  // exact in the ANSI code page, so it reads back whole.
  const std::string sent = FromPlayerText(name.ansi.data(), name.ansi.size());
  if (full && size) CopyUtf8Cut(sent.data(), sent.size(), full, size);
  return Ok();
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_add(LyrobeHost* host, const char* utf8_name) {
  return SendName(host, utf8_name, AddNowWork);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_add_later(LyrobeHost* host,
                                                          const char* utf8_name) {
  return SendName(host, utf8_name, AddLaterWork);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_change_directory(LyrobeHost* host,
                                                                 const char* utf8_name) {
  return SendName(host, utf8_name, ChangeDirectoryWork);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_clear(LyrobeHost* host) {
  if (!host) return NullHost();
  return Simple(host, [](Job& j, const LyrobeExports& x) { LYROBE_STEP(j, x, x.DeleteList()); });
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_write_list(LyrobeHost* host, int32_t* reply) {
  if (!host) return NullHost();
  int32_t r = 0;
  const int32_t code = Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, j.out[0] = x.WriteList());
  }, 0, 0, false, &r);
  // Written on success alone, so a failed call leaves *reply as it was.
  if (code == LYROBE_OK && reply) *reply = r;
  return code;
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_set_position(LyrobeHost* host,
                                                             int32_t position) {
  if (!host) return NullHost();
  // Positions start at 1. The list's length is not known yet, hence the 0 in the detail.
  if (position <= 0)
    return Result(host, LYROBE_BAD_ARGUMENT, ListPositionDetail(position, 0));
  // Length and position share one job: the length is read first, and the position is sent if
  // CheckListPosition accepts it for that length. The work captures nothing, so the position
  // travels in in[0].
  Job* job = NewJob([](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, j.out[0] = x.GetListLength());
    if (CheckListPosition(j.in[0], j.out[0]) != LYROBE_OK) return;
    LYROBE_STEP(j, x, x.SetPlayListPos(j.in[0]));
  });
  job->in[0] = position;
  return CallAndRead(host, job, [&](Job& j) {
    // The same check on the length the work read turns its silent return into a code: if position
    // 12 is refused for a list of 10, the caller gets that code and a detail made from both
    // numbers.
    const int32_t code = CheckListPosition(position, j.out[0]);
    if (code != LYROBE_OK) return Result(host, code, ListPositionDetail(position, j.out[0]));
    return Ok();
  });
}
