// The texts of the host library: each result code's message and the details of failures, in
// English, one line each. Pure: window handles arrive as numbers.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace lyrobe_host {

// lyrobe_host_message's text of a code; "unknown result code" for any other value.
const char* CodeMessage(int32_t code);

// The names of play states and window states as every face shows them; "other" for the rest.
const char* PlayStateName(int32_t state);
const char* WindowStateName(int32_t state);

// A window handle as the details show it: "0x0001002A" (its low 32 bits, 8 digits).
std::string WindowText(uint64_t window);

std::string NoWindowDetail();
std::string NotAPlayerDetail(uint64_t window);
std::string MovedDetail(uint64_t bound, uint64_t now);
std::string GoneDetail(uint64_t window);
std::string NoAnswerDetail(uint64_t window, uint32_t timeoutMs);
std::string StillBlockedDetail(uint64_t window, uint32_t timeoutMs);
// byThisProcess: the holder is another call of this process's host library (a server's own
// add, say), not another host.
std::string LockDetail(const char* lockName, uint32_t timeoutMs, bool byThisProcess = false);
std::string NoVersionDetail(uint64_t window);
std::string NullArgumentDetail(const char* what);
std::string RangeDetail(const char* what, int64_t value, int64_t low, int64_t high);
std::string ListPositionDetail(int32_t position, int32_t length);
std::string TimeoutZeroDetail();
std::string NoThreadDetail();
// A name refused by the name rule (name_rule.h): a control character at its place; more bytes
// than the player takes.
std::string ControlNameDetail(size_t place, uint32_t code);
std::string LongNameDetail(size_t bytes, size_t limit);

}  // namespace lyrobe_host
