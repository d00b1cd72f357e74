// `lyrobe call EXPORT [ARG...]`: any export by name, its arguments read by the types of the
// header's export table, its raw result printed. Buffers and pointer arguments are provided
// here and printed after the call.
#include <cstdio>
#include <cstring>
#include <vector>

#include "actions.h"
#include "player.h"

namespace lyrobe_cli {

namespace {

// Every argument is one pointer-sized slot: a 32-bit stack slot, or on x64 a register or an
// 8-byte stack slot of which the callee reads the bits its type has. Numbers go in zero-extended.
using Slot = uintptr_t;

struct Row {
  const char* name;
  int ordinal;
  const char* result;
  const char* params;
};

#define ROW_X(result, name, cname, ordinal, bytes, params) {#name, ordinal, #result, #params},
const Row kRows[] = {LYROBE_EXPORTS(ROW_X)};
#undef ROW_X

const Row* FindRow(const std::string& name) {
  for (const auto& r : kRows)
    if (name == r.name) return &r;
  return nullptr;
}

// The parameter types of a row: "(void)" gives none.
std::vector<std::string> ParamTypes(const Row& r) {
  std::vector<std::string> out;
  std::string p = r.params;
  p = p.substr(1, p.size() - 2);
  if (p == "void") return out;
  size_t start = 0;
  for (;;) {
    size_t comma = p.find(',', start);
    std::string t = p.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    out.push_back(t);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// What the caller passes on the command line for a parameter type; nothing for the buffers
// and pointers that lyrobe provides.
bool TakesArgument(const std::string& type) { return type != "char*" && type != "int32_t*"; }

Slot Invoke(FARPROC proc, const std::vector<Slot>& a) {
  using F0 = Slot(__stdcall*)();
  using F1 = Slot(__stdcall*)(Slot);
  using F2 = Slot(__stdcall*)(Slot, Slot);
  using F3 = Slot(__stdcall*)(Slot, Slot, Slot);
  using F4 = Slot(__stdcall*)(Slot, Slot, Slot, Slot);
  F0 f0; F1 f1; F2 f2; F3 f3; F4 f4;
  switch (a.size()) {
    case 0: std::memcpy(&f0, &proc, sizeof proc); return f0();
    case 1: std::memcpy(&f1, &proc, sizeof proc); return f1(a[0]);
    case 2: std::memcpy(&f2, &proc, sizeof proc); return f2(a[0], a[1]);
    case 3: std::memcpy(&f3, &proc, sizeof proc); return f3(a[0], a[1], a[2]);
    default: std::memcpy(&f4, &proc, sizeof proc); return f4(a[0], a[1], a[2], a[3]);
  }
}

std::string ResultText(const std::string& type, uint32_t raw) {
  if (type == "LyrobeFlag") return std::to_string(raw & 0xFFu) + ((raw & 0xFFu) ? " (true)" : " (false)");
  if (type == "LyrobeByte") return std::to_string(raw & 0xFFu);
  if (type == "LyrobeWindow") return HexHandle(raw);
  return std::to_string(static_cast<int32_t>(raw));
}

int List() {
  for (const auto& r : kRows) {
    char line[160];
    // The list names the window handle's type as C hosts know it.
    const char* result = std::strcmp(r.result, "LyrobeWindow") == 0 ? "HWND" : r.result;
    std::snprintf(line, sizeof line, "%2d  %-18s %s -> %s", r.ordinal, r.name, r.params, result);
    Say(line);
  }
  return kExitOk;
}

// The export of that name as the table holds it: the call then runs under the same watchdog as
// every other command's.
FARPROC FromTable(const LyrobeExports& x, const char* name) {
  FARPROC proc = nullptr;
#define FROM_X(result, export_name, cname, ordinal, bytes, params) \
  if (std::strcmp(name, #export_name) == 0) std::memcpy(&proc, &x.cname, sizeof proc);
  LYROBE_EXPORTS(FROM_X)
#undef FROM_X
  return proc;
}

}  // namespace

int RunCall(const Invocation& inv, const LyrobeExports& x) {
  if (inv.has("--list")) return List();
  const Row* row = FindRow(inv.args[0]);
  if (!row) return UsageError(inv, "no export named \"" + inv.args[0] + "\" (lyrobe call --list)");
  FARPROC proc = FromTable(x, row->name);
  if (!proc) return Fail(kExitUsage, std::string("the DLL lacks ") + row->name);

  const std::vector<std::string> types = ParamTypes(*row);
  size_t wanted = 0;
  for (const auto& t : types) wanted += TakesArgument(t);
  if (inv.args.size() - 1 != wanted)
    return UsageError(inv, std::string(row->name) + " takes " + std::to_string(wanted) +
                               " argument(s): " + row->params);

  // Storage for what lyrobe provides: one text buffer and up to two 32-bit variables.
  char buffer[LYROBE_CAPTION_SIZE + 1] = {0};
  int32_t vars[2] = {0, 0};
  int varCount = 0;
  std::vector<CountedArg> counted;
  counted.reserve(types.size());
  std::vector<Slot> slots;
  std::string shown;
  size_t next = 1;
  for (const auto& t : types) {
    if (!shown.empty()) shown += ", ";
    if (t == "char*") {
      slots.push_back(reinterpret_cast<Slot>(buffer));
      shown += "buffer";
      continue;
    }
    if (t == "int32_t*") {
      slots.push_back(reinterpret_cast<Slot>(&vars[varCount]));
      shown += varCount == 0 ? "&a" : "&b";
      ++varCount;
      continue;
    }
    const std::string& a = inv.args[next++];
    if (t == "LyrobeCountedString") {
      counted.emplace_back(a);
      slots.push_back(reinterpret_cast<Slot>(counted.back().get()));
      shown += QuotedText(a);
    } else if (t == "const char*") {
      slots.push_back(reinterpret_cast<Slot>(a.c_str()));
      shown += QuotedText(a);
    } else {
      int32_t v;
      if (!ParseInt32(a, &v)) return UsageError(inv, "not a number: " + a);
      slots.push_back(static_cast<uint32_t>(v));
      shown += std::to_string(v);
    }
  }

  // A result other than a window handle is 32 bits wide: the rest of the register is not read.
  const uint32_t raw = static_cast<uint32_t>(Invoke(proc, slots));
  const std::string result = row->result;
  std::string line = std::string(row->name) + "(" + shown + ")";
  if (result != "void") line += " = " + ResultText(result, raw);
  Say(line);
  for (const auto& t : types)
    if (t == "char*") Say("buffer: " + QuotedText(buffer));
  for (int i = 0; i < varCount; ++i) Say(std::string(i == 0 ? "a" : "b") + ": " + std::to_string(vars[i]));
  return kExitOk;
}

}  // namespace lyrobe_cli
