// The entry's name as every face shows it: the caption without its folder or extension, split
// into an artist and a title at the first " - ". Pure: no Windows header.
#pragma once

#include <string>

namespace lyrobe_host {

struct EntryName {
  std::string artist;  // "" when the name has no separator
  std::string title;
};

// The rule, step by step (docs/host.md, "The entry's name"):
//  1. A caption that is a path loses its folder: one that holds a '\', begins with a drive
//     ("X:"), a UNC or root-of-share name ("\\", "//") or is a URL ("scheme://") keeps only
//     what follows its last '\' or '/' (separators at its end dropped first). Any other
//     caption stays whole, so "AC/DC - Thunderstruck" keeps its "AC/".
//  2. The extension goes: the last '.' and what follows it, when that is 2 to 4 ASCII letters
//     and digits with at least one letter, and the '.' is not the name's first character
//     ("song.mp3" -> "song"; "Vol. 2", "Take 1.25", "D.R.E" and ".mp3" stay).
//  3. Blanks (space, tab) at both ends go.
//  4. The first " - " (space, hyphen-minus, space) or " – " (space, U+2013 EN DASH, space)
//     with text on both sides splits it: artist before, title after, each without blanks at
//     its ends ("A - B - C": "A" and "B - C"). No such separator: artist "", title the name.
// The caption's bytes are kept as they are; only ASCII bytes are looked at, so a UTF-8
// sequence is never split.
EntryName SplitEntryName(const std::string& caption);

}  // namespace lyrobe_host
