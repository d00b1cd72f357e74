#include "host_definitions.h"

#include "host_rows.h"

namespace exportgen {

const std::vector<HostDefFile>& HostDefFiles() {
  static const std::vector<HostDefFile> files = {
      {"lyrobeHost-x86.def", false},  // the image's, dlltool's and llvm-dlltool's alike
      {"lyrobeHost-x64.def", true},
  };
  return files;
}

std::string RenderHostDef(const HostDefFile& form) {
  std::string out =
      std::string("; The export table of lyrobeHost.dll") + (form.x64 ? " (64-bit)" : "") +
      ": every function of the host library by name and by\n"
      "; ordinal (base 1). Generated from the LYROBE_HOST_FUNCTIONS table in\n"
      "; include/lyrobe_host_table.h: do not edit, run lyrobe_exportgen (built natively) instead; a\n"
      "; native test proves this file current.\n";
  out += form.x64 ? "; x64 symbols carry no decoration.\n"
                  : "; Names carry the stdcall decoration (name@argument bytes): the DLL is linked with --kill-at,\n"
                    "; which exports them plain, and the import libraries (dlltool, llvm-dlltool) are built from\n"
                    "; this file so that linkers find the decorated symbols.\n";
  out += "LIBRARY lyrobeHost.dll\nEXPORTS\n";
  int ordinal = 0;
  for (const HostRow& row : HostRows()) {
    // Every parameter is a 32-bit value or a pointer: 4 bytes each on the x86 stack.
    const std::string symbol = "lyrobe_host_" + row.name +
                               (form.x64 ? "" : "@" + std::to_string(4 * row.params.size()));
    out += "  " + symbol + " @" + std::to_string(++ordinal) + "\n";
  }
  return out;
}

}  // namespace exportgen
