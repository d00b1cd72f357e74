// The one place where lyrobe.exe prints: text (UTF-8 inside) to a console through the
// console's wide API, so that it shows the characters whatever the console's code page, and
// to a file or pipe as UTF-8 bytes.
#pragma once

#include <string>

#include "reply.h"

namespace lyrobe_cli {

void WriteOut(const std::string& utf8);
void WriteErr(const std::string& utf8);
// The reply's stdout, then its stderr; returns its status.
int Emit(const Reply& reply);

}  // namespace lyrobe_cli
