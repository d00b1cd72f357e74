#include "module_definitions.h"

#include "export_rows.h"

namespace exportgen {

const std::vector<DefFile>& DefFiles() {
  static const std::vector<DefFile> files = {
      {"lyrobeDLL-x86.def", Bits::X86, Use::Image},  // also dlltool's: the same file serves both
      {"lyrobeDLL-x64.def", Bits::X64, Use::Image},
      {"lyrobeDLL-x64-implib.def", Bits::X64, Use::GnuImplib},
      {"lyrobeDLL-msvc-x86.def", Bits::X86, Use::MsvcImplib},
      {"lyrobeDLL-msvc-x64.def", Bits::X64, Use::MsvcImplib},
  };
  return files;
}

namespace {

const char kGnuHeader[] =
    "; The export table of lyrobeDLL.dll: every function by name and by ordinal (base 1).\n"
    "; Generated from the LYROBE_EXPORTS table in include/lyrobe_table.h: do not edit, run\n"
    "; lyrobe_exportgen (built natively) instead; a native test proves this file current.\n"
    "; Names are listed with their stdcall decoration (name@argument bytes); the DLL is linked\n"
    "; with --kill-at, which exports them plain, and dlltool builds the import library from this\n"
    "; same file so that linkers find the decorated symbols. GetVersion is also a kernel32 function:\n"
    "; it is defined, and imported by linking hosts, as LyrobeGetVersion, exported as GetVersion.\n";

const char kGnuHeader64[] =
    "; The export table of the 64-bit lyrobeDLL.dll: every function by name and by ordinal (base 1).\n"
    "; Generated from the LYROBE_EXPORTS table in include/lyrobe_table.h: do not edit, run\n"
    "; lyrobe_exportgen (built natively) instead; a native test proves this file current.\n"
    "; x64 symbols carry no stdcall decoration. GetVersion is also a kernel32 function: it is\n"
    "; defined, and imported by linking hosts, as LyrobeGetVersion, exported as GetVersion.\n";

const char kMsvcHeader[] =
    "; Generated from the LYROBE_EXPORTS table in include/lyrobe_table.h by lyrobe_exportgen: the\n"
    "; input of llvm-dlltool for lyrobeDLL.lib. Symbols are the C names with their stdcall bytes.\n";

const char kMsvcHeader64[] =
    "; Generated from the LYROBE_EXPORTS table in include/lyrobe_table.h by lyrobe_exportgen: the\n"
    "; input of llvm-dlltool for the x64 lyrobeDLL.lib. Symbols are the C names, undecorated.\n";

}  // namespace

std::string RenderDef(const DefFile& form) {
  const bool x64 = form.bits == Bits::X64;
  std::string out;
  switch (form.use) {
    case Use::Image:
    case Use::GnuImplib: out = x64 ? kGnuHeader64 : kGnuHeader; break;
    case Use::MsvcImplib: out = x64 ? kMsvcHeader64 : kMsvcHeader; break;
  }
  out += "LIBRARY lyrobeDLL.dll\nEXPORTS\n";
  for (const ExportRow& row : ExportRows()) {
    const std::string& cname = row.cname;
    const std::string& name = row.name;
    const std::string ordinal = std::to_string(row.ordinal);
    // x86 symbols are stdcall-decorated (the linker and the import libraries need the
    // decoration; --kill-at exports the names plain), x64 symbols are not.
    const std::string symbol = x64 ? cname : cname + "@" + std::to_string(row.bytes);
    out += "  ";
    if (cname == name) {
      out += symbol + " @" + ordinal;
    } else if (form.use == Use::MsvcImplib) {
      // llvm-dlltool has no alias that imports one name under another (its "==" binds
      // kernel32's GetVersion): the symbol imports the export by its fixed ordinal.
      out += symbol + " @" + ordinal + " NONAME  ; the export " + name + ", by ordinal";
    } else if (x64 && form.use == Use::Image) {
      // ld would sort an x64 name table by the internal name of the "==" form, where the
      // loader's search then misses the export: the image says "name = internal".
      out += name + " = " + symbol + " @" + ordinal;
    } else {
      out += symbol + " @" + ordinal + " == " + name;
    }
    out += "\n";
  }
  return out;
}

}  // namespace exportgen
