#include "api_actions.h"

#include <vector>

#include "json_body.h"

namespace lyrobe_serve {

namespace {

struct Named {
  const char* name;
  Call call;
};

const Named kActions[] = {
    {"play", Call::Play},     {"pause", Call::Pause},       {"stop", Call::Stop},
    {"next", Call::Next},     {"previous", Call::Previous}, {"seek", Call::Seek},
    {"add", Call::Add},       {"volume", Call::Volume},     {"position", Call::Position},
    {"eq", Call::EqSet},
};
const Named kReadings[] = {{"status", Call::Status}, {"eq", Call::EqRead}};

template <size_t N>
bool Find(const Named (&table)[N], const std::string& name, Call* call) {
  for (const auto& n : table)
    if (name == n.name) {
      *call = n.call;
      return true;
    }
  return false;
}

const char* KindName(JsonMember::Kind k) {
  switch (k) {
    case JsonMember::Null: return "null";
    case JsonMember::Bool: return "a boolean";
    case JsonMember::Number: return "a number";
    case JsonMember::String: return "a string";
    case JsonMember::Array: return "an array";
    default: return "an object";
  }
}

// One member the action takes: its name, and where and how it lands.
struct Slot {
  const char* key = "";
  JsonMember::Kind kind = JsonMember::Null;
  int32_t min = 0, max = 0;  // numbers
  const JsonMember* found = nullptr;
};

std::string Whole(const Slot& s, int32_t* value) {
  if (!JsonInt32(*s.found, value) || *value < s.min || *value > s.max)
    return std::string("\"") + s.key + "\" takes a whole number from " + std::to_string(s.min) +
           " to " + std::to_string(s.max) + ", not " + s.found->text;
  return "";
}

// The members each action takes.
std::vector<Slot> SlotsOf(Call call) {
  std::vector<Slot> s;
  auto add = [&s](const char* key, JsonMember::Kind kind, int32_t min, int32_t max) {
    Slot slot;
    slot.key = key;
    slot.kind = kind;
    slot.min = min;
    slot.max = max;
    s.push_back(slot);
  };
  switch (call) {
    case Call::Seek:
      add("ms", JsonMember::Number, 0, INT32_MAX);
      add("relative", JsonMember::Number, INT32_MIN, INT32_MAX);
      break;
    case Call::Add: add("name", JsonMember::String, 0, 0); break;
    case Call::Volume: add("volume", JsonMember::Number, 0, 255); break;
    case Call::Position: add("position", JsonMember::Number, 1, INT32_MAX); break;
    case Call::EqSet:
      add("band", JsonMember::Number, 0, kEqMaxBand);
      add("value", JsonMember::Number, 0, 255);
      add("on", JsonMember::Bool, 0, 0);
      break;
    default: break;  // the buttons take nothing
  }
  return s;
}

}  // namespace

bool FindAction(const std::string& name, Call* call) { return Find(kActions, name, call); }
bool FindReading(const std::string& name, Call* call) { return Find(kReadings, name, call); }

std::string ReadActionBody(Call call, const std::string& body, Action* out) {
  std::vector<JsonMember> members;
  bool blank = true;
  for (char c : body) blank = blank && (c == ' ' || c == '\t' || c == '\r' || c == '\n');
  if (!blank) {
    std::string error;
    if (!ParseJsonObject(body, &members, &error)) return "the body is not a JSON object: " + error;
  }
  std::vector<Slot> slots = SlotsOf(call);
  for (const auto& m : members) {
    Slot* slot = nullptr;
    for (auto& s : slots)
      if (m.key == s.key) slot = &s;
    if (!slot) {
      std::string known;
      for (const auto& s : slots) known += std::string(known.empty() ? "" : ", ") + "\"" + s.key + "\"";
      return "unknown member \"" + m.key + "\"" +
             (known.empty() ? std::string(" (this action takes none)") : " (it takes " + known + ")");
    }
    if (m.kind != slot->kind)
      return std::string("\"") + slot->key + "\" is " + KindName(slot->kind) + ", not " +
             KindName(m.kind);
    slot->found = &m;
  }
  Action a;
  a.call = call;
  auto find = [&](const char* key) -> Slot& {
    for (auto& s : slots)
      if (std::string(key) == s.key) return s;
    return slots.front();  // not reached: every key asked for is in the table
  };
  std::string e;
  switch (call) {
    case Call::Seek: {
      Slot& ms = find("ms");
      Slot& rel = find("relative");
      if (!ms.found == !rel.found) return "seek takes one of \"ms\" (a time) or \"relative\" (a jump)";
      a.relative = rel.found != nullptr;
      e = Whole(a.relative ? rel : ms, &a.number);
      break;
    }
    case Call::Add: {
      Slot& n = find("name");
      if (!n.found) return "add takes \"name\": a file name or URL";
      if (n.found->text.empty()) return "\"name\" is empty";
      if (n.found->text.find('\0') != std::string::npos) return "\"name\" holds a NUL character";
      a.name = n.found->text;
      break;
    }
    case Call::Volume:
    case Call::Position: {
      Slot& s = slots.front();
      if (!s.found) return std::string("this action takes \"") + s.key + "\"";
      e = Whole(s, &a.number);
      break;
    }
    case Call::EqSet: {
      Slot& band = find("band");
      Slot& value = find("value");
      Slot& on = find("on");
      if (!band.found != !value.found) return "\"band\" and \"value\" go together";
      if (!band.found && !on.found) return "eq takes \"band\" with \"value\", or \"on\", or both";
      if (band.found) {
        e = Whole(band, &a.band);
        if (e.empty()) e = Whole(value, &a.number);
      }
      if (on.found) {
        a.hasOn = true;
        a.on = on.found->boolean;
      }
      break;
    }
    default: break;
  }
  if (!e.empty()) return e;
  *out = a;
  return "";
}

}  // namespace lyrobe_serve
