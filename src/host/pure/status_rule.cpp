/*
 * Compares two status snapshots field by field, with times cut to seconds so that small steps in
 * position do not count as changes.
 */
#include "host/pure/status_rule.h"

#include <string.h>

namespace lyrobe_host {

namespace {

// Division cuts towards zero: 1000 and 1999 both give 1, 2000 gives 2, and -1 gives 0.
int32_t Seconds(int32_t ms) { return ms / 1000; }

}  // namespace

bool StatusDiffers(const LyrobeHostStatus& a, const LyrobeHostStatus& b) {
  if (a.state == -1 || b.state == -1) return true;
  if (a.state != b.state || Seconds(a.position_ms) != Seconds(b.position_ms) ||
      Seconds(a.length_ms) != Seconds(b.length_ms) || a.list_position != b.list_position ||
      a.list_length != b.list_length || a.eq_on != b.eq_on || a.eq_autoload != b.eq_autoload ||
      a.window_state != b.window_state || a.x != b.x || a.y != b.y || a.on_top != b.on_top)
    return true;
  // Captions compared up to their NUL, within the field.
  return strncmp(a.caption, b.caption, sizeof a.caption) != 0;
}

}  // namespace lyrobe_host
