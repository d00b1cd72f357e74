// Codes, details and the change rule.
#include "host/host_handle.h"
#include "host/pure/messages.h"
#include "host/pure/status_rule.h"
#include "host/pure/utf8_text.h"

using namespace lyrobe_host;

extern "C" const char* LYROBE_HOST_CALL lyrobe_host_message(int32_t code) {
  return CodeMessage(code);
}

// The returned code is the one ThreadDetail gives along with the text, not a result of the copy.
extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_detail(char* buffer, uint32_t size) {
  if (!buffer || size == 0) return LYROBE_BAD_ARGUMENT;
  std::string detail;
  const int32_t code = ThreadDetail(&detail);
  CopyUtf8Cut(detail.data(), detail.size(), buffer, size);
  return code;
}

// One LastDetail call yields both text and code, so the two belong together; the code says nothing
// about the copy.
extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_last_detail(const LyrobeHost* host, char* buffer,
                                                            uint32_t size) {
  if (!buffer || size == 0) return LYROBE_BAD_ARGUMENT;
  std::string detail;
  const int32_t code = LastDetail(host, &detail);
  CopyUtf8Cut(detail.data(), detail.size(), buffer, size);
  return code;
}

// A missing status counts as different, even when both are null, so a caller with no earlier
// status sees its first one as a change.
extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_differs(const LyrobeHostStatus* a,
                                                        const LyrobeHostStatus* b) {
  if (!a || !b) return 1;
  return StatusDiffers(*a, *b) ? 1 : 0;
}
