/*
 * Packs the arguments into a new job and hands it to CallAndRead, whose result goes back to the
 * caller unchanged.
 */
#include "host/simple_calls.h"

namespace lyrobe_host {

int32_t Simple(LyrobeHost* host, JobWork work, int32_t a, int32_t b, bool locked, int32_t* reply) {
  Job* job = NewJob(work);
  job->in[0] = a;
  job->in[1] = b;
  job->takesLock = locked;
  return CallAndRead(host, job, [&](Job& j) {
    if (reply) *reply = j.out[0];
    return Ok();
  });
}

int32_t WithCountedText(LyrobeHost* host, JobWork work, const std::string& ansi, bool locked) {
  Job* job = NewJob(work);
  // Only the room is made here; the characters themselves travel in job->text.
  job->counted.resize(LYROBE_COUNTED_STRING_SIZE(ansi.size()));
  job->text = ansi;
  job->takesLock = locked;
  return CallAndRead(host, job, [&](Job&) { return Ok(); });
}

}  // namespace lyrobe_host
