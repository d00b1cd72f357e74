// The host library as lyrobe's faces reach it: a table of its functions, each of its declared
// type, one member for every row of the library's table (include/lyrobe_host_table.h), named
// without "lyrobe_host_". The loader (host_loader.h) fills it from lyrobeHost.dll; the CLI
// and the server call the player only through it. No Windows header.
#pragma once

#include "lyrobe_host_table.h"

namespace lyrobe_binding {

struct HostApi {
#define LYROBE_X_MEMBER(result, name, params) decltype(&lyrobe_host_##name) name = nullptr;
  LYROBE_HOST_FUNCTIONS(LYROBE_X_MEMBER)
#undef LYROBE_X_MEMBER
};

}  // namespace lyrobe_binding
