/*
 * Turns result codes and refusals into HTTP statuses, JSON text and event text, with no state
 * between calls. Messages go through JsonString, which brings its own quotes; CodeName gives fixed
 * words, so its quotes are written by hand.
 */
#include "api_errors.h"

#include "format.h"

namespace lyrobe_serve {

using lyrobe_acts::JsonString;

int HttpStatusOf(int32_t code) {
  switch (code) {
    case LYROBE_OK: return 200;
    case LYROBE_NO_PLAYER: return 503;
    case LYROBE_BAD_ARGUMENT: return 400;
    case LYROBE_OUT_OF_RANGE: return 409;
    case LYROBE_TIMEOUT: return 504;
    default: return 500;
  }
}

const char* CodeName(int32_t code) {
  switch (code) {
    case LYROBE_OK: return "LYROBE_OK";
    case LYROBE_NO_PLAYER: return "LYROBE_NO_PLAYER";
    case LYROBE_BAD_ARGUMENT: return "LYROBE_BAD_ARGUMENT";
    case LYROBE_OUT_OF_RANGE: return "LYROBE_OUT_OF_RANGE";
    case LYROBE_TIMEOUT: return "LYROBE_TIMEOUT";
    default: return "LYROBE_UNKNOWN";
  }
}

std::string HostErrorJson(int32_t code, const std::string& message, const std::string& detail) {
  std::string out = "{\"error\":{\"code\":" + std::to_string(code) + ",\"name\":\"" +
                    CodeName(code) + "\",\"message\":" + JsonString(message);
  if (!detail.empty()) out += ",\"detail\":" + JsonString(detail);
  return out + "}}";
}

std::string ServerErrorJson(const std::string& name, const std::string& message) {
  return "{\"error\":{\"name\":" + JsonString(name) + ",\"message\":" + JsonString(message) + "}}";
}

std::string EventText(const char* name, const std::string& data) {
  // The empty line at the end makes the client deliver the event; a line break within data would
  // end the data field early.
  return std::string("event: ") + name + "\ndata: " + data + "\n\n";
}

// Test for nullptr before giving the result to EventText, which builds a string from it.
const char* EventNameOf(int32_t code) {
  if (code == LYROBE_NO_PLAYER) return "noplayer";
  if (code == LYROBE_TIMEOUT) return "timeout";
  return nullptr;
}

}  // namespace lyrobe_serve
