/*
 * Expands the LYROBE_EXPORTS table into rows once, on first use; the lookup, the parameter list
 * and the word count all read those rows.
 */
#include "export_rows.h"

namespace lyrobe_acts {

const std::vector<ExportInfo>& Exports() {
// result and params side by side form a function type, such as int32_t(char*, int32_t), which
// ParamsOf takes apart.
#define LYROBE_X_INFO(result, name, cname, ordinal, bytes, params)                     \
  ExportInfo{#name, #result, ordinal, ParamsOf<result params>::Kinds(),                \
             ParamsOf<result params>::Names()},
  static const std::vector<ExportInfo> rows = {LYROBE_EXPORTS(LYROBE_X_INFO)};
#undef LYROBE_X_INFO
  return rows;
}

int FindExport(const std::string& name) {
  const auto& rows = Exports();
  for (size_t i = 0; i < rows.size(); ++i)
    if (name == rows[i].name) return static_cast<int>(i);
  return -1;
}

std::string ParamList(const ExportInfo& e) {
  if (e.typeNames.empty()) return "(void)";
  std::string out = "(";
  for (size_t i = 0; i < e.typeNames.size(); ++i) out += (i ? ", " : "") + std::string(e.typeNames[i]);
  return out + ")";
}

size_t WordsTaken(const ExportInfo& e) {
  size_t n = 0;
  for (ParamKind k : e.kinds) n += TakesWord(k);
  return n;
}

}  // namespace lyrobe_acts
