/*
 * Turns a Status into the three forms a user or script reads: a labelled block, a single line and
 * a JSON object. All three draw on the same name helpers, so a state has the same word in each.
 * The caption is free text, so it goes through an escaping function: QuotedText for the two plain
 * forms, JsonString for JSON. Nothing here prints or asks the player; the functions only build
 * strings.
 */
#include "format.h"

#include <cstdio>

namespace lyrobe_cli {

namespace {

const char* YesNo(bool b) { return b ? "yes" : "no"; }
const char* OnOff(bool b) { return b ? "on" : "off"; }
const char* JsonBool(bool b) { return b ? "true" : "false"; }

// The 64-bit parameter holds any signed or unsigned 32-bit value unchanged.
std::string Num(int64_t v) { return std::to_string(v); }

}  // namespace

const char* AmpStateName(int state) {
  switch (state) {
    case 0: return "playing";
    case 1: return "paused";
    case 2: return "stopped";
    // An unexpected number still gets a word, so the output keeps its shape.
    default: return "other";
  }
}

const char* WindowStateName(int state) {
  switch (state) {
    case 0: return "normal";
    case 1: return "maximized";
    case 2: return "minimized";
    default: return "other";
  }
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  // Bytes are read as unsigned char; as a signed char, 0xE9 would be negative, miss the upper
  // range test and match c < 0x20 instead.
  for (unsigned char c : text) {
    char buf[8];
    if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c >= 0x7F) {
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Unlike JsonString, this keeps bytes from 0x80 up as they are and writes control characters in
// hexadecimal: a line feed becomes \x0A, so a caption cannot break the line it stands on.
// Backslashes are doubled to keep such escapes distinct from caption text.
std::string QuotedText(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    char buf[8];
    if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c < 0x20 || c == 0x7F) {
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string HexHandle(uint32_t handle) {
  char buf[16];
  // Padded to eight digits: 0x1A2 gives 0x000001A2.
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(handle));
  return buf;
}

// The labels are padded by hand to 13 columns; a new one must keep that width for the values to
// line up.
std::string FormatStatusText(const Status& s) {
  std::string out;
  out += std::string("state:       ") + AmpStateName(s.ampState) + "\n";
  out += "position:    " + s.positionText + " of " + s.lengthText + " (" + Num(s.positionMs) +
         " of " + Num(s.lengthMs) + " ms)\n";
  out += "stream:      " + Num(s.bitRate) + " kbit/s, " + Num(s.sampleRate) + " kHz, " +
         (s.stereo ? "stereo" : "not stereo") + "\n";
  out += "playlist:    entry " + Num(s.listPos) + " of " + Num(s.listLength) + "\n";
  out += std::string("equaliser:   ") + OnOff(s.eqOn) + ", auto-load " + OnOff(s.eqAutoLoad) +
         "\n";
  out += "caption:     " + QuotedText(s.caption) + "\n";
  out += std::string("window:      ") + WindowStateName(s.windowState) + " at " + Num(s.x) +
         "," + Num(s.y) + "\n";
  out += std::string("on top:      ") + YesNo(s.onTop) + "\n";
  return out;
}

// Has no line feed at its end, unlike the block above. "ontop" appears only when set, and the
// caption, which may hold blanks, comes last so that the fields before it can be split at blanks.
std::string FormatStatusLine(const Status& s) {
  return std::string(AmpStateName(s.ampState)) + " " + s.positionSeconds + "/" +
         s.lengthSeconds + " entry " + Num(s.listPos) + "/" + Num(s.listLength) + " eq " +
         OnOff(s.eqOn) + " autoload " + OnOff(s.eqAutoLoad) + " window " +
         WindowStateName(s.windowState) + " " + Num(s.x) + "," + Num(s.y) +
         (s.onTop ? " ontop" : "") + " caption " + QuotedText(s.caption);
}

// Strings go through JsonString, while numbers and booleans are written bare. Every key is present
// in each object, on_top included when false.
std::string FormatStatusJson(const Status& s) {
  std::string out = "{";
  out += std::string("\"state\":") + JsonString(AmpStateName(s.ampState));
  out += ",\"position_ms\":" + Num(s.positionMs);
  out += ",\"length_ms\":" + Num(s.lengthMs);
  out += ",\"bit_rate\":" + Num(s.bitRate);
  out += ",\"sample_rate\":" + Num(s.sampleRate);
  out += std::string(",\"stereo\":") + JsonBool(s.stereo);
  out += ",\"list_position\":" + Num(s.listPos);
  out += ",\"list_length\":" + Num(s.listLength);
  out += std::string(",\"eq_on\":") + JsonBool(s.eqOn);
  out += std::string(",\"eq_autoload\":") + JsonBool(s.eqAutoLoad);
  out += ",\"caption\":" + JsonString(s.caption);
  out += std::string(",\"window_state\":") + JsonString(WindowStateName(s.windowState));
  out += ",\"x\":" + Num(s.x) + ",\"y\":" + Num(s.y);
  out += std::string(",\"on_top\":") + JsonBool(s.onTop);
  return out + "}";
}

}  // namespace lyrobe_cli
