#include "koffi_declarations.h"

#include <stddef.h>

#include "export_rows.h"
#include "host_rows.h"
#include "lyrobe_host.h"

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

// The host library's types: a handle is a number (uintptr_t), as are windows; every buffer and
// out-parameter is memory the package passes (a Buffer); a text in is a JS string, which koffi
// passes as UTF-8 with its NUL.
std::string KoffiHostType(const std::string& type, bool result) {
  if (type == "int32_t" || type == "uint32_t" || type == "uintptr_t" || type == "void") return type;
  if (type == "const char*") return "const char *";
  if (result) return "";
  if (type == "LyrobeHost*" || type == "const LyrobeHost*") return "uintptr_t";
  if (type == "LyrobeHost**" || type == "char*" || type == "int32_t*" || type == "LyrobeHostStatus*")
    return "uint8_t *";
  if (type == "const LyrobeHostStatus*") return "const uint8_t *";
  return "";
}

std::string KoffiHostPrototype(const HostRow& row) {
  std::string params;
  for (const std::string& p : row.params) params += (params.empty() ? "" : ", ") + KoffiHostType(p, false);
  const std::string result = KoffiHostType(row.result, true);
  return result + (result.back() == '*' ? "" : " ") + "__stdcall lyrobe_host_" + row.name + "(" +
         (params.empty() ? "void" : params) + ")";
}

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The fields of LyrobeHostStatus, as the header lays them out (the compiler's offsets).
std::string StatusOffsets() {
#define LYROBE_STATUS_FIELD(field) \
  "      " #field ": " + std::to_string(offsetof(LyrobeHostStatus, field)) + ",\n"
  return std::string("    statusOffsets: Object.freeze({\n") + LYROBE_STATUS_FIELD(state) +
         LYROBE_STATUS_FIELD(position_ms) + LYROBE_STATUS_FIELD(length_ms) +
         LYROBE_STATUS_FIELD(bit_rate_kbps) + LYROBE_STATUS_FIELD(sample_rate_khz) +
         LYROBE_STATUS_FIELD(stereo) + LYROBE_STATUS_FIELD(list_position) +
         LYROBE_STATUS_FIELD(list_length) + LYROBE_STATUS_FIELD(eq_on) +
         LYROBE_STATUS_FIELD(eq_autoload) + LYROBE_STATUS_FIELD(window_state) +
         LYROBE_STATUS_FIELD(x) + LYROBE_STATUS_FIELD(y) + LYROBE_STATUS_FIELD(on_top) +
         LYROBE_STATUS_FIELD(caption) + "    }),\n";
#undef LYROBE_STATUS_FIELD
}

// Every function of the host library's table, by its name without "lyrobe_host_": its koffi
// prototype. The package binds the ones it calls, when it first calls them.
std::string HostFunctions() {
  std::string out = "    functions: Object.freeze({\n";
  for (const HostRow& row : HostRows())
    out += "      " + row.name + ": " + Quoted(KoffiHostPrototype(row)) + ",\n";
  return out + "    }),\n";
}

// What the package takes from the host library's header: its file, the defaults every face
// uses, the sizes of its texts and the status's layout.
std::string HostConstants() {
  return std::string("  host: Object.freeze({\n") +
         "    dllName: '" LYROBE_HOST_DLL_NAME "',\n"
         "    defaultTimeoutMs: " + std::to_string(LYROBE_HOST_DEFAULT_TIMEOUT_MS) + ",\n" +
         "    defaultWaitMs: " + std::to_string(LYROBE_HOST_DEFAULT_WAIT_MS) + ",\n" +
         "    defaultIntervalMs: " + std::to_string(LYROBE_HOST_DEFAULT_INTERVAL_MS) + ",\n" +
         "    captionSize: " + std::to_string(LYROBE_HOST_CAPTION_SIZE) + ",\n" +
         "    nameSize: " + std::to_string(LYROBE_HOST_NAME_SIZE) + ",\n" +
         "    textSize: " + std::to_string(LYROBE_HOST_TEXT_SIZE) + ",\n" +
         "    detailSize: " + std::to_string(LYROBE_HOST_DETAIL_SIZE) + ",\n" +
         "    statusSize: " + std::to_string(sizeof(LyrobeHostStatus)) + ",\n" + StatusOffsets() +
         "    functionCount: " + std::to_string(LYROBE_HOST_FUNCTION_COUNT) + ",\n" +
         HostFunctions() + "  }),\n";
}

}  // namespace

std::string RenderKoffiDeclarations() {
  std::string out =
      "// The export table of lyrobeDLL.dll for koffi. Generated from the LYROBE_EXPORTS table in\n"
      "// include/lyrobe_table.h by lyrobe_exportgen (built natively): do not edit; a native test\n"
      "// proves this file current. Each row: the export name, its ordinal, its 32-bit argument\n"
      "// bytes, the table's result kind and parameter types, and the koffi prototype. host: the\n"
      "// constants of include/lyrobe_host.h (lyrobeHost.dll), the layout of its status and the koffi\n"
      "// prototype of every function of the LYROBE_HOST_FUNCTIONS table (include/lyrobe_host_table.h).\n"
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
  out += "  ]),\n" + HostConstants() + "});\n";
  return out;
}

}  // namespace exportgen
