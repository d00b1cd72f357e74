// The one thread-queue drain: a message posted to a null window handle lands in the posting
// thread's own queue (the platform's rule), so that is where a test finds such posts.
#pragma once

#include <vector>

#include "standin_fixture.h"

namespace lyrobe_test {

// The messages posted to this thread itself (window handle 0), taken out of the queue in their
// order and recorded as posted.
std::vector<standin::Recorded> TakeThreadMessages();

}  // namespace lyrobe_test
