// How every command runs (execute.cpp). Pure.
#pragma once

#include "session.h"

namespace lyrobe_cli {

using lyrobe_acts::Invocation;
using lyrobe_acts::Reply;
using lyrobe_acts::Session;

// The discovery a command needs (inv.need()), the check of its words (Words) and its refusal,
// then its run; help when asked for. A handle found is kept while its window exists.
Reply Execute(const Invocation& inv, Session& s);

}  // namespace lyrobe_cli
