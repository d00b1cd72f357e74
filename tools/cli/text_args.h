// Text as the player receives it: 8-bit characters of the ANSI code page. lyrobe reads its
// arguments from the wide command line and converts them without best-fit guesses, so that a
// character that the code page cannot hold is refused instead of reaching the player as "?".
#pragma once

#include <string>
#include <vector>

namespace lyrobe_cli {

struct AnsiWord {
  std::string text;   // in the ANSI code page
  bool exact = true;  // false: some character has no exact form in it
  std::wstring wide;  // the word as given
};

// wide in the code page codePage (GetACP() for the arguments), exact or not.
AnsiWord ToCodePage(const std::wstring& wide, unsigned codePage);

// The program's arguments, without its own name, from GetCommandLineW.
std::vector<AnsiWord> ProgramArguments();

// One word of a batch line: taken as UTF-8 when it is valid UTF-8, else as the code page's own
// bytes (then exact).
AnsiWord BatchWord(const std::string& bytes);

// The usage error for a word that is not exact: names it (with U+XXXX for what the code page
// cannot hold) and says that nothing was sent. position counts from 1.
std::string NotRepresentable(size_t position, const AnsiWord& word);

}  // namespace lyrobe_cli
