// The koffi declarations of lyrobeDLL.dll and lyrobeHost.dll for the npm package
// (bindings/node), expanded from the two tables: each export's koffi prototype and its row's
// data, and each host library function's prototype, as a CommonJS module.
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

// The koffi type of a host library type ("" for one it does not know), and a row's prototype.
std::string KoffiHostType(const std::string& type, bool result);
struct HostRow;
std::string KoffiHostPrototype(const HostRow& row);

// The module's text.
std::string RenderKoffiDeclarations();

}  // namespace exportgen
