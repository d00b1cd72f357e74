// The library's exports as `lyrobe call` reads them: each row of the header's export table
// (lyrobe_table.h) expanded, the parameter types taken from the row's function type by the
// compiler, never from the row's text. Pure: no Windows header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lyrobe_table.h"

namespace lyrobe_acts {

// What a parameter of an export takes from `lyrobe call`'s words, or what lyrobe provides.
enum class ParamKind {
  Unsigned,  // uint32_t: a number from the command line
  Signed,    // int32_t: a number from the command line
  Buffer,    // char*: a text buffer lyrobe provides and prints
  Variable,  // int32_t*: a variable lyrobe provides and prints
  Text,      // const char*: a text from the command line
  Counted,   // LyrobeCountedString: a text from the command line, as a counted string
};

template <class T> struct Param;
template <> struct Param<uint32_t> {
  static constexpr ParamKind kKind = ParamKind::Unsigned;
  static constexpr const char* kName = "uint32_t";
};
template <> struct Param<int32_t> {
  static constexpr ParamKind kKind = ParamKind::Signed;
  static constexpr const char* kName = "int32_t";
};
template <> struct Param<char*> {
  static constexpr ParamKind kKind = ParamKind::Buffer;
  static constexpr const char* kName = "char*";
};
template <> struct Param<int32_t*> {
  static constexpr ParamKind kKind = ParamKind::Variable;
  static constexpr const char* kName = "int32_t*";
};
template <> struct Param<const char*> {
  static constexpr ParamKind kKind = ParamKind::Text;
  static constexpr const char* kName = "const char*";
};
template <> struct Param<LyrobeCountedString> {
  static constexpr ParamKind kKind = ParamKind::Counted;
  static constexpr const char* kName = "LyrobeCountedString";
};

struct ExportInfo {
  const char* name;    // the export's name
  const char* result;  // the result kind: int32_t, LyrobeFlag, LyrobeByte, LyrobeWindow, void
  int ordinal;
  std::vector<ParamKind> kinds;
  std::vector<const char*> typeNames;
};

template <class F> struct ParamsOf;
template <class R, class... A> struct ParamsOf<R(A...)> {
  static std::vector<ParamKind> Kinds() { return {Param<A>::kKind...}; }
  static std::vector<const char*> Names() { return {Param<A>::kName...}; }
};

// Every export, in the table's order.
const std::vector<ExportInfo>& Exports();
// The row of the export with that name, or -1.
int FindExport(const std::string& name);
// "(int32_t, uint32_t, char*, int32_t)", "(void)".
std::string ParamList(const ExportInfo& e);
// How many words of the command line the export takes (buffers and variables are lyrobe's).
size_t WordsTaken(const ExportInfo& e);
inline bool TakesWord(ParamKind k) { return k != ParamKind::Buffer && k != ParamKind::Variable; }

}  // namespace lyrobe_acts
