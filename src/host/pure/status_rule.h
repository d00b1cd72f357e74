// When two statuses differ as `follow` reports a change (lyrobe_host_differs). Pure.
#pragma once

#include "lyrobe_host.h"

namespace lyrobe_host {

// Any field but bit rate, sample rate and stereo; position and length in whole seconds; a
// status whose state is -1 (not read yet) differs from every other.
bool StatusDiffers(const LyrobeHostStatus& a, const LyrobeHostStatus& b);

}  // namespace lyrobe_host
