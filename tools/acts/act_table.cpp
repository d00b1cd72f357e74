// The table of acts: every act of lyrobe, one row each, in the order of `lyrobe --help`. A row
// holds the act's name, its arguments and their ranges, its help, its check and run on the
// command line and its action or reading over HTTP; the rows stand in the files of their runs
// (runs.h names the parts). A new act is one more row there.
#include "act.h"
#include "runs.h"

namespace lyrobe_acts {

const std::vector<Act>& Acts() {
  static const std::vector<Act> acts = [] {
    std::vector<Act> all;
    for (auto part : {ReadingActs, ControlActs, PlaylistActs, WindowActs, OfflineActs})
      for (auto& act : part()) all.push_back(act);
    return all;
  }();
  return acts;
}

const Act* FindAct(const std::string& name) {
  for (const auto& a : Acts())
    if (name == a.name) return &a;
  return nullptr;
}

const Act* FindHttpAction(const std::string& name) {
  for (const auto& a : Acts())
    if (a.http.action && name == a.http.action) return &a;
  return nullptr;
}

const Act* FindHttpReading(const std::string& name) {
  for (const auto& a : Acts())
    if (a.http.reading && name == a.http.reading) return &a;
  return nullptr;
}

const OptionSpec* Act::option(const std::string& optionName) const {
  for (const auto& o : options)
    if (optionName == o.name) return &o;
  return nullptr;
}

const BodyValues::Value* BodyValues::find(const char* key) const {
  for (const auto& v : values)
    if (std::string(key) == v.key) return &v;
  return nullptr;
}

BodyValues::Value* BodyValues::find(const char* key) {
  for (auto& v : values)
    if (std::string(key) == v.key) return &v;
  return nullptr;
}

const std::string& BodyValues::text(const char* key) const {
  static const std::string none;
  const Value* v = find(key);
  return v ? v->text : none;
}

}  // namespace lyrobe_acts
