// The koffi declarations of lyrobeDLL.dll for the npm package (bindings/node), expanded from
// the export table: each export's koffi prototype and its row's data, as a CommonJS module.
// Plain C++, no Windows header; the generator writes the file and a native test proves the
// committed one current.
#pragma once

#include <string>

namespace exportgen {

// Where the module lives, from the source root.
extern const char kKoffiDeclarationsFile[];

// The koffi type of a result kind or parameter type of the table ("" for one it does not know).
std::string KoffiResultType(const std::string& result);
std::string KoffiParamType(const std::string& param);

// The module's text.
std::string RenderKoffiDeclarations();

}  // namespace exportgen
