// The export contract as the header's table states it, and the files that follow it.
//
// include/lyrobe_table.h's LYROBE_EXPORTS(X) table is the one source: one row per export with
// its result kind, export name, C name, ordinal, 32-bit argument bytes and parameter list, read
// by expansion (tools/exportgen/export_rows.h). From it the module definitions are generated
// (tools/exportgen), and the Pascal unit's declarations, the reference table and the export
// index of docs/reference.md, texts in other languages, are checked against it (CheckPascal,
// CheckReadmeTable, CheckExportIndex). The header's own comment blocks are checked in
// header_blocks.h.
// Every check returns "" when the file follows the table, otherwise the first difference.
#pragma once

#include <stddef.h>
#include <string.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export_rows.h"

namespace contract {

using Row = exportgen::ExportRow;

inline std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

inline std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) parts.push_back(Trim(part));
  return parts;
}

inline bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The table's own rules: ordinals 1..N in order, N == LYROBE_EXPORT_COUNT, 4 argument bytes
// per parameter, unique names, the C name the export name or "Lyrobe" + it. Returns "" or the
// first fault.
inline std::string CheckTableRules(const std::vector<Row>& rows) {
  std::set<std::string> names;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const std::string where = "LYROBE_EXPORTS row " + std::to_string(i + 1) + " (" + row.name + "): ";
    if (row.ordinal != static_cast<int>(i) + 1)
      return where + "ordinal " + std::to_string(row.ordinal) + ", the row's place " + std::to_string(i + 1);
    if (row.bytes != 4 * static_cast<int>(row.params.size()))
      return where + std::to_string(row.bytes) + " argument bytes for " +
             std::to_string(row.params.size()) + " parameters (4 each)";
    if (row.cname != row.name && row.cname != "Lyrobe" + row.name)
      return where + "C name " + row.cname + " is neither " + row.name + " nor Lyrobe" + row.name;
    if (!names.insert(row.name).second) return where + "listed twice";
  }
  if (rows.size() != LYROBE_EXPORT_COUNT)
    return "LYROBE_EXPORTS has " + std::to_string(rows.size()) + " rows, LYROBE_EXPORT_COUNT says " +
           std::to_string(LYROBE_EXPORT_COUNT);
  return "";
}

// "" when `actual` is `expected`, else the first differing line of `file`.
inline std::string FirstDifference(const std::string& file, const std::string& actual,
                                   const std::string& expected) {
  const std::vector<std::string> a = Lines(actual), e = Lines(expected);
  for (size_t i = 0; i < a.size() || i < e.size(); ++i) {
    const std::string has = i < a.size() ? "'" + a[i] + "'" : "the end of the file";
    const std::string wants = i < e.size() ? "'" + e[i] + "'" : "the end of the file";
    if (has != wants)
      return file + " line " + std::to_string(i + 1) + " is " + has + ", the table gives " + wants;
  }
  if (actual != expected) return file + " differs from the table in its line ends";
  return "";
}

// ---- The Pascal unit -----------------------------------------------------------------------

constexpr char kPascalBegin[] = "{ ---- begin of the exports (checked against LYROBE_EXPORTS in lyrobe_table.h) ---- }";
constexpr char kPascalEnd[] = "{ ---- end of the exports ---- }";

// The Pascal result type of a result kind ("" for a procedure).
inline std::string PascalResult(const std::string& kind) {
  static const std::map<std::string, std::string> m = {
      {"int32_t", "LongInt"}, {"LyrobeFlag", "Boolean"}, {"LyrobeByte", "Byte"},
      {"LyrobeWindow", "NativeUInt"}, {"void", ""}};  // NativeUInt: pointer-sized, LongWord in 32 bits
  const auto it = m.find(kind);
  return it == m.end() ? "?" : it->second;
}

// Whether a Pascal parameter (its mode and type) passes the C parameter's 32-bit slot.
inline bool PascalParamFits(const std::string& c, const std::string& mode, const std::string& type) {
  if (c == "uint32_t")  // a byte, flag, character or number slot
    return mode.empty() && (type == "Byte" || type == "Boolean" || type == "AnsiChar" || type == "LongWord");
  if (c == "int32_t") return mode.empty() && type == "LongInt";
  if (c == "char*" || c == "const char*") return mode.empty() && type == "PAnsiChar";
  if (c == "LyrobeCountedString") return mode == "const" && type == "AnsiString";
  if (c == "int32_t*") return mode == "var" && type == "LongInt";
  return false;
}

// The parameters of a Pascal declaration, groups "[const|var|out] A, B: Type" separated by
// ';': one (mode, type) per parameter. Returns "" or the fault.
inline std::string PascalParams(const std::string& params, std::vector<std::pair<std::string, std::string>>* pas) {
  if (Trim(params).empty()) return "";
  for (const std::string& group : Split(params, ';')) {
    const size_t colon = group.find(':');
    if (colon == std::string::npos) return "parameter without a type: " + group;
    std::string names = Trim(group.substr(0, colon));
    const std::string type = Trim(group.substr(colon + 1));
    std::string mode;
    for (const char* m : {"const ", "var ", "out "}) {
      if (names.rfind(m, 0) == 0) {
        mode = Trim(m);
        names = Trim(names.substr(strlen(m)));
      }
    }
    for (size_t n = 0; n < Split(names, ',').size(); ++n) pas->emplace_back(mode, type);
  }
  return "";
}

// Checks the declarations between kPascalBegin and kPascalEnd: exactly one per export, named as
// the export, external under the export name, a procedure exactly when the result is void, the
// Pascal result and parameter types of the C ones. Text outside the block is the unit's own.
inline std::string CheckPascal(const std::string& unit, const std::vector<Row>& rows) {
  const size_t b = unit.find(kPascalBegin), e = unit.find(kPascalEnd);
  if (b == std::string::npos || e == std::string::npos || e < b)
    return std::string("lyrobe.pas: no block from '") + kPascalBegin + "' to '" + kPascalEnd + "'";
  std::string block = unit.substr(b + sizeof kPascalBegin - 1, e - b - (sizeof kPascalBegin - 1));
  block = std::regex_replace(block, std::regex(R"(\{[^}]*\})"), " ");  // comments
  const std::regex decl(
      R"((function|procedure)\s+(\w+)\s*(?:\(([^)]*)\))?\s*(?::\s*(\w+))?\s*;\s*stdcall\s*;\s*external\s+LyrobeDLLName\s+name\s+'(\w+)'\s*;)");
  std::map<std::string, const Row*> byName;
  for (const Row& row : rows) byName[row.name] = &row;
  std::set<std::string> seen;
  std::string rest;
  auto begin = std::sregex_iterator(block.begin(), block.end(), decl);
  size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    rest += block.substr(last, static_cast<size_t>(m.position()) - last);
    last = static_cast<size_t>(m.position() + m.length());
    const std::string kind = m[1], pasName = m[2], params = m[3], result = m[4], exportName = m[5];
    const std::string where = "lyrobe.pas: " + pasName + ": ";
    const auto found = byName.find(exportName);
    if (found == byName.end()) return where + "the table has no export '" + exportName + "'";
    const Row& row = *found->second;
    if (pasName != row.name) return where + "declared under another name than its export " + row.name;
    if (!seen.insert(row.name).second) return where + "declared twice";
    const std::string want = PascalResult(row.result);
    if ((kind == "procedure") != want.empty())
      return where + (want.empty() ? "must be a procedure (no result)"
                                   : "must be a function returning " + want);
    if (!want.empty() && result != want)
      return where + "returns " + result + ", the table gives " + row.result + " (" + want + ")";
    std::vector<std::pair<std::string, std::string>> pas;  // mode, type per parameter
    const std::string bad = PascalParams(params, &pas);
    if (!bad.empty()) return where + bad;
    if (pas.size() != row.params.size())
      return where + std::to_string(pas.size()) + " parameters, the table gives " +
             std::to_string(row.params.size());
    for (size_t p = 0; p < pas.size(); ++p)
      if (!PascalParamFits(row.params[p], pas[p].first, pas[p].second))
        return where + "parameter " + std::to_string(p + 1) + " is " +
               Trim(pas[p].first + " " + pas[p].second) + ", which does not pass the table's " +
               row.params[p];
  }
  rest += block.substr(last);
  if (!Trim(rest).empty()) return "lyrobe.pas: not a declaration in the exports block: " + Trim(rest).substr(0, 80);
  for (const Row& row : rows)
    if (!seen.count(row.name)) return "lyrobe.pas: " + row.name + " is not declared";
  return "";
}

// ---- The reference (docs/reference.md) ------------------------------------------------------

// The markdown file the reference table and the export index stand in.
constexpr char kReferenceFile[] = "docs/reference.md";

// The first word of the reference table's result cell for each result kind.
inline std::string ReadmeResultWord(const std::string& kind) {
  static const std::map<std::string, std::string> m = {
      {"int32_t", "int32"}, {"LyrobeFlag", "flag"}, {"LyrobeByte", "byte"},
      {"LyrobeWindow", "HWND"}, {"void", "none"}};
  const auto it = m.find(kind);
  return it == m.end() ? "?" : it->second;
}

inline std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells = Split(line, '|');
  if (!cells.empty() && cells.front().empty()) cells.erase(cells.begin());
  return cells;
}

// The reference table under "## All N exports": one row per export in ordinal order, with its
// ordinal, `name` and argument bytes, "—" for the arguments exactly when it has none, and a
// result cell that starts with the result kind's word.
inline std::string CheckReadmeTable(const std::string& readme, const std::vector<Row>& rows) {
  const std::string heading = "## All " + std::to_string(rows.size()) + " exports";
  const std::vector<std::string> lines = Lines(readme);
  size_t i = 0;
  while (i < lines.size() && lines[i] != heading) ++i;
  if (i == lines.size()) return std::string(kReferenceFile) + ": no heading '" + heading + "'";
  while (i < lines.size() && lines[i].rfind("| ordinal |", 0) != 0) ++i;
  if (i + 1 >= lines.size()) return std::string(kReferenceFile) + ": no reference table under '" + heading + "'";
  i += 2;  // the header and the alignment row
  for (const Row& row : rows) {
    const std::string where = std::string(kReferenceFile) + " line " + std::to_string(i + 1) + ": ";
    if (i >= lines.size() || lines[i].rfind("|", 0) != 0)
      return where + "the table ends before " + row.name;
    const std::vector<std::string> c = Cells(lines[i]);
    if (c.size() < 6) return where + "fewer than 6 cells";
    if (c[0] != std::to_string(row.ordinal))
      return where + "ordinal " + c[0] + ", the table gives " + std::to_string(row.ordinal);
    if (c[1] != "`" + row.name + "`") return where + c[1] + ", the table gives `" + row.name + "`";
    if (c[2] != std::to_string(row.bytes))
      return where + row.name + " argument bytes " + c[2] + ", the table gives " + std::to_string(row.bytes);
    if ((c[3] == "—") != row.params.empty())
      return where + row.name + " arguments '" + c[3] + "', the table gives " +
             std::to_string(row.params.size()) + " parameters";
    const std::string word = ReadmeResultWord(row.result);
    if (c[4].compare(0, word.size(), word) != 0)
      return where + row.name + " result '" + c[4] + "' must start with '" + word + "' (" + row.result + ")";
    ++i;
  }
  if (i < lines.size() && lines[i].rfind("|", 0) == 0) return std::string(kReferenceFile) + " line " + std::to_string(i + 1) + ": a row after the last export";
  return "";
}

// The export index under "## Export index": rows "| `src/...` | `A`, `B` |". Every export is
// listed exactly once, and the file it is listed under defines it (`LYROBE_CALL <C name>(`).
// `source_dir` is the repository's root.
inline std::string CheckExportIndex(const std::string& readme, const std::vector<Row>& rows,
                                    const std::string& source_dir) {
  const std::vector<std::string> lines = Lines(readme);
  size_t i = 0;
  while (i < lines.size() && lines[i] != "## Export index") ++i;
  if (i == lines.size()) return std::string(kReferenceFile) + ": no heading '## Export index'";
  std::map<std::string, const Row*> byName;
  for (const Row& row : rows) byName[row.name] = &row;
  std::set<std::string> seen;
  const std::regex fileCell(R"(`(src/[\w/]+\.cpp)`)"), nameCell(R"(`(\w+)`)");
  for (++i; i < lines.size() && lines[i].rfind("## ", 0) != 0; ++i) {
    const std::vector<std::string> c = Cells(lines[i]);
    std::smatch f;
    if (c.size() < 2 || !std::regex_match(c[0], f, fileCell)) continue;
    const std::string where = std::string(kReferenceFile) + " line " + std::to_string(i + 1) + ": ";
    std::string source;
    if (!ReadFile(source_dir + "/" + f[1].str(), &source)) return where + f[1].str() + " does not exist";
    for (auto it = std::sregex_iterator(c[1].begin(), c[1].end(), nameCell);
         it != std::sregex_iterator(); ++it) {
      const std::string name = (*it)[1];
      const auto found = byName.find(name);
      if (found == byName.end()) return where + "no export '" + name + "'";
      if (!seen.insert(name).second) return where + name + " is listed twice";
      if (!std::regex_search(source, std::regex("LYROBE_CALL " + found->second->cname + R"(\()")))
        return where + f[1].str() + " does not define " + name;
    }
  }
  for (const Row& row : rows)
    if (!seen.count(row.name)) return std::string(kReferenceFile) + ": the export index does not list " + row.name;
  return "";
}

}  // namespace contract
