// Fuzzes the request gate of lyrobe serve: a request head made of the input's texts (method,
// target, Host and its count, Authorization, Cookie, Content-Type, Origin, Transfer-Encoding,
// the header counts and the body's length) against a server with or without a token. Every
// head gets one verdict: a refusal with a documented status, name and message; a redirect
// only with the token, to a path of this server; a route only past the Host and the token.
#include "fuzz_check.h"
#include "request_gate.h"

using namespace lyrobe_serve;

namespace {

bool Assets(const std::string& name) { return name == "index.html" || name == "overlay.html" || name == "page.js"; }

const char kToken[] = "0123456789abcdef0123456789abcdef";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t mode = in.Byte();
  GateConfig config;
  config.hosts = HostsFor("127.0.0.1", true, 8870);
  config.token = (mode & 1) ? kToken : "";
  config.hasAsset = Assets;
  RequestHead r;
  const char* const methods[] = {"GET", "HEAD", "POST", "PUT", "OPTIONS"};
  r.method = (mode & 2) ? in.Text() : methods[in.Byte() % 5];
  r.target = in.Text();
  r.hostCount = in.Byte() % 3;
  r.host = (mode & 4) ? in.Text() : "127.0.0.1:8870";
  r.authorization = in.Text();
  r.cookie = in.Text();
  r.contentType = in.Text();
  r.contentTypeCount = in.Byte() % 3;
  r.origin = in.Text();
  r.originCount = in.Byte() % 3;
  r.hasOrigin = r.originCount > 0;
  r.transferEncoding = in.Text();
  r.hasLength = (mode & 8) != 0;
  r.contentLength = in.U32() * static_cast<uint64_t>(in.Byte());

  const Verdict v = Judge(config, r);
  if (v.route == Route::Refused) {
    const int statuses[] = {400, 401, 403, 404, 405, 413, 415, 421};
    bool known = false;
    for (int s : statuses) known = known || s == v.status;
    FUZZ_CHECK(known);
    FUZZ_CHECK(!v.errorName.empty() && !v.message.empty());
    if (v.status == 401) FUZZ_CHECK(!config.token.empty() && !v.tokenShown);
    if (v.status == 421 || (v.status == 400 && r.hostCount != 1)) FUZZ_CHECK(!v.tokenShown);
    return 0;
  }
  // Past the Host and the token.
  FUZZ_CHECK(r.hostCount == 1 && v.tokenShown);
  FUZZ_CHECK(r.originCount <= 1 && r.contentTypeCount <= 1);
  if (v.route == Route::Redirect) {
    FUZZ_CHECK(!config.token.empty());
    FUZZ_CHECK(v.location.size() >= 1 && v.location[0] == '/');
    FUZZ_CHECK(v.location.size() < 2 || (v.location[1] != '/' && v.location[1] != '\\'));
    FUZZ_CHECK(v.location.find(kToken) == std::string::npos);
  }
  if (v.route == Route::Asset) FUZZ_CHECK(Assets(v.asset));
  if (v.route == Route::Action) FUZZ_CHECK(r.method == "POST");
  if (v.route != Route::Redirect && r.hasLength) FUZZ_CHECK(r.contentLength <= kMaxBodyBytes);
  return 0;
}
