// lyrobe_write_def: writes src/abi/lyrobeDLL.def from the LYROBE_EXPORTS table in
// include/lyrobe.h. Run it (build/native/lyrobe_write_def) after changing the table; the
// native test ExportContract.TheDefIsGeneratedFromTheTable fails until the .def is current.
#include <stdio.h>

#include <fstream>
#include <string>
#include <vector>

#include "export_contract.h"

int main() {
  const std::string root = LYROBE_SOURCE_DIR;
  std::string header;
  if (!contract::ReadFile(root + "/include/lyrobe.h", &header)) {
    fprintf(stderr, "lyrobe_write_def: cannot read include/lyrobe.h\n");
    return 1;
  }
  std::vector<contract::Row> rows;
  const std::string fault = contract::ReadTable(header, &rows);
  if (!fault.empty()) {
    fprintf(stderr, "lyrobe_write_def: %s\n", fault.c_str());
    return 1;
  }
  const std::string path = root + "/src/abi/lyrobeDLL.def";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contract::RenderDef(rows);
  if (!out) {
    fprintf(stderr, "lyrobe_write_def: cannot write %s\n", path.c_str());
    return 1;
  }
  printf("lyrobe_write_def: wrote %s (%zu exports)\n", path.c_str(), rows.size());
  return 0;
}
