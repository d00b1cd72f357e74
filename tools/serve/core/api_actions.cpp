/*
 * Turns the JSON body of a request into the values of one act. ReadActionBody matches the parsed
 * members to the row's list by key and kind, then come the required members, the row's rule and
 * the numbers. The first problem ends the reading with its text, and *out is written only when
 * none is left.
 */
#include "api_actions.h"

#include <vector>

#include "json_body.h"

namespace lyrobe_serve {

using lyrobe_acts::Act;
using lyrobe_acts::BodyMember;
using lyrobe_acts::BodyValues;

namespace {

const char* KindName(JsonMember::Kind k) {
  switch (k) {
    case JsonMember::Null: return "null";
    case JsonMember::Bool: return "a boolean";
    case JsonMember::Number: return "a number";
    case JsonMember::String: return "a string";
    case JsonMember::Array: return "an array";
    case JsonMember::Object: return "an object";
  }
  return "an object";
}

JsonMember::Kind JsonKindOf(BodyMember::Kind k) {
  switch (k) {
    case BodyMember::Number: return JsonMember::Number;
    case BodyMember::Bool: return JsonMember::Bool;
    case BodyMember::Name: return JsonMember::String;
  }
  return JsonMember::Null;
}

}  // namespace

const Act* FindAction(const std::string& name) { return lyrobe_acts::FindHttpAction(name); }
const Act* FindReading(const std::string& name) { return lyrobe_acts::FindHttpReading(name); }

std::string ReadActionBody(const Act& act, const std::string& body, Action* out) {
  std::vector<JsonMember> members;
  bool blank = true;
  // The parser refuses text without an object, so a body of blanks skips it and leaves no members;
  // required ones are still asked for below.
  for (char c : body) blank = blank && (c == ' ' || c == '\t' || c == '\r' || c == '\n');
  if (!blank) {
    std::string error;
    if (!ParseJsonObject(body, &members, &error)) return "the body is not a JSON object: " + error;
  }
  const std::vector<BodyMember>& takes = act.http.body;
  BodyValues values;
  // One value for each member the row lists, given or not, in the row's order: the same index
  // serves takes, values and found.
  for (const auto& m : takes) {
    BodyValues::Value v;
    v.key = m.key;
    values.values.push_back(v);
  }
  std::vector<const JsonMember*> found(takes.size(), nullptr);
  for (const auto& m : members) {
    size_t i = 0;
    while (i < takes.size() && m.key != takes[i].key) ++i;
    if (i == takes.size()) {
      std::string known;
      for (const auto& s : takes) known += std::string(known.empty() ? "" : ", ") + "\"" + s.key + "\"";
      return "unknown member \"" + m.key + "\"" +
             (known.empty() ? std::string(" (this action takes none)") : " (it takes " + known + ")");
    }
    const JsonMember::Kind kind = JsonKindOf(takes[i].kind);
    if (m.kind != kind)
      return std::string("\"") + takes[i].key + "\" is " + KindName(kind) + ", not " + KindName(m.kind);
    // Points into members, which must not grow or shrink from here on.
    found[i] = &m;
    BodyValues::Value& v = values.values[i];
    v.given = true;
    v.flag = m.boolean;
    if (takes[i].kind == BodyMember::Name) v.text = m.text;
  }
  for (size_t i = 0; i < takes.size(); ++i)
    if (takes[i].required && !found[i]) return std::string("this action takes \"") + takes[i].key + "\"";
  if (act.http.rule) {
    const std::string problem = act.http.rule(values);
    if (!problem.empty()) return problem;
  }
  for (size_t i = 0; i < takes.size(); ++i) {
    if (!found[i] || takes[i].kind != BodyMember::Number) continue;
    int32_t& n = values.values[i].number;
    // JsonInt32 comes first, since n holds the body's number only when it succeeds. "5.0" and
    // "1e2" fail there and get the same message as a number out of range, quoted as the body wrote
    // it.
    if (!JsonInt32(*found[i], &n) || n < takes[i].min || n > takes[i].max)
      return std::string("\"") + takes[i].key + "\" takes a whole number from " +
             std::to_string(takes[i].min) + " to " + std::to_string(takes[i].max) + ", not " +
             found[i]->text;
  }
  Action a;
  // Only the pointer is kept, so the row must outlive the Action.
  a.act = &act;
  a.values = values;
  *out = a;
  return "";
}

}  // namespace lyrobe_serve
