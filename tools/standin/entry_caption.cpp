// The stand-in's caption as its current entry changes: see entry_caption.h.
#include "entry_caption.h"

#include <vector>

namespace standin {

std::string EntryFileName(const std::string& entry, LeadByte isLead) {
  // Which bytes are separators: a trail byte of a double-byte character never is, whatever
  // its value (0x5C is one in code pages 932 and 936).
  std::vector<bool> separator(entry.size(), false);
  for (std::size_t i = 0; i < entry.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(entry[i]);
    if (isLead && isLead(b) && i + 1 < entry.size()) {
      ++i;
      continue;
    }
    separator[i] = b == '\\' || b == '/';
  }
  std::size_t end = entry.size();
  while (end > 0 && separator[end - 1]) --end;
  if (end == 0) return entry;
  std::size_t begin = end;
  while (begin > 0 && !separator[begin - 1]) --begin;
  return entry.substr(begin, end - begin);
}

bool EntryCaption::changed(const PlayerModel& model, std::string* caption) {
  const auto& list = model.playlist();
  const int index = model.playlistPos();
  if (index < 0 || index >= static_cast<int>(list.size())) {
    any_ = false;  // an empty list: the caption stays, and the next first entry is a change
    return false;
  }
  const std::string& name = list[static_cast<std::size_t>(index)];
  if (any_ && index == index_ && name == name_) return false;
  any_ = true;
  index_ = index;
  name_ = name;
  *caption = EntryFileName(name, isLead_);
  return true;
}

}  // namespace standin
