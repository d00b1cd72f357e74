// lyrobe_exportgen [ROOT]: writes every module definition of lyrobeDLL.dll under
// ROOT/src/abi/defs/ (from the export table in include/lyrobe_table.h), those of lyrobeHost.dll
// under ROOT/src/host/defs/ (from the host library's table in include/lyrobe_host_table.h), and
// the npm package's koffi declarations of both (bindings/node/lib/exports.generated.js).
// Run it (build/native/tools/exportgen/lyrobe_exportgen) after changing a table; the native
// tests ExportContract.TheDefsAreGeneratedFromTheTable, HostTable.TheDefsAreGeneratedFromTheTable
// and ExportContract.TheKoffiDeclarationsAreGeneratedFromTheTable fail until the files are
// current.
#include <stdio.h>

#include <fstream>
#include <string>

#include "host_definitions.h"
#include "koffi_declarations.h"
#include "module_definitions.h"

namespace {

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    fprintf(stderr, "lyrobe_exportgen: cannot write %s\n", path.c_str());
    return false;
  }
  printf("lyrobe_exportgen: wrote %s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : LYROBE_SOURCE_DIR;
  for (const exportgen::DefFile& form : exportgen::DefFiles())
    if (!Write(root + "/src/abi/defs/" + form.file, exportgen::RenderDef(form))) return 1;
  for (const exportgen::HostDefFile& form : exportgen::HostDefFiles())
    if (!Write(root + "/src/host/defs/" + form.file, exportgen::RenderHostDef(form))) return 1;
  if (!Write(root + "/" + exportgen::kKoffiDeclarationsFile, exportgen::RenderKoffiDeclarations()))
    return 1;
  return 0;
}
