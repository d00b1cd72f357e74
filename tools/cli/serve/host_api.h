// The calls of the host library (lyrobeHost.dll) that lyrobe serve makes, loaded at run time
// from lyrobe.exe's own folder, so that the other commands run without it.
#pragma once

#include <string>

#include "lyrobe_host.h"

namespace lyrobe_serve {

struct HostApi {
#define LYROBE_SERVE_HOST_CALLS(X)                                                      \
  X(lyrobe_host_message) X(lyrobe_host_detail) X(lyrobe_host_open) X(lyrobe_host_free) \
  X(lyrobe_host_status) X(lyrobe_host_next_change) X(lyrobe_host_button)                 \
  X(lyrobe_host_seek) X(lyrobe_host_add) X(lyrobe_host_set_volume)                       \
  X(lyrobe_host_set_position) X(lyrobe_host_get_eq) X(lyrobe_host_set_eq)                \
  X(lyrobe_host_set_eq_on)
#define LYROBE_SERVE_MEMBER(name) decltype(&::name) name = nullptr;
  LYROBE_SERVE_HOST_CALLS(LYROBE_SERVE_MEMBER)
#undef LYROBE_SERVE_MEMBER
};

// Loads the library and every call above: false with *error one line when it cannot.
bool LoadHostApi(HostApi* api, std::string* error);

}  // namespace lyrobe_serve
