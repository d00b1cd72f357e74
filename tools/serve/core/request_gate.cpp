/*
 * Judge turns a request's head into a Verdict by a fixed order of checks, and the first that fails
 * gives the answer: the Host, doubled headers, the transfer coding, the target's form, the token,
 * and only then Routed for path, method, origin, type and size. When a token is required, a
 * request without it thus gets the same 401 whatever path it names. No state is kept between
 * calls. HostsFor makes its list in lower case because Judge lowers the request's Host before
 * comparing.
 */
#include "request_gate.h"

namespace lyrobe_serve {

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX decoded, '+' as a blank (a query's form encoding); a broken escape stays as it is.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Both digits must lie within the text, so "%4" at the end stays as it is. "%2B" gives 2 * 16
    // + 11 = 43, a '+', which this single pass does not then turn into a blank.
    if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
      out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
      i += 2;
    } else {
      out += s[i] == '+' ? ' ' : s[i];
    }
  }
  return out;
}

Verdict Refuse(int status, const char* name, const std::string& message) {
  Verdict v;
  v.status = status;
  v.errorName = name;
  v.message = message;
  return v;
}

Verdict NotAllowed(const char* allow, const std::string& what) {
  Verdict v = Refuse(405, "METHOD_NOT_ALLOWED", what + " takes " + allow);
  v.headers.push_back({"Allow", allow});
  return v;
}

// The values of the cookie `name` among "a=1; b=2".
std::vector<std::string> CookieValues(const std::string& header, const std::string& name) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= header.size()) {
    size_t end = header.find(';', start);
    if (end == std::string::npos) end = header.size();
    const std::string pair = Trim(header.substr(start, end - start));
    const size_t eq = pair.find('=');
    if (eq != std::string::npos && pair.substr(0, eq) == name) {
      std::string value = pair.substr(eq + 1);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      out.push_back(value);
    }
    start = end + 1;
  }
  return out;
}

// A wrong bearer token is not final: the cookies are tried as well, and one match in either place
// is enough.
bool Carries(const std::string& token, const RequestHead& r) {
  const std::string auth = Trim(r.authorization);
  if (auth.size() > 7 && Lower(auth.substr(0, 7)) == "bearer ") {
    if (SameSecret(Trim(auth.substr(7)), token)) return true;
  }
  bool ok = false;
  // SameSecret stands before the || so that each cookie of this name is compared, even after a
  // match.
  for (const auto& v : CookieValues(r.cookie, kTokenCookie)) ok = SameSecret(v, token) || ok;
  return ok;
}

// Splits "a=1&token=T&b=2": the token's value (decoded) and the rest as it was.
bool TakeToken(const std::string& query, std::string* token, std::string* rest) {
  bool found = false;
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string part = query.substr(start, end - start);
    if (part.compare(0, 6, "token=") == 0 || part == "token") {
      // The first token counts and later ones are dropped from *rest too; a bare "token" is found
      // with an empty value.
      if (!found) *token = Unescape(part.size() > 6 ? part.substr(6) : "");
      found = true;
    } else if (!part.empty()) {
      *rest += (rest->empty() ? "" : "&") + part;
    }
    start = end + 1;
  }
  return found;
}

// A path that a browser takes as one on this server: a leading run of '/' and '\\'
// ("//evil.example/", "/\\evil.example/", which name another host) becomes one '/'.
std::string LocalPath(const std::string& path) {
  size_t i = 0;
  while (i < path.size() && (path[i] == '/' || path[i] == '\\')) ++i;
  return "/" + path.substr(i);
}

bool IsJson(const std::string& contentType) {
  const std::string type = Lower(Trim(contentType.substr(0, contentType.find(';'))));
  return type == "application/json";
}

}  // namespace

bool SameSecret(const std::string& given, const std::string& expected) {
  // A wrong length is noted rather than returned at once, so the loop still runs over all of
  // expected; diff only gains bits, so no later match can clear a difference.
  unsigned diff = given.size() == expected.size() ? 0u : 1u;
  for (size_t i = 0; i < expected.size(); ++i) {
    const unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
    diff |= g ^ static_cast<unsigned char>(expected[i]);
  }
  return diff == 0;
}

std::vector<std::string> HostsFor(const std::string& hostText, bool loopback, uint16_t port) {
  // Browsers leave the default port 80 out of Host, so the names to match must lack it too.
  const std::string suffix = port == 80 ? "" : ":" + std::to_string(port);
  std::vector<std::string> names;
  if (loopback) names = {"127.0.0.1", "localhost", "[::1]"};
  bool listed = false;
  for (const auto& n : names) listed = listed || n == Lower(hostText);
  if (!listed) names.push_back(Lower(hostText));
  std::vector<std::string> out;
  for (const auto& n : names) out.push_back(n + suffix);
  return out;
}

namespace {

// What a request that passed the Host, its form and the token asks for: its route, or the
// refusal of its path, method, origin, type or size.
Verdict Routed(const GateConfig& config, const RequestHead& r, const std::string& path, bool get,
               const std::string& host) {
  Verdict v;
  if (path.compare(0, 5, "/api/") == 0) {
    const std::string name = path.substr(5);
    // A name may be found both as a reading and as an action: GET takes the reading, another
    // method goes on to FindAction, where only POST passes. A reading that is no action ends in
    // the 405 below, for HEAD too.
    const lyrobe_acts::Act* act = nullptr;
    if (name == "events") {
      if (r.method != "GET") return NotAllowed("GET", "/api/events");
      v.route = Route::Events;
    } else if ((act = FindReading(name)) && r.method == "GET") {
      v.route = Route::Reading;
      v.act = act;
    } else if ((act = FindAction(name))) {
      if (r.method != "POST") return NotAllowed("POST", path);
      // A request without an Origin passes, as programs other than browsers commonly send none;
      // one that is given must match the Host already checked, port included, so "null" is
      // refused.
      if (r.hasOrigin && Lower(Trim(r.origin)) != "http://" + host)
        return Refuse(403, "FOREIGN_ORIGIN", "an action is taken only from this server's own page");
      if (!IsJson(r.contentType))
        return Refuse(415, "JSON_REQUIRED", "an action takes a JSON body (Content-Type: application/json)");
      v.route = Route::Action;
      v.act = act;
    } else if (FindReading(name)) {
      return NotAllowed("GET", path);
    } else {
      return Refuse(404, "NOT_FOUND", "no such part of the API: " + path);
    }
  } else {
    std::string asset;
    if (path == "/") asset = "index.html";
    else if (path == "/overlay") asset = "overlay.html";
    else asset = path.substr(1);
    // The path is compared undecoded and a second '/' is refused, so only flat asset names pass.
    // Dispatch in http_server.cpp uses the asset it looks up without a null test and relies on
    // this check.
    if (asset.empty() || asset.find('/') != std::string::npos || !config.hasAsset ||
        !config.hasAsset(asset))
      return Refuse(404, "NOT_FOUND", "no such page: " + path);
    if (!get) return NotAllowed("GET, HEAD", path);
    v.route = Route::Asset;
    v.asset = asset;
    v.head = r.method == "HEAD";
  }
  // Only a declared length can be judged here, and exactly 65536 bytes pass; a chunked body is
  // held to the same limit while the server reads it.
  if (r.hasLength && r.contentLength > kMaxBodyBytes)
    return Refuse(413, "BODY_TOO_LARGE", "a body is at most 64 KiB");
  return v;
}

}  // namespace

Verdict Judge(const GateConfig& config, const RequestHead& r) {
  // Who is asked: exactly this server, by its address (no name another site's DNS controls).
  if (r.hostCount != 1)
    return Refuse(400, "BAD_REQUEST", "a request names its server in one Host header");
  bool ours = false;
  // The port is part of the comparison: "LOCALHOST:8870" matches "localhost:8870", plain
  // "localhost" does not.
  const std::string host = Lower(Trim(r.host));
  for (const auto& h : config.hosts) ours = ours || h == host;
  if (!ours) return Refuse(421, "WRONG_HOST", "this server answers only to its own address");
  // One reading of the request for every party: no header the parser and a proxy could
  // each take in their own way.
  if (r.originCount > 1 || r.contentTypeCount > 1)
    return Refuse(400, "BAD_REQUEST", "a request has at most one Origin and one Content-Type header");
  if (!r.transferEncoding.empty() && Lower(Trim(r.transferEncoding)) != "chunked")
    return Refuse(400, "BAD_REQUEST", "the only transfer coding taken is chunked");

  // This also guarantees Routed a path of at least one character, which its substr(1) needs.
  if (r.target.empty() || r.target[0] != '/')
    return Refuse(400, "BAD_REQUEST", "the request's target is a path from /");
  const size_t q = r.target.find('?');
  const std::string path = r.target.substr(0, q);
  const std::string query = q == std::string::npos ? "" : r.target.substr(q + 1);
  const bool get = r.method == "GET" || r.method == "HEAD";

  if (!config.token.empty()) {
    std::string given, rest;
    // A token in the query counts only for GET and HEAD, and decides there: a wrong one is refused
    // even when the cookie is right. A POST has to show the token in a header or cookie.
    if (get && TakeToken(query, &given, &rest)) {
      if (!SameSecret(given, config.token)) {
        Verdict v = Refuse(401, "TOKEN_REQUIRED", "the token in the address is not this server's");
        v.headers.push_back({"WWW-Authenticate", "Bearer"});
        return v;
      }
      Verdict v;
      // The redirect takes the token out of the address and puts it into the cookie, whether or
      // not the path exists: "/overlay?token=T&x=1" goes to "/overlay?x=1", and only the next
      // request is routed.
      v.route = Route::Redirect;
      v.tokenShown = true;
      v.location = LocalPath(path) + (rest.empty() ? "" : "?" + rest);
      v.setCookie = std::string(kTokenCookie) + "=" + config.token +
                    "; Path=/; HttpOnly; SameSite=Strict";
      return v;
    }
    if (!Carries(config.token, r)) {
      Verdict v = Refuse(401, "TOKEN_REQUIRED",
                         "this server needs its token: open the address it printed, or send "
                         "Authorization: Bearer TOKEN");
      v.headers.push_back({"WWW-Authenticate", "Bearer"});
      return v;
    }
  }

  // Past the token: whatever this request is refused for, its connection has shown it.
  Verdict v = Routed(config, r, path, get, host);
  v.tokenShown = true;
  return v;
}

}  // namespace lyrobe_serve
