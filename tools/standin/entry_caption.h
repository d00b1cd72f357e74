// The stand-in's caption as its current entry changes, without any Windows header. Players name
// the entry that plays in their title bar, and a now-playing host reads it from there; so the
// stand-in's caption names the current entry, its file's name without the folder, while the
// list has one. The caption it was started with (--title) and a caption set from outside stand
// until the entry changes; emptying the list changes nothing (the next first entry names itself).
#pragma once

#include <string>

#include "player_model.h"

namespace standin {

// Whether a byte leads a double-byte character in the code page of the entries (the ANSI code
// page: IsDBCSLeadByte); nullptr for a single-byte code page.
using LeadByte = bool (*)(unsigned char byte);

// The file's name of an entry: what follows its last '\' or '/' (trailing ones set aside);
// "C:\Music\01 Overture.mp3" gives "01 Overture.mp3", "http://radio.example/live/" gives
// "live". An entry of separators only, or an empty one, is its own name. The second byte of a
// double-byte character is never a separator ("\x95\x5Cx.mp3", 表x.mp3 in code page 932, is
// its own name).
std::string EntryFileName(const std::string& entry, LeadByte isLead = nullptr);

class EntryCaption {
 public:
  explicit EntryCaption(LeadByte isLead = nullptr) : isLead_(isLead) {}
  // After the model may have changed (a message handled, the clock moved on): true, with the
  // caption to show in *caption, when there is a current entry and it is another one than at
  // the last call (another place in the list, or another name there, or the first entry of a
  // list that was empty); false otherwise.
  bool changed(const PlayerModel& model, std::string* caption);

 private:
  LeadByte isLead_;
  bool any_ = false;  // the list had a current entry at the last call
  int index_ = 0;
  std::string name_;
};

}  // namespace standin
