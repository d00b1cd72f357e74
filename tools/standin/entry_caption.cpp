// The stand-in's caption as its current entry changes: see entry_caption.h.
#include "entry_caption.h"

namespace standin {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string EntryFileName(const std::string& entry) {
  std::size_t end = entry.size();
  while (end > 0 && IsSeparator(entry[end - 1])) --end;
  if (end == 0) return entry;
  std::size_t begin = end;
  while (begin > 0 && !IsSeparator(entry[begin - 1])) --begin;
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
  *caption = EntryFileName(name);
  return true;
}

}  // namespace standin
