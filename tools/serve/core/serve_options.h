// The options of `lyrobe serve`. Pure: no Windows header. The command's check
// (serve_command.h) and its run read them through ParseServeOptions.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ip_address.h"

namespace lyrobe_serve {

constexpr uint16_t kDefaultPort = 8870;
constexpr const char* kDefaultListen = "127.0.0.1";
constexpr size_t kMinTokenLength = 16;
constexpr size_t kMaxTokenLength = 256;

struct ServeOptions {
  uint16_t port = kDefaultPort;
  IpAddress listen;          // default 127.0.0.1
  std::string token;         // "" until one is given or generated
  bool tokenGiven = false;   // --token: never printed
  bool needsToken = false;   // not loopback and no --token: RunServe generates one
  uint32_t timeoutMs = 0;    // the player's time to answer each message (lyrobe --timeout)
  std::vector<std::string> shares;  // --allow-share, each in its one form (add_rule.h)
};

// Reads --port, --listen and --token (as the command line's parser keeps them: option name to
// value), every --allow-share (in the order given) and the global time-out. "" when they fit,
// with *out filled in; otherwise one line saying what is wrong.
std::string ParseServeOptions(const std::map<std::string, std::string>& options,
                              const std::vector<std::string>& shares, uint32_t timeoutMs,
                              ServeOptions* out);

// True when a token has the form --token takes: kMinTokenLength to kMaxTokenLength characters
// of A-Z a-z 0-9 - . _ ~ (it goes into a URL, a cookie and a header as it is).
bool IsTokenText(const std::string& token);

}  // namespace lyrobe_serve
