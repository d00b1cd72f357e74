// The one place where lyrobe.exe prints: text (UTF-8 inside) to a console through the
// console's wide API, so that it shows the characters whatever the console's code page, and
// to a file or pipe as UTF-8 bytes. A write that fails (a pipe whose reader has gone, a full
// disk) is reported, so that the command ends with exit 5 instead of writing on for nobody.
#pragma once

#include <string>

#include "reply.h"

namespace lyrobe_cli {

// False when the text could not be written whole. The first failure other than a pipe whose
// reader has gone is named on stderr once.
bool WriteOut(const std::string& utf8);
void WriteErr(const std::string& utf8);
// The reply's stdout, then its stderr; returns its status, or 5 when stdout failed.
int Emit(const lyrobe_acts::Reply& reply);

}  // namespace lyrobe_cli
