// The texts of the host library: each result code's message and the details of failures, in
// English, one line each. Pure: window handles arrive as numbers.
#pragma once

#include <stdint.h>

#include <string>

namespace lyrobe_host {

// lyrobe_host_message's text of a code; "unknown result code" for any other value.
const char* CodeMessage(int32_t code);

// A window handle as the details show it: "0x0001002A" (its low 32 bits, 8 digits).
std::string WindowText(uint64_t window);

std::string NoWindowDetail();
std::string NotAPlayerDetail(uint64_t window);
std::string MovedDetail(uint64_t bound, uint64_t now);
std::string GoneDetail(uint64_t window);
std::string NoAnswerDetail(uint64_t window, uint32_t timeoutMs);
std::string StillBlockedDetail(uint64_t window, uint32_t timeoutMs);
std::string LockDetail(const char* lockName, uint32_t timeoutMs);
std::string NoVersionDetail(uint64_t window);
std::string NullArgumentDetail(const char* what);
std::string RangeDetail(const char* what, int64_t value, int64_t low, int64_t high);
std::string ListPositionDetail(int32_t position, int32_t length);
std::string TimeoutZeroDetail();
std::string NoThreadDetail();

}  // namespace lyrobe_host
