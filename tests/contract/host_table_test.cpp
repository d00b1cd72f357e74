// The host library's table (LYROBE_HOST_FUNCTIONS in include/lyrobe_host_table.h) is the one
// list of its functions: the header declares exactly its rows, in its order (each declaration
// is also compiled against its row: tests/header/host_table_check.c); the module definitions
// and the npm package's koffi prototypes are generated from it and current; lyrobe.hpp and the
// npm package's declarations follow it, or name what they leave out and why (host_faces.h).
// lyrobe.exe's table of the functions is expanded from it (tools/binding/host_api.h), and
// the Pascal unit is checked against it in host_contract_test.cpp.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host_contract.h"
#include "host_definitions.h"
#include "host_faces.h"
#include "koffi_declarations.h"

namespace {

const std::string kRoot = LYROBE_SOURCE_DIR;

std::string Read(const std::string& relative) {
  std::string text;
  EXPECT_TRUE(contract::ReadFile(kRoot + "/" + relative, &text)) << relative;
  return text;
}

// The first difference between two lists of functions, "" when they are the same.
std::string Differ(const std::vector<contract::HostFunction>& has,
                   const std::vector<contract::HostFunction>& table) {
  const auto show = [](const contract::HostFunction& f) {
    std::string s = f.result + " " + f.name + "(";
    for (size_t i = 0; i < f.params.size(); ++i) s += (i ? ", " : "") + f.params[i];
    return s + ")";
  };
  for (size_t i = 0; i < has.size() || i < table.size(); ++i) {
    const std::string h = i < has.size() ? show(has[i]) : "nothing";
    const std::string t = i < table.size() ? show(table[i]) : "nothing";
    if (h != t) return "declaration " + std::to_string(i + 1) + " is " + h + ", the table's row is " + t;
  }
  return "";
}

std::vector<std::string> NodeSources() {
  std::vector<std::string> sources;
  for (const char* file : {"index.js", "player.js", "host.js", "raw.js", "ansi.js", "errors.js", "exit.js", "native.js"})
    sources.push_back(Read(std::string("bindings/node/lib/") + file));
  return sources;
}

TEST(HostTable, TheHeaderDeclaresEveryRowAndNoOther) {
  const std::vector<exportgen::HostRow>& rows = exportgen::HostRows();
  ASSERT_EQ(rows.size(), static_cast<size_t>(LYROBE_HOST_FUNCTION_COUNT));
  EXPECT_EQ(rows.front().name, "message");
  EXPECT_EQ(rows.front().result, "const char*");
  EXPECT_EQ(rows[3].params, (std::vector<std::string>{"uint32_t", "LyrobeHost**"}));
  EXPECT_EQ(Differ(contract::HeaderFunctions(Read("include/lyrobe_host.h")), contract::TableFunctions()), "");
  // A declaration too many, one missing, one in another place: each named.
  std::vector<contract::HostFunction> header = contract::TableFunctions();
  header.push_back({"int32_t", "lyrobe_host_new_thing", {"LyrobeHost*"}});
  EXPECT_NE(Differ(header, contract::TableFunctions()).find("is int32_t lyrobe_host_new_thing(LyrobeHost*), the table's row is nothing"),
            std::string::npos);
  header = contract::TableFunctions();
  header.erase(header.begin() + 35);
  EXPECT_NE(Differ(header, contract::TableFunctions()).find("declaration 36 is"), std::string::npos);
}

TEST(HostTable, TheDefsAreGeneratedFromTheTable) {
  for (const exportgen::HostDefFile& form : exportgen::HostDefFiles()) {
    const std::string path = std::string("src/host/defs/") + form.file;
    EXPECT_EQ(contract::FirstDifference(path, Read(path), exportgen::RenderHostDef(form)), "")
        << "run build/native/tools/exportgen/lyrobe_exportgen to write it again";
  }
  // x86: the stdcall bytes, 4 a parameter; x64: plain; ordinals in the table's order.
  const std::string x86 = exportgen::RenderHostDef(exportgen::HostDefFiles()[0]);
  const std::string x64 = exportgen::RenderHostDef(exportgen::HostDefFiles()[1]);
  EXPECT_NE(x86.find("LIBRARY lyrobeHost.dll\nEXPORTS\n  lyrobe_host_message@4 @1\n"), std::string::npos);
  EXPECT_NE(x86.find("  lyrobe_host_next_change@20 @21\n"), std::string::npos);
  EXPECT_NE(x86.find("  lyrobe_host_start@0 @54\n"), std::string::npos);
  EXPECT_NE(x64.find("  lyrobe_host_set_volume @36\n"), std::string::npos);
}

// Every type of the table has a koffi type; the package's file holds every function (the
// file's being current is ExportContract.TheKoffiDeclarationsAreGeneratedFromTheTable).
TEST(HostTable, TheKoffiPrototypesHoldEveryRow) {
  for (const exportgen::HostRow& row : exportgen::HostRows()) {
    EXPECT_NE(exportgen::KoffiHostType(row.result, true), "") << row.name;
    for (const std::string& p : row.params) EXPECT_NE(exportgen::KoffiHostType(p, false), "") << row.name;
  }
  const std::string text = exportgen::RenderKoffiDeclarations();
  EXPECT_NE(text.find("      message: 'const char *__stdcall lyrobe_host_message(int32_t)',\n"), std::string::npos);
  EXPECT_NE(text.find("      open: 'int32_t __stdcall lyrobe_host_open(uint32_t, uint8_t *)',\n"), std::string::npos);
  EXPECT_NE(text.find("      differs: 'int32_t __stdcall lyrobe_host_differs(const uint8_t *, const uint8_t *)',\n"),
            std::string::npos);
  EXPECT_NE(text.find("      start: 'int32_t __stdcall lyrobe_host_start(void)',\n"), std::string::npos);
  size_t count = 0;
  for (size_t at = text.find("__stdcall lyrobe_host_"); at != std::string::npos; at = text.find("__stdcall lyrobe_host_", at + 1))
    ++count;
  EXPECT_EQ(count, exportgen::HostRows().size());
}

TEST(HostTable, LyrobeHppCallsEveryFunction) {
  EXPECT_EQ(contract::CheckHpp(Read("include/lyrobe.hpp"), exportgen::HostRows(), contract::HppAbsent()), "");
}

TEST(HostTable, TheNpmPackageDeclaresWhatItCalls) {
  EXPECT_EQ(contract::CheckNode(Read("bindings/node/lib/index.d.ts"), contract::NodeCalls(NodeSources()),
                                exportgen::HostRows(), contract::NodeFaces()),
            "");
}

// The face checks find a difference where there is one.
TEST(HostTable, FaceChecksNameTheFirstDifference) {
  const std::vector<exportgen::HostRow>& rows = exportgen::HostRows();
  const std::string hpp = Read("include/lyrobe.hpp");
  std::vector<exportgen::HostRow> more = rows;
  more.push_back({"int32_t", "new_thing", {"LyrobeHost*"}});
  const struct { std::string hpp; std::vector<exportgen::HostRow> rows; std::map<std::string, std::string> absent;
                 const char* fault; } kHpp[] = {
      {hpp, more, {}, "lyrobe.hpp: calls no lyrobe_host_new_thing"},
      {hpp + "\ninline int f() { return lyrobe_host_old_thing(0); }\n", rows, {}, "calls lyrobe_host_old_thing, which the table lacks"},
      {hpp + "\n/* lyrobe_host_old_thing(0) in a comment */\n", more, {{"new_thing", "why"}}, ""},
      {hpp, rows, {{"clear", "why"}}, "calls lyrobe_host_clear, which the absent list names"},
      {hpp, rows, {{"old_thing", "why"}}, "the absent list names lyrobe_host_old_thing, which the table lacks"},
  };
  for (const auto& c : kHpp) {
    const std::string f = contract::CheckHpp(c.hpp, c.rows, c.absent);
    if (*c.fault) EXPECT_NE(f.find(c.fault), std::string::npos) << c.fault << " -> " << f;
    else EXPECT_EQ(f, "");
  }

  const std::string dts = Read("bindings/node/lib/index.d.ts");
  const std::set<std::string> calls = contract::NodeCalls(NodeSources());
  EXPECT_TRUE(calls.count("set_volume") && calls.count("open") && calls.count("check_name")) << calls.size();
  std::map<std::string, std::string> faces = contract::NodeFaces();
  std::map<std::string, std::string> noLine = faces, stale = faces, lies = faces, wrongName = faces, absentCalled = faces;
  noLine.erase("set_panning");
  stale["old_thing"] = "absent: why";
  lies["get_eq"] = "getEq";
  wrongName["set_volume"] = "setLoudness";
  absentCalled["set_volume"] = "absent: why";
  std::set<std::string> oneTooMany = calls;
  oneTooMany.insert("old_thing");
  const struct { const std::set<std::string>* calls; const std::map<std::string, std::string>* faces; const char* fault; } kNode[] = {
      {&calls, &noLine, "no line for lyrobe_host_set_panning"},
      {&calls, &stale, "names lyrobe_host_old_thing, which the table lacks"},
      {&calls, &lies, "calls no lyrobe_host_get_eq, which its list gives as getEq"},
      {&calls, &wrongName, "index.d.ts declares no setLoudness (lyrobe_host_set_volume)"},
      {&calls, &absentCalled, "calls lyrobe_host_set_volume, which its list names as absent"},
      {&oneTooMany, &faces, "calls lyrobe_host_old_thing, which the table lacks"},
  };
  for (const auto& c : kNode) {
    const std::string f = contract::CheckNode(dts, *c.calls, rows, *c.faces);
    EXPECT_NE(f.find(c.fault), std::string::npos) << c.fault << " -> " << f;
  }
  // A declaration only in a comment is none.
  std::string commented = dts;
  const size_t at = commented.find("  setVolume(volume: number): Promise<void>;");
  ASSERT_NE(at, std::string::npos);
  commented.replace(at, 2, "//");
  EXPECT_NE(contract::CheckNode(commented, calls, rows, faces).find("declares no setVolume"), std::string::npos);
}

}  // namespace
