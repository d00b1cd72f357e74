// The module definitions (.def) of lyrobeDLL.dll, expanded from the export table: the one
// place that knows the four forms. Plain C++, no Windows header; the generator writes them
// and a native test proves the committed files current.
#pragma once

#include <string>
#include <vector>

namespace exportgen {

enum class Bits { X86, X64 };
enum class Use {
  Image,        // the DLL's own export table, as ld links it
  GnuImplib,    // the input of dlltool for liblyrobeDLL.a
  MsvcImplib,   // the input of llvm-dlltool for lyrobeDLL.lib
};

struct DefFile {
  const char* file;  // its name under src/abi/defs/
  Bits bits;
  Use use;
};

// Every form the build uses, each with its file name.
const std::vector<DefFile>& DefFiles();

// The text of one form.
std::string RenderDef(const DefFile& form);

}  // namespace exportgen
