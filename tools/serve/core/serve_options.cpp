/*
 * Turns the serve command's raw option texts into a checked ServeOptions. ParseServeOptions starts
 * from the defaults, lets each option replace its own, then reads the shares and the time-out. It
 * stops at the first thing wrong and returns a message for the user.
 */
#include "serve_options.h"

#include "add_rule.h"

namespace lyrobe_serve {

namespace {

bool ParsePort(const std::string& text, uint16_t* port) {
  // Five digits at most keep value at 99999 or below, so it cannot overflow before the range test;
  // "65536" is refused there, while "00080" is read as 80.
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 65535) return false;
  *port = static_cast<uint16_t>(value);
  return true;
}

bool IsTokenChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

bool IsTokenText(const std::string& token) {
  if (token.size() < kMinTokenLength || token.size() > kMaxTokenLength) return false;
  for (char c : token)
    if (!IsTokenChar(c)) return false;
  return true;
}

std::string ParseServeOptions(const std::map<std::string, std::string>& options,
                              const std::vector<std::string>& shares, uint32_t timeoutMs,
                              ServeOptions* out) {
  // Everything goes into a local copy first, so *out is left untouched when an option, a share or
  // the time-out is refused.
  ServeOptions o;
  ParseIpAddress(kDefaultListen, &o.listen);
  for (const auto& kv : options) {
    const std::string& name = kv.first;
    const std::string& value = kv.second;
    if (name == "--port") {
      if (!ParsePort(value, &o.port)) return "--port takes 0 (any free port) to 65535, not \"" + value + "\"";
    } else if (name == "--listen") {
      if (!ParseIpAddress(value, &o.listen))
        return "--listen takes an IPv4 or IPv6 address (127.0.0.1, 0.0.0.0, ::1), not \"" +
               value + "\"";
    } else if (name == "--token") {
      // The value itself is never repeated: it is a secret.
      if (!IsTokenText(value))
        return "--token takes " + std::to_string(kMinTokenLength) + " to " +
               std::to_string(kMaxTokenLength) + " characters of A-Z a-z 0-9 - . _ ~";
      o.token = value;
      o.tokenGiven = true;
    } else if (name == "--allow-share") {
      // Every value is read below.
    } else {
      return "unknown option " + name;
    }
  }
  for (const auto& share : shares) {
    std::string prefix;
    if (!ParseSharePrefix(share, &prefix))
      return "--allow-share takes a share as \\\\SERVER\\SHARE (folders below it may follow), not \"" +
             share + "\"";
    o.shares.push_back(prefix);
  }
  if (timeoutMs == 0)
    return "the server needs a time-out per answer (--timeout 0 would let a hung player hold "
           "its requests for ever)";
  o.timeoutMs = timeoutMs;
  // Decided after the loop because it needs the final --listen and --token; on loopback a given
  // token is still kept, but none is demanded.
  o.needsToken = !o.tokenGiven && !o.listen.IsLoopback();
  *out = o;
  return "";
}

}  // namespace lyrobe_serve
