// lyrobe_exportgen [ROOT]: writes every module definition of lyrobeDLL.dll under
// ROOT/src/abi/defs/ from the export table in include/lyrobe_table.h. Run it
// (build/native/tools/exportgen/lyrobe_exportgen) after changing the table; the native test
// ExportContract.TheDefsAreGeneratedFromTheTable fails until the files are current.
#include <stdio.h>

#include <fstream>
#include <string>

#include "module_definitions.h"

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : LYROBE_SOURCE_DIR;
  for (const exportgen::DefFile& form : exportgen::DefFiles()) {
    const std::string path = root + "/src/abi/defs/" + form.file;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << exportgen::RenderDef(form);
    if (!out) {
      fprintf(stderr, "lyrobe_exportgen: cannot write %s\n", path.c_str());
      return 1;
    }
    printf("lyrobe_exportgen: wrote %s\n", path.c_str());
  }
  return 0;
}
