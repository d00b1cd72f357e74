// Calls of one export with no result to read (or its reply in out[0]).
#pragma once

#include "host/host_handle.h"

namespace lyrobe_host {

// Runs work (its reply, when any, in out[0]) with the arguments a and b in in[0], in[1].
int32_t Simple(LyrobeHost* host, JobWork work, int32_t a = 0, int32_t b = 0, bool locked = false,
               int32_t* reply = nullptr);

// The same with a text for the player, built as a counted string in the job (job.counted).
int32_t WithCountedText(LyrobeHost* host, JobWork work, const std::string& ansi, bool locked);

}  // namespace lyrobe_host
