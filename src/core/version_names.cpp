/*
 * Turns a version number into text by searching a small table from the top; a number without a row
 * gets a fixed sentence with the number appended.
 */
#include "core/version_names.h"

#include <string.h>

#include "core/decimal.h"

namespace lyrobe {
namespace {

struct VersionName {
  uint16_t number;
  const char* text;
};

// The releases the library knows, by the number the player reports. 0 is what the version
// query yields when no player answered.
constexpr VersionName kVersionNames[] = {
    {0x0000, "Error: Return String from non-winamp application"},
    {0x1551, "1.55"},  {0x16A0, "1.6b"}, {0x16AF, "1.60"}, {0x16B0, "1.61"},
    {0x16B1, "1.62"},  {0x16B3, "1.64"}, {0x16B4, "1.666"}, {0x16B5, "1.69"},
    {0x1700, "1.70"},  {0x1702, "1.72"}, {0x1703, "1.73"}, {0x1800, "1.80"},
    {0x1802, "1.82"},  {0x1900, "1.90"}, {0x1901, "1.91"}, {0x1902, "1.92"},
    {0x2000, "2.00"},  {0x2001, "2.01"}, {0x2002, "2.02"}, {0x2003, "2.03"},
    {0x2004, "2.04"},  {0x2005, "2.05"}, {0x2006, "2.06"}, {0x2007, "2.07"},
    {0x2008, "2.08"},  {0x2009, "2.09"},
};

// These 51 characters plus at most 5 digits make the longest text, 56, so a longer sentence needs
// a larger LYROBE_VERSION_TEXT_SIZE.
constexpr char kUnknownVersion[] = "Not known winamp version, but still valid Winamp...";

}  // namespace

int32_t VersionText(uint32_t version, char* out) {
  // The upper 16 bits are ignored: 0x12009 is looked up as 0x2009 and gives "2.09".
  const uint16_t number = static_cast<uint16_t>(version & 0xFFFFu);
  for (const VersionName& row : kVersionNames) {
    if (row.number == number) {
      const size_t n = strlen(row.text);
      memcpy(out, row.text, n + 1);
      return static_cast<int32_t>(n);
    }
  }
  const size_t prefix = sizeof kUnknownVersion - 1;
  memcpy(out, kUnknownVersion, prefix);
  // The number is written in decimal, right after the dots: 0x2010 appears as 8208. PutDecimal
  // adds no NUL.
  char* p = PutDecimal(out + prefix, number);
  *p = '\0';
  return static_cast<int32_t>(p - out);
}

}  // namespace lyrobe
