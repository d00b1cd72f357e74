// The faces of the host library that are written by hand, checked against its table
// (LYROBE_HOST_FUNCTIONS in include/lyrobe_host_table.h): include/lyrobe.hpp calls every
// function of the table, and the npm package (bindings/node/lib) declares in index.d.ts what
// each function it calls gives a JavaScript host. Where a face leaves a function out on
// purpose, the list below names it with the reason; any other function missing, a function
// that is not in the table, or an entry of a list that the face contradicts, is a failure.
// Every check returns "" when the face follows the table, otherwise the first difference.
#pragma once

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host_rows.h"

namespace contract {

// The text of C, C++ or JavaScript without its comments (string literals are left alone).
inline std::string WithoutComments(const std::string& text) {
  return std::regex_replace(std::regex_replace(text, std::regex(R"(/\*[\s\S]*?\*/)"), " "),
                            std::regex(R"(//[^\n]*)"), " ");
}

inline std::set<std::string> TableNames(const std::vector<exportgen::HostRow>& rows) {
  std::set<std::string> names;
  for (const exportgen::HostRow& row : rows) names.insert(row.name);
  return names;
}

// ---- lyrobe.hpp -----------------------------------------------------------------------------

// Functions lyrobe.hpp does not call, each with its reason. None today: lyrobe::Player and the
// functions beside it reach every function of the library.
inline const std::map<std::string, std::string>& HppAbsent() {
  static const std::map<std::string, std::string> absent = {};
  return absent;
}

// Every function of the table called (lyrobe_host_NAME( outside comments), or named in absent;
// nothing called that the table lacks; nothing in absent that it calls or the table lacks.
inline std::string CheckHpp(const std::string& hpp, const std::vector<exportgen::HostRow>& rows,
                            const std::map<std::string, std::string>& absent) {
  const std::string code = WithoutComments(hpp);
  const std::set<std::string> table = TableNames(rows);
  std::set<std::string> called;
  const std::regex call(R"(\blyrobe_host_(\w+)\s*\()");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it)
    called.insert((*it)[1]);
  for (const std::string& name : called)
    if (!table.count(name)) return "lyrobe.hpp: calls lyrobe_host_" + name + ", which the table lacks";
  for (const auto& a : absent) {
    if (!table.count(a.first)) return "lyrobe.hpp: the absent list names lyrobe_host_" + a.first + ", which the table lacks";
    if (called.count(a.first)) return "lyrobe.hpp: calls lyrobe_host_" + a.first + ", which the absent list names";
  }
  for (const exportgen::HostRow& row : rows)
    if (!called.count(row.name) && !absent.count(row.name))
      return "lyrobe.hpp: calls no lyrobe_host_" + row.name + " (call it, or name it as absent with the reason)";
  return "";
}

// ---- The npm package -------------------------------------------------------------------------

// What each function of the table is to the package's JavaScript hosts: the declaration of
// lib/index.d.ts that gives it (a Player member, a function, a type), or, starting with
// "absent: ", why the package leaves it out. Every function of the table has its line.
inline const std::map<std::string, std::string>& NodeFaces() {
  static const std::string inStatus = "absent: status() reads it with the rest, in one call";
  static const std::string notOffered =
      "absent: not one of the package's acts (bindings/node/README.md); raw gives the export";
  static const std::map<std::string, std::string> faces = {
      {"message", "LyrobeError"},  // the message of an error without a detail
      {"detail", "LyrobeError"},
      {"last_detail", "LyrobeError"},
      {"open", "findPlayer"},
      {"wait", "waitForPlayer"},
      {"launch", "absent: the package finds or waits for a player, it starts none (raw.StartWinampAndWait)"},
      {"free", "Player"},  // when a Player is collected (a FinalizationRegistry)
      {"window", "window"},
      {"timeout", "timeoutMs"},
      {"status", "status"},
      {"state_name", "PlayState"},
      {"window_state_name", "WindowState"},
      {"state", inStatus},
      {"song_position", inStatus},
      {"list", inStatus},
      {"version", "version"},
      {"caption", inStatus},
      {"get_eq", notOffered},
      {"window_position", inStatus},
      {"differs", "follow"},
      {"next_change",
       "absent: follow() reads the status itself (each read one call on a worker) and compares with "
       "lyrobe_host_differs, so that its signal stops it between two reads"},
      {"button", "play"},  // and pause, stop, next, previous
      {"play_later", notOffered},
      {"toggle", notOffered},
      {"force_previous", notOffered},
      {"start_play", notOffered},
      {"seek", "seek"},
      {"step", notOffered},
      {"check_name", "add"},  // every name checked before the first is sent
      {"add", "add"},
      {"add_later", "absent: add() is the sent form, the one the player lock keeps whole"},
      {"change_directory", notOffered},
      {"clear", "clear"},
      {"write_list", notOffered},
      {"set_position", "setPlaylistPosition"},
      {"set_volume", "setVolume"},
      {"step_volume", notOffered},
      {"set_panning", "setPanning"},
      {"set_eq", "setEq"},
      {"set_eq_on", "absent: setEq(11, value) sets the switch at its equaliser position"},
      {"set_eq_autoload", "absent: setEq(12, value) sets the switch at its equaliser position"},
      {"set_caption", "setCaption"},
      {"check_text", "raw"},  // raw's texts are refused as the library refuses them
      {"move", notOffered},
      {"set_window_state", notOffered},
      {"window_state", inStatus},
      {"on_top", inStatus},
      {"set_on_top", notOffered},
      {"toggle_on_top", notOffered},
      {"check_keys", notOffered},
      {"send_keys", notOffered},
      {"dialog", notOffered},
      {"close", "close"},
      {"start", notOffered},
      {"open_file", notOffered},
      {"about", notOffered},
      {"time_text", "timeText"},
      {"version_name", notOffered},
      {"modifiers", notOffered},
      {"entry_name",
       "absent: the package's status() gives the caption; the entry's two lines are lyrobe.exe's "
       "and lyrobe serve's so far"},
  };
  return faces;
}

// The host functions the package's JavaScript calls: the names it gives host.fn, callAsync,
// a Player's #call and the discovery's open, as string literals.
inline std::set<std::string> NodeCalls(const std::vector<std::string>& sources) {
  std::set<std::string> calls;
  const std::regex call(R"(\b(?:fn|callAsync|call|open)\(\s*'(\w+)')");
  for (const std::string& source : sources) {
    const std::string code = WithoutComments(source);
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it)
      calls.insert((*it)[1]);
  }
  return calls;
}

// The faces list has a line for each function of the table and no other; the package calls
// exactly the functions the list gives a declaration, and each of those declarations is in
// index.d.ts (outside comments).
inline std::string CheckNode(const std::string& dts, const std::set<std::string>& calls,
                             const std::vector<exportgen::HostRow>& rows,
                             const std::map<std::string, std::string>& faces) {
  const std::set<std::string> table = TableNames(rows);
  for (const auto& f : faces)
    if (!table.count(f.first)) return "the npm package's list names lyrobe_host_" + f.first + ", which the table lacks";
  for (const exportgen::HostRow& row : rows)
    if (!faces.count(row.name))
      return "the npm package's list has no line for lyrobe_host_" + row.name + " (its declaration, or absent: why)";
  for (const std::string& name : calls)
    if (!table.count(name)) return "the npm package calls lyrobe_host_" + name + ", which the table lacks";
  const std::string code = WithoutComments(dts);
  for (const auto& f : faces) {
    const bool absent = f.second.rfind("absent: ", 0) == 0;
    if (absent && calls.count(f.first))
      return "the npm package calls lyrobe_host_" + f.first + ", which its list names as absent";
    if (absent) continue;
    if (!calls.count(f.first))
      return "the npm package calls no lyrobe_host_" + f.first + ", which its list gives as " + f.second;
    const std::regex declared("(?:\\b(?:class|interface|type|function|const)\\s+" + f.second + "\\b)|(?:\\b" +
                              f.second + "\\s*[(:?])");
    if (!std::regex_search(code, declared))
      return "index.d.ts declares no " + f.second + " (lyrobe_host_" + f.first + ")";
  }
  return "";
}

}  // namespace contract
