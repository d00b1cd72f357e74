// The JSON of the status events: the host library's status in the form of `lyrobe status
// --json` (the one formatter, tools/acts/format.cpp); the token's text. Pure.
#pragma once

#include <cstdint>
#include <string>

#include "format.h"
#include "lyrobe_host.h"

namespace lyrobe_serve {

// The object of `lyrobe status --json` for the host library's status.
std::string StatusJson(const LyrobeHostStatus& s);

// 2 hex digits per byte, lower case: the printed form of a generated token.
std::string HexText(const uint8_t* bytes, size_t n);

}  // namespace lyrobe_serve
