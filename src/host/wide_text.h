// Text between the host's UTF-8 and the player's ANSI code page. Text for the player is
// converted exactly or not at all (no best fit, no default character, and it must convert
// back to the same characters); text from the player is decoded from the code page.
#pragma once

#include <string>

namespace lyrobe_host {

std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);

// wide in code page codePage; false when some character has no exact form in it.
bool ToCodePageExact(const std::wstring& wide, unsigned codePage, std::string* bytes);

// UTF-8 for the player: false with *detail naming what the ANSI code page cannot hold (what
// is the argument's name in the detail, e.g. "the caption").
bool ToPlayerText(const std::string& utf8, const char* what, std::string* ansi,
                  std::string* detail);

// Bytes from the player, in the ANSI code page, as UTF-8; a double-byte character whose trail
// byte was cut off is dropped first.
std::string FromPlayerText(const char* bytes, size_t length);

// The detail for a text the code page cannot hold: the text with <U+XXXX> for each character
// it cannot, and the code page.
std::string NotRepresentable(const std::string& what, const std::string& utf8);

// A file or folder name as the player is to receive it (lyrobe_host_check_name): a relative
// name made absolute against the current folder (GetFullPathNameW), a URL as it is; in the
// ANSI code page exactly, else its 8.3 short name (of the file, or of its folder for a file
// not yet there). False with *detail when neither form fits or the name is "".
struct PlayerName {
  std::string shown;  // UTF-8, the full name
  std::string ansi;   // what the player receives
};
bool NameForPlayer(const std::string& utf8, PlayerName* name, std::string* detail);

}  // namespace lyrobe_host
