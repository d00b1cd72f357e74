/*
 * Feeds request heads built in memory to Judge and checks the Verdict that comes back: the route,
 * the status and error name, and the headers, cookie or redirect that go with it. Loopback makes
 * the configuration, and Get and Post make heads that pass the Host check, so a test changes just
 * the fields it is about. Several expectations also fix the order of the checks: the Host before
 * the token, and the token before the route and the content type. A change of that order in the
 * gate shows up here as a different status.
 */
#include "request_gate.h"

#include <gtest/gtest.h>

using namespace lyrobe_serve;

namespace {

// Names come without a leading slash, so the target "/app.js" has to be looked up as "app.js".
bool Assets(const std::string& name) {
  return name == "index.html" || name == "overlay.html" || name == "app.js";
}

// The port 8870 is repeated in the Host and Origin texts of the tests below; changing it here
// alone would turn most verdicts into 421.
GateConfig Loopback(const std::string& token = "") {
  GateConfig c;
  c.hosts = HostsFor("127.0.0.1", true, 8870);
  c.token = token;
  c.hasAsset = Assets;
  return c;
}

// The count is set along with the text because the gate judges both: a count other than 1 is
// refused even when the text is right.
RequestHead Get(const std::string& target, const std::string& host = "127.0.0.1:8870") {
  RequestHead r;
  r.method = "GET";
  r.target = target;
  r.hostCount = 1;
  r.host = host;
  return r;
}

// Sets no Origin: a request without that header still reaches its action, so the content type
// tests need none.
RequestHead Post(const std::string& target, const std::string& type = "application/json") {
  RequestHead r = Get(target);
  r.method = "POST";
  r.contentType = type;
  r.hasLength = true;
  r.contentLength = 2;
  return r;
}

// Gives the first match, compared with its case, and an empty text when the header is absent. That
// lets the route table write "" for a verdict without Allow.
std::string Header(const Verdict& v, const std::string& name) {
  for (const auto& h : v.headers)
    if (h.first == name) return h.second;
  return "";
}

// The cases below lean on its shape: 32 characters, so substr(0, 31) is one short, and a final
// "f", which the address test writes as %66.
const char kToken[] = "0123456789abcdef0123456789abcdef";

}  // namespace

TEST(RequestGate, HostsOfLoopbackAndOtherAddresses) {
  EXPECT_EQ(HostsFor("127.0.0.1", true, 8870),
            (std::vector<std::string>{"127.0.0.1:8870", "localhost:8870", "[::1]:8870"}));
  EXPECT_EQ(HostsFor("[::1]", true, 9000),
            (std::vector<std::string>{"127.0.0.1:9000", "localhost:9000", "[::1]:9000"}));
  EXPECT_EQ(HostsFor("127.0.0.2", true, 1),
            (std::vector<std::string>{"127.0.0.1:1", "localhost:1", "[::1]:1", "127.0.0.2:1"}));
  EXPECT_EQ(HostsFor("192.168.1.20", false, 8870), (std::vector<std::string>{"192.168.1.20:8870"}));
  // Port 80 is the default of http, and clients leave it out of the Host header, so the expected
  // name has no port.
  EXPECT_EQ(HostsFor("[fe80::1]", false, 80), (std::vector<std::string>{"[fe80::1]"}));
}

TEST(RequestGate, TheHostHeaderNamesThisServerExactly) {
  const GateConfig c = Loopback();
  // Letter case and blanks around the name make no difference.
  for (const char* host : {"127.0.0.1:8870", "localhost:8870", "LOCALHOST:8870", "[::1]:8870",
                           " localhost:8870 "})
    EXPECT_EQ(Judge(c, Get("/api/status", host)).route, Route::Reading) << host;
  // Near misses, each a 421: no port or another port, a longer name that begins with a right one,
  // a trailing dot, the short form 127.1, and an IPv6 address without brackets. Comparing by
  // prefix, or resolving the name first, would let some of them through.
  for (const char* host : {"127.0.0.1", "127.0.0.1:8871", "localhost", "evil.example:8870",
                           "127.0.0.1.evil.example:8870", "localhost.:8870", "127.1:8870",
                           "[::1]", "::1:8870", "0.0.0.0:8870", "", "127.0.0.1:8870@evil"}) {
    const Verdict v = Judge(c, Get("/api/status", host));
    EXPECT_EQ(v.route, Route::Refused) << host;
    EXPECT_EQ(v.status, 421) << host;
    EXPECT_EQ(v.errorName, "WRONG_HOST") << host;
  }
  // The host text stays a valid one, so the 400 comes from the count alone.
  RequestHead none = Get("/");
  none.hostCount = 0;
  EXPECT_EQ(Judge(c, none).status, 400);
  RequestHead two = Get("/");
  two.hostCount = 2;
  EXPECT_EQ(Judge(c, two).status, 400);
}

TEST(RequestGate, RoutesAndMethods) {
  const GateConfig c = Loopback();
  struct Case {
    const char* method;
    const char* target;
    int status;  // 0: passed
    Route route;
    const char* allow;
  };
  // The query is set aside before the lookup, but the path is taken as written: a trailing slash,
  // a folder, ".." or a double slash gives 404 and is not tidied up. A known API name with the
  // wrong method is 405 and names the right one in Allow, while an unknown name is 404. HEAD
  // passes for pages only. Targets that do not begin with a slash are 400.
  const Case cases[] = {
      {"GET", "/", 0, Route::Asset, ""},
      {"HEAD", "/", 0, Route::Asset, ""},
      {"GET", "/?x=1", 0, Route::Asset, ""},
      {"GET", "/overlay?caption=0&color=%23fff", 0, Route::Asset, ""},
      {"GET", "/app.js", 0, Route::Asset, ""},
      {"GET", "/index.html", 0, Route::Asset, ""},
      {"GET", "/nothing.js", 404, Route::Refused, ""},
      {"GET", "/overlay/", 404, Route::Refused, ""},
      {"GET", "/web/index.html", 404, Route::Refused, ""},
      {"GET", "/../index.html", 404, Route::Refused, ""},
      {"GET", "//index.html", 404, Route::Refused, ""},
      {"POST", "/", 405, Route::Refused, "GET, HEAD"},
      {"GET", "/api/status", 0, Route::Reading, ""},
      {"GET", "/api/eq", 0, Route::Reading, ""},
      {"GET", "/api/events", 0, Route::Events, ""},
      {"POST", "/api/events", 405, Route::Refused, "GET"},
      {"POST", "/api/status", 405, Route::Refused, "GET"},
      {"HEAD", "/api/status", 405, Route::Refused, "GET"},
      {"GET", "/api/play", 405, Route::Refused, "POST"},
      {"PUT", "/api/play", 405, Route::Refused, "POST"},
      {"OPTIONS", "/api/play", 405, Route::Refused, "POST"},
      {"DELETE", "/api/next", 405, Route::Refused, "POST"},
      {"GET", "/api/", 404, Route::Refused, ""},
      {"GET", "/api/nothing", 404, Route::Refused, ""},
      {"GET", "/api/status/", 404, Route::Refused, ""},
      {"GET", "*", 400, Route::Refused, ""},
      {"GET", "http://127.0.0.1:8870/", 400, Route::Refused, ""},
  };
  for (const auto& k : cases) {
    // Only the method is replaced, so the POST rows carry no content type. They still expect 405
    // and not 415: the method is judged first.
    RequestHead r = Get(k.target);
    r.method = k.method;
    const Verdict v = Judge(c, r);
    EXPECT_EQ(v.route, k.route) << k.method << " " << k.target;
    EXPECT_EQ(v.status, k.status) << k.method << " " << k.target;
    EXPECT_EQ(Header(v, "Allow"), k.allow) << k.method << " " << k.target;
  }
  const Verdict page = Judge(c, Get("/"));
  EXPECT_EQ(page.asset, "index.html");
  EXPECT_FALSE(page.head);
  EXPECT_EQ(Judge(c, Get("/overlay")).asset, "overlay.html");
  // HEAD takes the same route as GET; this flag tells the two apart.
  RequestHead head = Get("/");
  head.method = "HEAD";
  EXPECT_TRUE(Judge(c, head).head);
  GateConfig noAssets = c;
  // With no lookup set, every page counts as missing; the gate must test for this before it calls
  // hasAsset.
  noAssets.hasAsset = nullptr;
  EXPECT_EQ(Judge(noAssets, Get("/")).status, 404);
}

TEST(RequestGate, ActionsOnlyAsJsonFromThisOrigin) {
  const GateConfig c = Loopback();
  // The media type is compared without regard to case or outer blanks, and parameters after the
  // ";" are ignored.
  for (const char* type : {"application/json", "application/json; charset=utf-8",
                           "Application/JSON", " application/json ;charset=UTF-8"}) {
    const Verdict v = Judge(c, Post("/api/play", type));
    EXPECT_EQ(v.route, Route::Action) << type;
    EXPECT_EQ(v.act, FindAction("play"));
  }
  // Forms in a browser can send the first three types to another site without a preflight request.
  // The others hold the JSON name as a parameter or as the start of a longer type, so a search for
  // the substring would wrongly take them.
  for (const char* type : {"application/x-www-form-urlencoded", "multipart/form-data; boundary=x",
                           "text/plain", "text/plain; charset=application/json", "",
                           "application/jsonx", "application/json-patch+json"}) {
    const Verdict v = Judge(c, Post("/api/play", type));
    EXPECT_EQ(v.status, 415) << type;
    EXPECT_EQ(v.errorName, "JSON_REQUIRED");
  }
  RequestHead own = Post("/api/next");
  own.hasOrigin = true;
  own.origin = "http://127.0.0.1:8870";
  EXPECT_EQ(Judge(c, own).route, Route::Action);
  for (const char* origin : {"http://evil.example", "null", "http://localhost:8870",
                             "https://127.0.0.1:8870", "http://127.0.0.1:8871", ""}) {
    RequestHead r = Post("/api/next");
    r.hasOrigin = true;
    r.origin = origin;
    const Verdict v = Judge(c, r);
    EXPECT_EQ(v.status, 403) << origin;
    EXPECT_EQ(v.errorName, "FOREIGN_ORIGIN");
  }
}

TEST(RequestGate, BodiesAtMost64KiB) {
  const GateConfig c = Loopback();
  RequestHead r = Post("/api/add");
  // The limit is inclusive: exactly kMaxBodyBytes passes and one byte more is 413.
  r.contentLength = kMaxBodyBytes;
  EXPECT_EQ(Judge(c, r).route, Route::Action);
  r.contentLength = kMaxBodyBytes + 1;
  EXPECT_EQ(Judge(c, r).status, 413);
  // The declared length is judged for a GET as well, even though the page would be served without
  // a body.
  RequestHead g = Get("/");
  g.hasLength = true;
  g.contentLength = 1 << 20;
  EXPECT_EQ(Judge(c, g).status, 413);
}

TEST(RequestGate, ATokenOnEveryRequest) {
  const GateConfig c = Loopback(kToken);
  const std::string t = kToken;
  struct Case {
    std::string authorization, cookie;
    bool ok;
  };
  // Either header is enough, and a wrong Bearer does not spoil a right cookie. The scheme ignores
  // case and extra blanks; the cookie's name must match whole, its value may be quoted, and a
  // wrong cookie before the right one of the same name is passed over.
  const Case cases[] = {
      {"", "", false},
      {"Bearer " + t, "", true},
      {"bearer  " + t + " ", "", true},
      {"Bearer " + t + "x", "", false},
      {"Bearer " + t.substr(1), "", false},
      {"Basic " + t, "", false},
      {t, "", false},
      {"", "lyrobe_token=" + t, true},
      {"", "a=1; lyrobe_token=" + t + "; b=2", true},
      {"", "lyrobe_token=\"" + t + "\"", true},
      {"", "lyrobe_token=wrong; lyrobe_token=" + t, true},
      {"", "lyrobe_token=" + t.substr(0, 31), false},
      {"", "xlyrobe_token=" + t, false},
      {"", "token=" + t, false},
      {"Bearer wrong", "lyrobe_token=" + t, true},
  };
  for (const auto& k : cases) {
    RequestHead r = Get("/api/status");
    r.authorization = k.authorization;
    r.cookie = k.cookie;
    const Verdict v = Judge(c, r);
    EXPECT_EQ(v.route == Route::Reading, k.ok) << k.authorization << " | " << k.cookie;
    if (!k.ok) {
      EXPECT_EQ(v.status, 401);
      EXPECT_EQ(v.errorName, "TOKEN_REQUIRED");
      EXPECT_EQ(Header(v, "WWW-Authenticate"), "Bearer");
    }
  }
  // The Host comes first: a foreign name learns nothing of the token's rules.
  RequestHead foreign = Get("/", "evil.example:8870");
  EXPECT_EQ(Judge(c, foreign).status, 421);
  // Without the token no route is told apart: a missing page and an action are both 401.
  EXPECT_EQ(Judge(c, Get("/nothing")).status, 401);
  // With the token shown, text/plain would be 415; the 401 proves that the token is judged before
  // the content type.
  EXPECT_EQ(Judge(c, Post("/api/play", "text/plain")).status, 401);
}

TEST(RequestGate, TheTokenInTheAddressSetsTheCookieOnce) {
  const GateConfig c = Loopback(kToken);
  struct Case {
    std::string target, location;
  };
  // Just the token parameter is cut out and the others keep their order:
  // "color=red&token=...&size=2" becomes "color=red&size=2", and a query left empty loses its "?"
  // too. Leading slashes and backslashes shrink to one slash, because a browser reads "//name/" in
  // Location as another host.
  const Case cases[] = {
      {"/?token=" + std::string(kToken), "/"},
      {"/overlay?color=red&token=" + std::string(kToken) + "&size=2", "/overlay?color=red&size=2"},
      {"/api/status?token=" + std::string(kToken), "/api/status"},
      {"/?token=0123456789abcdef0123456789abcde%66", "/"},  // escaped
      // A path a browser reads as another host's address stays on this server.
      {"//evil.example/?token=" + std::string(kToken), "/evil.example/"},
      {"/\\evil.example/?token=" + std::string(kToken), "/evil.example/"},
      {"/\\/\\evil.example?token=" + std::string(kToken) + "&a=1", "/evil.example?a=1"},
  };
  for (const auto& k : cases) {
    const Verdict v = Judge(c, Get(k.target));
    ASSERT_EQ(v.route, Route::Redirect) << k.target;
    EXPECT_EQ(v.location, k.location);
    // The %66 row expects this same text, so the cookie holds the decoded token. HttpOnly keeps it
    // from page scripts, and SameSite=Strict from requests that other sites start.
    EXPECT_EQ(v.setCookie,
              "lyrobe_token=" + std::string(kToken) + "; Path=/; HttpOnly; SameSite=Strict");
  }
  for (const std::string target : {std::string("/?token=wrong"), std::string("/?token="),
                                   std::string("/?token"), std::string("/?token=") + kToken + "x"}) {
    const Verdict v = Judge(c, Get(target));
    EXPECT_EQ(v.status, 401) << target;
  }
  // A POST does not take the token from its address.
  RequestHead p = Post("/api/play?token=" + std::string(kToken));
  EXPECT_EQ(Judge(c, p).status, 401);
  // Without a token to require, the query is the page's own.
  EXPECT_EQ(Judge(Loopback(), Get("/?token=abc")).route, Route::Asset);
}

TEST(RequestGate, OneOriginOneContentTypeAndOnlyChunked) {
  const GateConfig c = Loopback();
  const std::string two = "a request has at most one Origin and one Content-Type header";
  const std::string coding = "the only transfer coding taken is chunked";
  struct Case {
    int origins, types;
    std::string encoding;
    std::string message;  // "": the action's route
  };
  const Case cases[] = {
      {0, 1, "", ""},
      {1, 1, "chunked", ""},
      {1, 1, " Chunked ", ""},
      {2, 1, "", two},
      {0, 2, "", two},
      {0, 1, "gzip, chunked", coding},
      {0, 1, "chunked, chunked", coding},
      {0, 1, "identity", coding},
  };
  for (const auto& k : cases) {
    RequestHead r = Post("/api/play");
    r.originCount = k.origins;
    // Follows the count so that the two fields agree. The Origin is this server's own, so the row
    // with two of them fails by number, not as a foreign one.
    r.hasOrigin = k.origins > 0;
    r.origin = "http://127.0.0.1:8870";
    r.contentTypeCount = k.types;
    r.transferEncoding = k.encoding;
    const Verdict v = Judge(c, r);
    // Names the row in a failure: "gzip, chunked 01" is that coding with no Origin and one content
    // type.
    SCOPED_TRACE(k.encoding + " " + std::to_string(k.origins) + std::to_string(k.types));
    if (k.message.empty()) {
      EXPECT_EQ(v.route, Route::Action);
    } else {
      EXPECT_EQ(v.status, 400);
      EXPECT_EQ(v.errorName, "BAD_REQUEST");
      EXPECT_EQ(v.message, k.message);
    }
  }
}

TEST(RequestGate, WhetherTheTokenWasShown) {
  // Past the token every verdict says so, refusals too; before it, none does.
  const GateConfig t = Loopback(kToken);
  // A missing page is used on purpose: 404 instead of 401 shows that the token was accepted.
  RequestHead withToken = Get("/nothing");
  withToken.authorization = "Bearer " + std::string(kToken);
  EXPECT_EQ(Judge(t, withToken).status, 404);
  EXPECT_TRUE(Judge(t, withToken).tokenShown);
  EXPECT_TRUE(Judge(t, Get("/?token=" + std::string(kToken))).tokenShown);
  EXPECT_FALSE(Judge(t, Get("/")).tokenShown);
  EXPECT_FALSE(Judge(t, Get("/?token=wrong")).tokenShown);
  EXPECT_FALSE(Judge(t, Get("/", "evil.example:8870")).tokenShown);
  // Without a token to show, a request that passes the Host has shown all there is.
  EXPECT_TRUE(Judge(Loopback(), Get("/nothing")).tokenShown);
  EXPECT_FALSE(Judge(Loopback(), Get("/", "evil.example:8870")).tokenShown);
}

TEST(RequestGate, SameSecretComparesWholeTexts) {
  EXPECT_TRUE(SameSecret("abc", "abc"));
  EXPECT_FALSE(SameSecret("abd", "abc"));
  EXPECT_FALSE(SameSecret("ab", "abc"));
  EXPECT_FALSE(SameSecret("abcd", "abc"));
  EXPECT_FALSE(SameSecret("", "abc"));
  EXPECT_TRUE(SameSecret("", ""));
  // The length 3 is needed, since a plain literal would end at the zero byte. The text then has
  // three bytes against two, so a comparison that stops at a zero would fail here.
  EXPECT_FALSE(SameSecret(std::string("ab\0", 3), "ab"));
}
