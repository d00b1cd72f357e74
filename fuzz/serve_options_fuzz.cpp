// Fuzzes lyrobe serve's options: --port, --listen, --token and --allow-share values from the
// input, and the time-out. Options that are taken fit their rules (a token of its form, a
// non-loopback address with a token, each share in its one form, which reads back as itself);
// a refusal is the same every time. The add rule judges any name the same way
// twice, and never lets a network name through without a share.
#include "add_rule.h"
#include "fuzz_check.h"
#include "serve_options.h"

using namespace lyrobe_serve;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t mode = in.Byte();
  std::map<std::string, std::string> options;
  if (mode & 1) options["--port"] = in.Text();
  if (mode & 2) options["--listen"] = in.Text();
  const std::string token = (mode & 4) ? in.Text() : "";
  if (mode & 4) options["--token"] = token;
  std::vector<std::string> shares;
  for (int i = 0; i < ((mode >> 3) & 3); ++i) shares.push_back(in.Text());
  if (!shares.empty()) options["--allow-share"] = shares.back();
  const uint32_t timeout = (mode & 0x20) ? 0 : in.U32();

  ServeOptions o;
  const std::string problem = ParseServeOptions(options, shares, timeout, &o);
  ServeOptions twice;
  FUZZ_CHECK(ParseServeOptions(options, shares, timeout, &twice) == problem);
  if (problem.empty()) {
    FUZZ_CHECK(o.timeoutMs == timeout && timeout != 0);
    FUZZ_CHECK(o.tokenGiven == ((mode & 4) != 0));
    if (o.tokenGiven) FUZZ_CHECK(IsTokenText(o.token) && o.token == token);
    FUZZ_CHECK(o.needsToken == (!o.tokenGiven && !o.listen.IsLoopback()));
    FUZZ_CHECK(o.shares.size() == shares.size());
    for (const auto& s : o.shares) {
      std::string again;
      FUZZ_CHECK(ParseSharePrefix(s, &again) && again == s);
    }
  }

  const std::string name = in.RestText();
  for (AddStage stage : {AddStage::Given, AddStage::Full}) {
    const std::string why = AddNameProblem(name, o.shares, stage);
    FUZZ_CHECK(why == AddNameProblem(name, o.shares, stage));
    const bool network = name.size() >= 2 && (name[0] == '\\' || name[0] == '/') &&
                         (name[1] == '\\' || name[1] == '/');
    if (network && o.shares.empty()) FUZZ_CHECK(!why.empty());
    if (stage == AddStage::Full && why.empty()) {
      const bool drive = name.size() >= 3 && name[1] == ':' && (name[2] == '\\' || name[2] == '/');
      FUZZ_CHECK(drive || network || name.find("://") != std::string::npos);
    }
  }
  return 0;
}
