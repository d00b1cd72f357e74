// The embedded files' content types, from their names. Pure.
#pragma once

#include <string>

namespace lyrobe_serve {

// "text/html; charset=utf-8" for index.html, ...; "application/octet-stream" for a name
// with no known extension.
const char* ContentTypeOf(const std::string& name);

}  // namespace lyrobe_serve
