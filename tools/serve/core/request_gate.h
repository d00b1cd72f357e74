// The server's rules for a request, read from its head before its body: the Host header, the
// token, the route, the method, the body's type and size. Pure: the server (http_server.cpp)
// hands over the head's fields and does what the verdict says.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "api_actions.h"

namespace lyrobe_serve {

constexpr uint64_t kMaxBodyBytes = 64 * 1024;
constexpr const char* kTokenCookie = "lyrobe_token";

struct GateConfig {
  std::vector<std::string> hosts;  // the Host values answered, lower case ("127.0.0.1:8870")
  std::string token;               // "" when none is required
  // Whether a file is among the embedded assets ("index.html"); nullptr: none is.
  bool (*hasAsset)(const std::string& name) = nullptr;
};

struct RequestHead {
  std::string method;          // "GET"
  std::string target;          // "/api/status?x=1"
  int hostCount = 0;           // Host header lines
  std::string host;
  std::string authorization;   // "" when absent
  std::string cookie;          // all Cookie lines joined with "; "
  std::string contentType;
  int contentTypeCount = 0;    // Content-Type header lines
  std::string origin;
  bool hasOrigin = false;
  int originCount = 0;         // Origin header lines
  std::string transferEncoding;  // all Transfer-Encoding lines joined with ", "; "" when absent
  bool hasLength = false;      // Content-Length given
  uint64_t contentLength = 0;
};

enum class Route {
  Refused,   // answer status with the error below
  Redirect,  // 303 to location, setting the token's cookie
  Asset,     // the embedded file `asset`
  Reading,   // GET /api/status, /api/eq: `act`'s reading
  Action,    // POST /api/NAME: `act`'s action, its body to be read
  Events,    // GET /api/events
};

struct Verdict {
  Route route = Route::Refused;
  int status = 0;             // Refused: the HTTP status
  std::string errorName;      // Refused: "WRONG_HOST", ...
  std::string message;        // Refused: one line for people
  std::vector<std::pair<std::string, std::string>> headers;  // Allow, WWW-Authenticate
  std::string location;       // Redirect
  std::string setCookie;      // Redirect
  std::string asset;          // Asset: "index.html"
  bool head = false;          // Asset: HEAD, no body
  const lyrobe_acts::Act* act = nullptr;  // Reading, Action
  // The request showed the server's token (or the server has none): its connection has
  // earned its place. A connection that has not is closed after its first refusal, and is
  // the first to go when every place is taken.
  bool tokenShown = false;
};

Verdict Judge(const GateConfig& config, const RequestHead& request);

// Equal texts, in a time that depends only on expected's length.
bool SameSecret(const std::string& given, const std::string& expected);

// The Host values the server answers: on a loopback address 127.0.0.1:PORT, localhost:PORT
// and [::1]:PORT (and the address itself when it is another 127.x.y.z); otherwise
// ADDRESS:PORT for the address the connection came in on. Without :PORT when PORT is 80.
std::vector<std::string> HostsFor(const std::string& hostText, bool loopback, uint16_t port);

}  // namespace lyrobe_serve
