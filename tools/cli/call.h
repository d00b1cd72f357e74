// `lyrobe call`'s raw export on lyrobeDLL.dll (the Win32 side of the call record's run).
#pragma once

#include "session.h"

namespace lyrobe_cli {

lyrobe_acts::Reply RawCall(const lyrobe_acts::Invocation& inv, lyrobe_acts::Session& s);

}  // namespace lyrobe_cli
