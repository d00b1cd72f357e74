/*
 * Turns result codes, states and the facts of a failure into text. Fixed messages come back as
 * pointers to string literals, which need no freeing; messages with values are built as new
 * strings. The detail builders check nothing: each words a failure that its caller has already
 * found. An ending such as "nothing was sent" is therefore a statement about the call, and such a
 * builder fits only a path where that holds.
 */
#include "host/pure/messages.h"

#include <stdio.h>

#include "lyrobe_host.h"
#include "lyrobe_table.h"

namespace lyrobe_host {

namespace {

// The longest value, the lowest int64_t, takes 20 characters and the NUL, so 24 bytes hold every
// result.
std::string Num(int64_t v) {
  char b[24];
  snprintf(b, sizeof b, "%lld", static_cast<long long>(v));
  return b;
}

}  // namespace

const char* CodeMessage(int32_t code) {
  switch (code) {
    case LYROBE_OK: return "success";
    case LYROBE_NO_PLAYER: return "no player: none was found, it went away, or this handle's window is no longer the library's";
    case LYROBE_BAD_ARGUMENT: return "bad argument: nothing was sent";
    case LYROBE_OUT_OF_RANGE: return "out of range or refused: nothing was changed";
    case LYROBE_TIMEOUT: return "the player did not answer within the time-out";
    default: return "unknown result code";
  }
}

const char* PlayStateName(int32_t state) {
  switch (state) {
    case 0: return "playing";
    case 1: return "paused";
    case 2: return "stopped";
    default: return "other";
  }
}

const char* WindowStateName(int32_t state) {
  switch (state) {
    case 0: return "normal";
    case 1: return "maximized";
    case 2: return "minimized";
    default: return "other";
  }
}

// Zero-padded, so handles line up and compare by eye: 0x1002A gives "0x0001002A".
std::string WindowText(uint64_t window) {
  char b[16];
  snprintf(b, sizeof b, "0x%08X", static_cast<unsigned>(window & 0xFFFFFFFFu));
  return b;
}

std::string NoWindowDetail() {
  return "no player window found (class \"" LYROBE_PLAYER_WINDOW_CLASS "\")";
}

std::string NotAPlayerDetail(uint64_t window) {
  return "the window " + WindowText(window) + " of class \"" LYROBE_PLAYER_WINDOW_CLASS
         "\" does not answer as a player";
}

// A now of 0 means that the library is bound to no window at all.
std::string MovedDetail(uint64_t bound, uint64_t now) {
  return "this handle is bound to the window " + WindowText(bound) +
         ", but another discovery in this process moved the library to " +
         (now ? "the window " + WindowText(now) : std::string("no window")) +
         "; nothing was sent";
}

std::string GoneDetail(uint64_t window) {
  return "the player's window " + WindowText(window) + " went away";
}

// Unlike StillBlockedDetail, this does not say that nothing was sent: the message may have reached
// the window before the wait ran out.
std::string NoAnswerDetail(uint64_t window, uint32_t timeoutMs) {
  return "the player's window " + WindowText(window) + " does not answer (no reply in " +
         Num(timeoutMs) + " ms)";
}

std::string StillBlockedDetail(uint64_t window, uint32_t timeoutMs) {
  return "the player's window " + WindowText(window) +
         " has not answered since an earlier call was cut (no reply in " + Num(timeoutMs) +
         " ms); nothing was sent";
}

// lockName must not be NULL, since a std::string is built from it.
std::string LockDetail(const char* lockName, uint32_t timeoutMs, bool byThisProcess) {
  return std::string("the player lock ") + lockName + " was held by " +
         (byThisProcess ? "another call of this process" : "another host") + " for " +
         Num(timeoutMs) + " ms; nothing was sent";
}

// The codes come from FindControlCharacter and end at U+009F, so four digits and the NUL fit in
// hex.
std::string ControlNameDetail(size_t place, uint32_t code) {
  char hex[8];
  snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(code));
  return "the name has a control character (U+" + std::string(hex) + ") at character " +
         Num(static_cast<int64_t>(place)) + "; no file name has one; nothing was sent";
}

std::string LongNameDetail(size_t bytes, size_t limit) {
  return "the name is " + Num(static_cast<int64_t>(bytes)) +
         " bytes in the ANSI code page; the player takes at most " +
         Num(static_cast<int64_t>(limit)) + " (MAX_PATH); nothing was sent";
}

std::string NoVersionDetail(uint64_t window) {
  return "the player's window " + WindowText(window) + " answered no version: it has gone";
}

std::string NullArgumentDetail(const char* what) {
  return std::string(what) + " is NULL; nothing was sent";
}

// The values are 64 bits wide so that signed and unsigned 32-bit arguments both print unchanged.
std::string RangeDetail(const char* what, int64_t value, int64_t low, int64_t high) {
  return std::string(what) + " " + Num(value) + " is outside " + Num(low) + " to " + Num(high) +
         "; nothing was sent";
}

// Expects a position already found bad and does not compare it with length. Position 5 with length
// 1 gives "there is no entry 5: the playlist has 1 entry"; length 0 gives "is empty". For a
// position of 0 or below, length is not used.
std::string ListPositionDetail(int32_t position, int32_t length) {
  if (position <= 0)
    return "the playlist position " + Num(position) + " is below 1; nothing was sent";
  return "there is no entry " + Num(position) + ": the playlist " +
         (length == 0 ? std::string("is empty")
                      : "has " + Num(length) + (length == 1 ? " entry" : " entries")) +
         "; nothing was set";
}

std::string TimeoutZeroDetail() { return "the time-out is 0 ms: give 1 or more"; }

std::string NoThreadDetail() { return "no thread could be started for the call; nothing was sent"; }

}  // namespace lyrobe_host
