// The API's answers as text: the JSON of a refusal, from the host library's result codes or
// from the server's own rules, the HTTP status of each code, and the events of /api/events.
// Pure.
#pragma once

#include <cstdint>
#include <string>

#include "lyrobe_host.h"

namespace lyrobe_serve {

// The HTTP status for a host library result code: LYROBE_NO_PLAYER 503, LYROBE_BAD_ARGUMENT
// 400, LYROBE_OUT_OF_RANGE (also LYROBE_REFUSED) 409, LYROBE_TIMEOUT 504; 200 for LYROBE_OK,
// 500 for a code that is none of these.
int HttpStatusOf(int32_t code);
// "LYROBE_NO_PLAYER", ...; "LYROBE_UNKNOWN" for an unknown code.
const char* CodeName(int32_t code);

// {"error":{"code":N,"name":"LYROBE_...","message":"...","detail":"..."}}; no "detail" when
// it is empty.
std::string HostErrorJson(int32_t code, const std::string& message, const std::string& detail);
// A refusal by the server's own rules: {"error":{"name":"NAME","message":"..."}}.
std::string ServerErrorJson(const std::string& name, const std::string& message);

// Server-Sent Events: one event, "event: NAME\ndata: DATA\n\n" (DATA on one line).
std::string EventText(const char* name, const std::string& data);
// The event for a result code: "noplayer" (LYROBE_NO_PLAYER), "timeout" (LYROBE_TIMEOUT);
// nullptr for the others.
const char* EventNameOf(int32_t code);

}  // namespace lyrobe_serve
