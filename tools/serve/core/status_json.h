// The JSON of the readings: the host library's status in the form of `lyrobe status --json`
// (the one formatter, tools/cli/core/format.cpp), and the equaliser. Pure.
#pragma once

#include <cstdint>
#include <string>

#include "format.h"
#include "lyrobe_host.h"

namespace lyrobe_serve {

// The object of `lyrobe status --json` for the host library's status.
std::string StatusJson(const LyrobeHostStatus& s);

// {"bands":[10 values],"preamp":N,"on":bool,"autoload":bool}
std::string EqJson(const int32_t (&bands)[10], int32_t preamp, bool on, bool autoload);

// 2 hex digits per byte, lower case: the printed form of a generated token.
std::string HexText(const uint8_t* bytes, size_t n);

}  // namespace lyrobe_serve
