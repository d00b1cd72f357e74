// The host library's contract: its table (LYROBE_HOST_FUNCTIONS in include/lyrobe_host_table.h,
// read by expansion: TableFunctions), the declarations of its C header as they are written
// (include/lyrobe_host.h, read from `LYROBE_HOST_API <result> LYROBE_HOST_CALL
// <name>(<parameters>);`: HeaderFunctions), and the Pascal unit's declarations of it
// (include/lyrobe.pas, the block between kPascalHostBegin and kPascalHostEnd, checked against
// the table, and the TLyrobeHostStatus record, checked against the header's struct).
// Every check returns "" when the unit follows them, otherwise the first difference.
#pragma once

#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export_contract.h"
#include "host_rows.h"

namespace contract {

struct HostFunction {
  std::string result;               // "int32_t", "const char*", "void", ...
  std::string name;                 // lyrobe_host_open
  std::vector<std::string> params;  // the types, spaced as "const char*", "LyrobeHost**"
};

// The C type of a declaration's parameter or result, spaces around '*' removed.
inline std::string CType(std::string t) {
  t = Trim(std::regex_replace(t, std::regex(R"(\s+)"), " "));
  return std::regex_replace(t, std::regex(R"(\s*\*)"), "*");
}

// The table's rows, named in full.
inline std::vector<HostFunction> TableFunctions() {
  std::vector<HostFunction> functions;
  for (const exportgen::HostRow& row : exportgen::HostRows())
    functions.push_back({row.result, "lyrobe_host_" + row.name, row.params});
  return functions;
}

// The functions lyrobe_host.h declares, in its order, from the declarations' text.
inline std::vector<HostFunction> HeaderFunctions(const std::string& header) {
  std::vector<HostFunction> functions;
  const std::regex decl(R"((?:^|\n)LYROBE_HOST_API\s+([^;(]+?)\s*LYROBE_HOST_CALL\s+(\w+)\s*\(([^)]*)\);)");
  for (auto it = std::sregex_iterator(header.begin(), header.end(), decl); it != std::sregex_iterator(); ++it) {
    HostFunction f;
    f.result = CType((*it)[1]);
    f.name = (*it)[2];
    const std::string params = Trim((*it)[3]);
    if (params != "void" && !params.empty()) {
      for (const std::string& p : Split(params, ',')) {
        std::smatch m;
        const std::string one = std::regex_replace(p, std::regex(R"(\s+)"), " ");
        if (std::regex_match(one, m, std::regex(R"((.*?)\s*\b(\w+))"))) f.params.push_back(CType(m[1]));
      }
    }
    functions.push_back(f);
  }
  return functions;
}

// The status struct's fields in order: name and C type ("int32_t", or "char[SIZE]").
inline std::vector<std::pair<std::string, std::string>> HostStatusFields(const std::string& header) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::smatch body;
  if (!std::regex_search(header, body, std::regex(R"(typedef struct LyrobeHostStatus \{([^}]*)\} LyrobeHostStatus;)")))
    return fields;
  const std::string text = body[1];
  const std::regex field(R"((int32_t|char)\s+(\w+)(?:\[(\w+)\])?\s*;)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), field); it != std::sregex_iterator(); ++it) {
    const std::string type = (*it)[3].matched ? (*it)[1].str() + "[" + (*it)[3].str() + "]" : (*it)[1].str();
    fields.emplace_back((*it)[2], type);
  }
  return fields;
}

constexpr char kPascalHostBegin[] = "{ ---- begin of the host library (checked against LYROBE_HOST_FUNCTIONS in lyrobe_host_table.h) ---- }";
constexpr char kPascalHostEnd[] = "{ ---- end of the host library ---- }";

inline std::string PascalHostResult(const std::string& c) {
  static const std::map<std::string, std::string> m = {
      {"int32_t", "LongInt"}, {"uint32_t", "LongWord"}, {"uintptr_t", "NativeUInt"},
      {"const char*", "PAnsiChar"}, {"void", ""}};
  const auto it = m.find(c);
  return it == m.end() ? "?" : it->second;
}

// The Pascal mode and type that pass a C parameter: values by value, out-pointers as var,
// texts as PAnsiChar, handles as PLyrobeHost (var for the new handle's LyrobeHost**), the
// status as a var record, the const statuses of lyrobe_host_differs as pointers.
inline bool PascalHostParamFits(const std::string& c, const std::string& mode, const std::string& type) {
  static const std::map<std::string, std::pair<std::string, std::string>> m = {
      {"int32_t", {"", "LongInt"}},
      {"uint32_t", {"", "LongWord"}},
      {"int32_t*", {"var", "LongInt"}},
      {"char*", {"", "PAnsiChar"}},
      {"const char*", {"", "PAnsiChar"}},
      {"LyrobeHost*", {"", "PLyrobeHost"}},
      {"const LyrobeHost*", {"", "PLyrobeHost"}},
      {"LyrobeHost**", {"var", "PLyrobeHost"}},
      {"LyrobeHostStatus*", {"var", "TLyrobeHostStatus"}},
      {"const LyrobeHostStatus*", {"", "PLyrobeHostStatus"}}};
  const auto it = m.find(c);
  return it != m.end() && it->second.first == mode && it->second.second == type;
}

// The block's declarations, one per function of the table and in its order: named as the
// function, external LyrobeHostDLLName under its name, a procedure exactly when it returns
// void, the Pascal result and parameters that pass the C ones. Nothing else in the block.
inline std::string CheckPascalHost(const std::string& unit, const std::vector<HostFunction>& functions) {
  if (functions.empty()) return "no host library function given";
  const size_t b = unit.find(kPascalHostBegin), e = unit.find(kPascalHostEnd);
  if (b == std::string::npos || e == std::string::npos || e < b)
    return std::string("lyrobe.pas: no block from '") + kPascalHostBegin + "' to '" + kPascalHostEnd + "'";
  std::string block = unit.substr(b + sizeof kPascalHostBegin - 1, e - b - (sizeof kPascalHostBegin - 1));
  block = std::regex_replace(block, std::regex(R"(\{[^}]*\})"), " ");
  const std::regex decl(
      R"((function|procedure)\s+(\w+)\s*(?:\(([^)]*)\))?\s*(?::\s*(\w+))?\s*;\s*stdcall\s*;\s*external\s+LyrobeHostDLLName\s+name\s+'(\w+)'\s*;)");
  size_t next = 0, last = 0;
  std::string rest;
  for (auto it = std::sregex_iterator(block.begin(), block.end(), decl); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    rest += block.substr(last, static_cast<size_t>(m.position()) - last);
    last = static_cast<size_t>(m.position() + m.length());
    const std::string kind = m[1], pasName = m[2], params = m[3], result = m[4], external = m[5];
    const std::string where = "lyrobe.pas: " + pasName + ": ";
    if (next >= functions.size()) return where + "declared after the table's last function";
    const HostFunction& f = functions[next++];
    if (pasName != f.name || external != f.name)
      return where + "the table's function here is " + f.name + " (declared as " + pasName +
             ", external '" + external + "')";
    const std::string want = PascalHostResult(f.result);
    if ((kind == "procedure") != want.empty())
      return where + (want.empty() ? "must be a procedure (no result)" : "must be a function returning " + want);
    if (!want.empty() && result != want) return where + "returns " + result + ", the table gives " + f.result;
    std::vector<std::pair<std::string, std::string>> pas;  // mode, type per parameter
    const std::string bad = PascalParams(params, &pas);
    if (!bad.empty()) return where + bad;
    if (pas.size() != f.params.size())
      return where + std::to_string(pas.size()) + " parameters, the table gives " + std::to_string(f.params.size());
    for (size_t p = 0; p < pas.size(); ++p)
      if (!PascalHostParamFits(f.params[p], pas[p].first, pas[p].second))
        return where + "parameter " + std::to_string(p + 1) + " is " + Trim(pas[p].first + " " + pas[p].second) +
               ", which does not pass the table's " + f.params[p];
  }
  rest += block.substr(last);
  if (!Trim(rest).empty()) return "lyrobe.pas: not a declaration in the host library block: " + Trim(rest).substr(0, 80);
  if (next < functions.size()) return "lyrobe.pas: " + functions[next].name + " is not declared (or not in the table's order)";
  return "";
}

// TLyrobeHostStatus: the struct's fields in order, each int32_t a LongInt, the char array an
// array[0..SIZE - 1] of AnsiChar. Names compare without case, as Pascal's do.
inline std::string CheckPascalHostStatus(const std::string& unit,
                                         const std::vector<std::pair<std::string, std::string>>& fields) {
  if (fields.empty()) return "lyrobe_host.h: no LyrobeHostStatus struct found";
  std::smatch body;
  if (!std::regex_search(unit, body, std::regex(R"(TLyrobeHostStatus\s*=\s*record([\s\S]*?)\bend\s*;)")))
    return "lyrobe.pas: no record TLyrobeHostStatus";
  const std::string text = std::regex_replace(body[1].str(), std::regex(R"(\{[^}]*\})"), " ");
  std::vector<std::pair<std::string, std::string>> pas;  // lower-case name, C form of the type
  for (const std::string& group : Split(text, ';')) {
    if (group.empty()) continue;
    const size_t colon = group.find(':');
    if (colon == std::string::npos) return "lyrobe.pas: TLyrobeHostStatus: a field without a type: " + group;
    std::string type = std::regex_replace(Trim(group.substr(colon + 1)), std::regex(R"(\s+)"), " ");
    std::smatch a;
    if (type == "LongInt") type = "int32_t";
    else if (std::regex_match(type, a, std::regex(R"(array ?\[ ?0 ?\.\. ?(\w+) ?- ?1 ?\] of AnsiChar)")))
      type = "char[" + a[1].str() + "]";
    for (std::string name : Split(group.substr(0, colon), ',')) {
      for (char& ch : name) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
      pas.emplace_back(name, type);
    }
  }
  for (size_t i = 0; i < fields.size() || i < pas.size(); ++i) {
    const std::string want = i < fields.size() ? fields[i].first + " (" + fields[i].second + ")" : "the end";
    const std::string has = i < pas.size() ? pas[i].first + " (" + pas[i].second + ")" : "the end";
    if (want != has)
      return "lyrobe.pas: TLyrobeHostStatus field " + std::to_string(i + 1) + " is " + has + ", the header gives " + want;
  }
  return "";
}

}  // namespace contract
