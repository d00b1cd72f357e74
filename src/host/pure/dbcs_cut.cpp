#include "host/pure/dbcs_cut.h"

namespace lyrobe_host {

size_t WithoutDanglingLead(const unsigned char* text, size_t length, const LeadBytes& lead) {
  size_t i = 0;
  while (i < length) {
    if (lead.IsLead(text[i])) {
      if (i + 1 >= length) return i;  // the lead byte is the last: its trail was cut off
      i += 2;
    } else {
      ++i;
    }
  }
  return length;
}

}  // namespace lyrobe_host
