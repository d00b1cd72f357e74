// The double-byte rule for text the player gives back cut: GetAmpCaption keeps at most 254
// bytes, and in a double-byte code page (932, 936, 949, 950) the cut can fall between a
// character's lead byte and its trail byte. The lead byte left alone would decode as another
// character (or as a placeholder): it is dropped. Pure: the code page's lead bytes are given.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace lyrobe_host {

// Which bytes begin a double-byte character in a code page: bit b of the table set for lead
// byte b. All clear for a single-byte code page.
struct LeadBytes {
  uint8_t bits[32];
  bool IsLead(unsigned char b) const { return (bits[b >> 3] >> (b & 7)) & 1u; }
  void Set(unsigned char b) { bits[b >> 3] = static_cast<uint8_t>(bits[b >> 3] | (1u << (b & 7))); }
};

// The length of text[0..length) without a last lead byte that has no trail byte: read from
// the start, character by character (a lead byte takes the byte after it along, whatever it
// is), and when the last character is a lead byte on its own, it is left out.
size_t WithoutDanglingLead(const unsigned char* text, size_t length, const LeadBytes& lead);

}  // namespace lyrobe_host
