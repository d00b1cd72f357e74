#include "koffi_declarations.h"

#include "export_rows.h"

namespace exportgen {

const char kKoffiDeclarationsFile[] = "bindings/node/lib/exports.generated.js";

// Flags are read as the low 8 bits of the result (koffi's bool), bytes likewise. Every pointer
// the library takes is plain memory the caller passes (a Buffer or typed array): text buffers,
// the ANSI text of a file name, the two coordinates, and a counted string's first character.
std::string KoffiResultType(const std::string& result) {
  if (result == "int32_t") return "int32_t";
  if (result == "LyrobeFlag") return "bool";
  if (result == "LyrobeByte") return "uint8_t";
  if (result == "LyrobeWindow") return "void *";
  if (result == "void") return "void";
  return "";
}

std::string KoffiParamType(const std::string& param) {
  if (param == "int32_t") return "int32_t";
  if (param == "uint32_t") return "uint32_t";
  if (param == "char*") return "uint8_t *";
  if (param == "const char*") return "const uint8_t *";
  if (param == "int32_t*") return "int32_t *";
  if (param == "LyrobeCountedString") return "const uint8_t *";
  return "";
}

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

std::string RenderKoffiDeclarations() {
  std::string out =
      "// The export table of lyrobeDLL.dll for koffi. Generated from the LYROBE_EXPORTS table in\n"
      "// include/lyrobe_table.h by lyrobe_exportgen (built natively): do not edit; a native test\n"
      "// proves this file current. Each row: the export name, its ordinal, its 32-bit argument\n"
      "// bytes, the table's result kind and parameter types, and the koffi prototype.\n"
      "'use strict';\n"
      "\n"
      "module.exports = Object.freeze({\n"
      "  dllName: '" LYROBE_DLL_NAME "',\n"
      "  playerWindowClass: '" LYROBE_PLAYER_WINDOW_CLASS "',\n"
      "  exportCount: " + std::to_string(LYROBE_EXPORT_COUNT) + ",\n"
      "  timeTextSize: " + std::to_string(LYROBE_TIME_TEXT_SIZE) + ",\n"
      "  versionTextSize: " + std::to_string(LYROBE_VERSION_TEXT_SIZE) + ",\n"
      "  captionSize: " + std::to_string(LYROBE_CAPTION_SIZE) + ",\n"
      "  exports: Object.freeze([\n";
  for (const ExportRow& row : ExportRows()) {
    std::string params, koffi;
    for (const std::string& p : row.params) {
      params += (params.empty() ? "" : ", ") + Quoted(p);
      koffi += (koffi.empty() ? "" : ", ") + KoffiParamType(p);
    }
    const std::string result = KoffiResultType(row.result);
    const std::string prototype = result + (result.back() == '*' ? "" : " ") + "__stdcall " +
                                  row.name + "(" + (koffi.empty() ? "void" : koffi) + ")";
    out += "    Object.freeze({ name: " + Quoted(row.name) + ", ordinal: " +
           std::to_string(row.ordinal) + ", bytes: " + std::to_string(row.bytes) +
           ", result: " + Quoted(row.result) + ", params: Object.freeze([" + params +
           "]), koffi: " + Quoted(prototype) + " }),\n";
  }
  out += "  ]),\n});\n";
  return out;
}

}  // namespace exportgen
