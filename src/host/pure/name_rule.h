// Which names the host library makes absolute before the player gets them, and which names
// it refuses whatever their form. Pure.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace lyrobe_host {

// True for a name that is relative to the current folder: not "X:\..." or "X:/...", not a
// UNC or root-of-share name ("\\..." or "//..."), and not a URL (a scheme of letters, digits,
// '+', '-' or '.', beginning with a letter and at least 2 long, then "://"). False for "".
bool NeedsFullPath(const std::string& name);

// The longest name the player receives, in bytes of the ANSI code page without the NUL:
// MAX_PATH (260) with its NUL, the platform's longest path for a program that does not opt
// into long paths, which a player keeps its entries in. A longer name is refused before
// anything is sent: one message per byte, it would hold the player lock for as long.
constexpr size_t kMaxNameBytes = 259;

// The first control character of a well-formed UTF-8 name (U+0000 to U+001F, U+007F to
// U+009F: a line break would end a playlist's line, and no file name has one): true with
// its place (a character count from 1) and code. False when there is none.
bool FindControlCharacter(const std::string& utf8, size_t* place, uint32_t* code);

}  // namespace lyrobe_host
