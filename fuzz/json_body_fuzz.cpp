// Fuzzes the JSON bodies of lyrobe serve's actions: one byte picks the action, the rest is the
// body. Every body gets an answer, never a crash, the same every time; a body that is taken gives values within
// each action's range, and the object it was read from has no duplicate member and reads the
// same again.
#include "api_actions.h"
#include "fuzz_check.h"
#include "json_body.h"

#include <set>

using namespace lyrobe_serve;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const Call calls[] = {Call::Play, Call::Pause, Call::Stop, Call::Next, Call::Previous, Call::Seek,
                        Call::Add, Call::Volume, Call::Position, Call::EqSet};
  const Call call = calls[in.Byte() % (sizeof calls / sizeof calls[0])];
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
  const std::string problem = ReadActionBody(call, body, &action);
  Action twice;
  FUZZ_CHECK(ReadActionBody(call, body, &twice) == problem);  // the same answer every time
  if (!problem.empty()) return 0;
  FUZZ_CHECK(body.find_first_not_of(" \t\r\n") == std::string::npos || object);
  FUZZ_CHECK(action.call == call);
  switch (call) {
    case Call::Volume: FUZZ_CHECK(action.number >= 0 && action.number <= 255); break;
    case Call::Position: FUZZ_CHECK(action.number >= 1); break;
    case Call::Seek: FUZZ_CHECK(action.relative || action.number >= 0); break;
    case Call::EqSet:
      FUZZ_CHECK(action.band >= 0 || action.hasOn);
      if (action.band >= 0)
        FUZZ_CHECK(action.band <= kEqMaxBand && action.number >= 0 && action.number <= 255);
      break;
    default: break;
  }
  return 0;
}
