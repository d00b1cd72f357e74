// The list of lyrobe.exe's commands: every act, then batch, what the program registers, help.
#include "commands.h"

#include "batch.h"

namespace lyrobe_cli {

using namespace lyrobe_acts;

namespace {

std::vector<Act>& List() {
  static std::vector<Act> list = [] {
    std::vector<Act> all = Acts();
    all.push_back(BatchCommand());
    all.push_back({.name = "help",
                   .synopsis = "help [COMMAND]",
                   .summary = "this overview, or one command's help",
                   .need = Need::Nothing,
                   .needWithArgs = Need::Nothing,
                   .maxArgs = 1,
                   .isHelp = true});
    return all;
  }();
  return list;
}

}  // namespace

const std::vector<Act>& Commands() { return List(); }

const Act* FindCommand(const std::string& name) {
  for (const auto& c : Commands())
    if (name == c.name) return &c;
  return nullptr;
}

void RegisterCommand(const Act& command) {
  std::vector<Act>& list = List();
  list.insert(list.end() - 1, command);
}

}  // namespace lyrobe_cli
