// Text at lyrobe's edges. Inside, lyrobe works in UTF-8; the player reads and writes 8-bit text
// in the ANSI code page. Arguments come from the wide command line, batch lines are decoded
// once per line, the player's texts are decoded where they are read, and text for the player is
// converted without best-fit guesses, so that a character the code page cannot hold is refused
// instead of reaching the player as "?".
#pragma once

#include <string>
#include <vector>

namespace lyrobe_cli {

struct AnsiWord {
  std::string text;   // in the code page
  bool exact = true;  // false: some character has no exact form in it
  std::wstring wide;  // the word as given
};

// wide in the code page codePage (GetACP() for the player), exact or not.
AnsiWord ToCodePage(const std::wstring& wide, unsigned codePage);

std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);
bool IsUtf8(const std::string& bytes);

// Text for the player: UTF-8 converted to the ANSI code page, exact or not.
AnsiWord ToPlayer(const std::string& utf8);
// Text from the player: its ANSI bytes as UTF-8.
std::string FromPlayer(const std::string& ansi);

// The program's arguments in UTF-8, without its own name, from GetCommandLineW.
std::vector<std::string> ProgramArguments();

// One batch line as UTF-8: the whole line taken as UTF-8 when it is valid UTF-8, else as the
// ANSI code page.
std::string BatchLineText(const std::string& bytes);

// The usage error for a text the player could not receive: names it (with <U+XXXX> for what
// the code page cannot hold) and says that nothing was sent. what is "argument 2" or
// "the full name of argument 2".
std::string NotRepresentable(const std::string& what, const std::string& utf8);
std::string NotRepresentable(size_t position, const std::string& utf8);

}  // namespace lyrobe_cli
