// The module definitions (.def) of lyrobeHost.dll, expanded from the host library's table
// (include/lyrobe_host_table.h): every function by name and ordinal, stdcall-decorated in the
// x86 file, plain in the x64 one. Plain C++, no Windows header; the generator writes them and a
// native test proves the committed files current.
#pragma once

#include <string>
#include <vector>

namespace exportgen {

struct HostDefFile {
  const char* file;  // its name under src/host/defs/
  bool x64;
};

const std::vector<HostDefFile>& HostDefFiles();
std::string RenderHostDef(const HostDefFile& form);

}  // namespace exportgen
