// The files of tools/serve/web, compiled into lyrobe.exe (web_assets.cpp is generated at
// build time by embed_web.cmake from every file in that folder).
#pragma once

#include <cstddef>
#include <string>

namespace lyrobe_serve {

struct WebAsset {
  const char* name;  // "index.html"
  const unsigned char* bytes;
  size_t size;
};

// nullptr when no file has that name.
const WebAsset* FindWebAsset(const std::string& name);
bool HasWebAsset(const std::string& name);

}  // namespace lyrobe_serve
