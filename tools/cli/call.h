// `lyrobe call`'s raw export on lyrobeDLL.dll (the Win32 side of the call record's run).
#pragma once

#include "session.h"

namespace lyrobe_cli {

Reply RawCall(const Invocation& inv, Session& s);

}  // namespace lyrobe_cli
