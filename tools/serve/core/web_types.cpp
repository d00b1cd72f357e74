/*
 * Looks up a file name's ending in a fixed table and returns the content type, a string that lives
 * as long as the program.
 */
#include "web_types.h"

namespace lyrobe_serve {

namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  // The size test comes first because the subtraction would wrap for a name shorter than the tail.
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

const char* ContentTypeOf(const std::string& name) {
  static const struct {
    const char* extension;
    const char* type;
  } kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain; charset=utf-8"},
  };
  // Case counts: "a.PNG" gets the fallback below.
  for (const auto& t : kTypes)
    if (EndsWith(name, t.extension)) return t.type;
  return "application/octet-stream";
}

}  // namespace lyrobe_serve
