// Fuzzes the JSON bodies of lyrobe serve's actions: one byte picks the action (every HTTP
// action of the table of acts), the rest is the body. Every body gets an answer, never a crash, the same every time; a body that is taken gives values within
// each action's range, and the object it was read from has no duplicate member and reads the
// same again.
#include "api_actions.h"
#include "fuzz_check.h"
#include "json_body.h"

#include <set>

using namespace lyrobe_serve;
using lyrobe_acts::Act;
using lyrobe_acts::BodyMember;

namespace {

const std::vector<const Act*>& HttpActions() {
  static const std::vector<const Act*> actions = [] {
    std::vector<const Act*> all;
    for (const auto& a : lyrobe_acts::Acts())
      if (a.http.action) all.push_back(&a);
    return all;
  }();
  return actions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const Act& act = *HttpActions()[in.Byte() % HttpActions().size()];
  const std::string body = in.RestText();

  std::vector<JsonMember> members;
  std::string error;
  const bool object = ParseJsonObject(body, &members, &error);
  FUZZ_CHECK(object == error.empty());
  if (object) {
    std::set<std::string> keys;
    for (const auto& m : members) FUZZ_CHECK(keys.insert(m.key).second);
    std::vector<JsonMember> again;
    FUZZ_CHECK(ParseJsonObject(body, &again, &error));
    FUZZ_CHECK(again.size() == members.size());
  }

  Action action;
  const std::string problem = ReadActionBody(act, body, &action);
  Action twice;
  FUZZ_CHECK(ReadActionBody(act, body, &twice) == problem);  // the same answer every time
  if (!problem.empty()) return 0;
  FUZZ_CHECK(body.find_first_not_of(" \t\r\n") == std::string::npos || object);
  FUZZ_CHECK(action.act == &act && !action.reading);
  // Every value taken is within its member's range, the required ones given, and the act's
  // own rule holds of them.
  FUZZ_CHECK(action.values.values.size() == act.http.body.size());
  for (size_t i = 0; i < act.http.body.size(); ++i) {
    const BodyMember& m = act.http.body[i];
    const auto& v = action.values.values[i];
    FUZZ_CHECK(v.given || !m.required);
    if (v.given && m.kind == BodyMember::Number) FUZZ_CHECK(v.number >= m.min && v.number <= m.max);
  }
  if (act.http.rule) FUZZ_CHECK(act.http.rule(action.values).empty());
  return 0;
}
