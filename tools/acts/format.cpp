/*
 * Turns a player status into the texts lyrobe shows: a block of lines, a single line, JSON, or a
 * template of the user's. StatusFields copies the host library's structure into a Status; the
 * formatters then read only that. Fields lists each value once and feeds the JSON, the known
 * template names and the filled template, so the three agree. ScanTemplate is likewise shared by
 * the check and the filling. StatusFields leaves the position and length texts unset, so they must
 * be filled in before a formatter that shows them runs.
 */
#include "format.h"

#include <cstdio>

#include "host/pure/entry_name.h"
#include "host/pure/messages.h"
#include "lyrobe_table.h"

namespace lyrobe_acts {

namespace {

const char* YesNo(bool b) { return b ? "yes" : "no"; }
const char* OnOff(bool b) { return b ? "on" : "off"; }
const char* JsonBool(bool b) { return b ? "true" : "false"; }

// The names of the states as every face shows them: the host library's own.
const char* AmpStateName(int state) { return lyrobe_host::PlayStateName(state); }
const char* WindowStateName(int state) { return lyrobe_host::WindowStateName(state); }

std::string Num(int64_t v) { return std::to_string(v); }

}  // namespace

Status StatusFields(const LyrobeHostStatus& h) {
  Status st;
  st.ampState = h.state;
  st.positionMs = h.position_ms;
  st.lengthMs = h.length_ms;
  st.bitRate = h.bit_rate_kbps;
  st.sampleRate = h.sample_rate_khz;
  st.stereo = h.stereo != 0;
  st.listPos = h.list_position;
  st.listLength = h.list_length;
  st.eqOn = h.eq_on != 0;
  st.eqAutoLoad = h.eq_autoload != 0;
  // The library ends the caption within its buffer; one without an end is cut at the buffer.
  size_t n = 0;
  while (n < sizeof h.caption && h.caption[n]) ++n;
  // Copies by length, since a caption that fills the buffer has no terminator to stop at. Artist
  // and title are split from this copy, so it has to be made first.
  st.caption.assign(h.caption, n);
  // The same rule as lyrobe_host_entry_name's: the host library's pure code, compiled in.
  const lyrobe_host::EntryName name = lyrobe_host::SplitEntryName(st.caption);
  st.artist = name.artist;
  st.title = name.title;
  st.windowState = h.window_state;
  st.x = h.x;
  st.y = h.y;
  st.onTop = h.on_top != 0;
  return st;
}

namespace {

// The length of the UTF-8 sequence that starts at text[i], or 0 when none does: the shortest
// form only, no surrogate, nothing above U+10FFFF.
size_t Utf8Length(const std::string& text, size_t i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  // Judges the first byte. C0 and C1 could only start overlong forms, F5 and above only values
  // past U+10FFFF, and 80 to BF are continuation bytes; all of these give 0.
  size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
             : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  // Also refuses a sequence cut off by the end of the text, which keeps the loop below within it.
  if (n == 0 || i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  // The second byte, or the first again when the text ends there. That case is always a single
  // byte, for which none of the tests below applies.
  const unsigned char d = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
  // Four first bytes narrow the range of the second: E0 and F0 to exclude overlong forms, ED to
  // exclude surrogates, F4 to stay at or below U+10FFFF. So E2 82 AC gives 3, but ED A0 80 gives
  // 0.
  if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) || (c == 0xF0 && d < 0x90) ||
      (c == 0xF4 && d >= 0x90))
    return 0;
  return n;
}

}  // namespace

// Gives a complete JSON string, quotes included, that is valid UTF-8 whatever bytes come in.
// Captions need this, as their bytes come from the player.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char buf[8];
    if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7F) {
      // Six characters and the terminator, within the eight of buf.
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    } else if (c >= 0x80) {
      const size_t n = Utf8Length(text, i);
      // Only one byte is given up, and reading resumes at the next: ED A0 80 becomes three
      // replacement characters, and a valid letter after a bad byte survives.
      if (n == 0) {
        out += "\\ufffd";  // not UTF-8: the replacement character, never a wrong letter
        ++i;
      } else {
        out.append(text, i, n);
        i += n;
      }
      // i already stands behind the sequence, so the shared step at the end of the loop must be
      // skipped.
      continue;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out + "\"";
}

// For people, not for JSON: control characters become \xNN and bytes from 0x80 up pass unchanged.
// A newline turns into \x0A, so the result stays on one line.
std::string QuotedText(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    char buf[8];
    if (c == '"') out += "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c < 0x20 || c == 0x7F) {
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string HexHandle(uint32_t handle) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(handle));
  return buf;
}

std::string FormatStatusText(const Status& s) {
  std::string out;
  out += std::string("state:       ") + AmpStateName(s.ampState) + "\n";
  out += "position:    " + s.positionText + " of " + s.lengthText + " (" + Num(s.positionMs) +
         " of " + Num(s.lengthMs) + " ms)\n";
  out += "stream:      " + Num(s.bitRate) + " kbit/s, " + Num(s.sampleRate) + " kHz, " +
         (s.stereo ? "stereo" : "not stereo") + "\n";
  // The length decides, not the position, so an empty list never shows an entry number.
  if (s.listLength == 0)
    out += "playlist:    empty\n";
  else
    out += "playlist:    entry " + Num(s.listPos) + " of " + Num(s.listLength) + "\n";
  out += std::string("equaliser:   ") + OnOff(s.eqOn) + ", auto-load " + OnOff(s.eqAutoLoad) +
         "\n";
  out += "caption:     " + QuotedText(s.caption) + "\n";
  out += std::string("window:      ") + WindowStateName(s.windowState) + " at " + Num(s.x) +
         "," + Num(s.y) + "\n";
  out += std::string("on top:      ") + YesNo(s.onTop) + "\n";
  return out;
}

// The caption stands last because it is free text and may contain spaces or words that look like
// the other parts.
std::string FormatStatusLine(const Status& s) {
  const std::string entry = s.listLength == 0
                                ? "playlist empty"
                                : "entry " + Num(s.listPos) + "/" + Num(s.listLength);
  return std::string(AmpStateName(s.ampState)) + " " + s.positionSeconds + "/" +
         s.lengthSeconds + " " + entry + " eq " +
         OnOff(s.eqOn) + " autoload " + OnOff(s.eqAutoLoad) + " window " +
         WindowStateName(s.windowState) + " " + Num(s.x) + "," + Num(s.y) +
         (s.onTop ? " ontop" : "") + " caption " + QuotedText(s.caption);
}

namespace {

// Every field of the status once: its JSON key and its value as JSON and as plain text.
struct Field {
  // json is ready to be placed after a key, with quotes if it is a string; text is the same value
  // bare, for templates.
  std::string key;
  std::string json;
  std::string text;
};

std::vector<Field> Fields(const Status& s) {
  // The helpers leave the key empty; the loop below fills it in from the row. A new row here
  // becomes a JSON member and a template field at once, in this order.
  auto num = [](int64_t v) { return Field{"", Num(v), Num(v)}; };
  auto flag = [](bool b) { return Field{"", JsonBool(b), JsonBool(b)}; };
  auto text = [](const std::string& t) { return Field{"", JsonString(t), t}; };
  std::vector<std::pair<const char*, Field>> rows = {
      {"state", text(AmpStateName(s.ampState))},
      {"position_ms", num(s.positionMs)},
      {"length_ms", num(s.lengthMs)},
      {"bit_rate_kbps", num(s.bitRate)},
      {"sample_rate_khz", num(s.sampleRate)},
      {"stereo", flag(s.stereo)},
      {"list_position", num(s.listPos)},
      {"list_length", num(s.listLength)},
      {"eq_on", flag(s.eqOn)},
      {"eq_autoload", flag(s.eqAutoLoad)},
      {"caption", text(s.caption)},
      {"artist", text(s.artist)},
      {"title", text(s.title)},
      {"window_state", text(WindowStateName(s.windowState))},
      {"x", num(s.x)},
      {"y", num(s.y)},
      {"on_top", flag(s.onTop)},
  };
  std::vector<Field> out;
  for (auto& r : rows) {
    r.second.key = r.first;
    out.push_back(r.second);
  }
  return out;
}

// The template's pieces: literal text and field names. False at the first fault.
bool ScanTemplate(const std::string& t, std::vector<std::pair<bool, std::string>>* pieces,
                  std::string* error) {
  // Each piece is a pair: false with literal text, true with a field name. "{state}: {{x}}" gives
  // an empty literal, the field state, and the literal ": {x}".
  std::string literal;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    // Doubled braces have to be recognised before single ones, or "{{" would be taken for the
    // start of a field.
    if ((c == '{' || c == '}') && i + 1 < t.size() && t[i + 1] == c) {
      literal += c;
      ++i;
    } else if (c == '{') {
      size_t end = t.find('}', i + 1);
      if (end == std::string::npos) {
        *error = "a \"{\" without its \"}\" (write {{ for a brace)";
        return false;
      }
      std::string name = t.substr(i + 1, end - i - 1);
      const auto& known = TemplateFields();
      bool found = false;
      for (const auto& k : known) found = found || k == name;
      if (!found) {
        *error = "unknown field {" + name + "} (fields:";
        for (const auto& k : known) *error += " {" + k + "}";
        *error += ")";
        return false;
      }
      // The literal goes in ahead of the field, even when empty, to keep the order of the
      // template.
      pieces->push_back({false, literal});
      pieces->push_back({true, name});
      literal.clear();
      // Stands on the closing brace; the loop's own step moves past it.
      i = end;
    } else if (c == '}') {
      *error = "a \"}\" without its \"{\" (write }} for a brace)";
      return false;
    } else {
      literal += c;
    }
  }
  pieces->push_back({false, literal});
  return true;
}

}  // namespace

std::string FormatStatusJson(const Status& s) {
  std::string out = "{";
  // Only the opening brace is in out before the first field, so a size above 1 calls for a comma.
  for (const auto& f : Fields(s)) out += (out.size() > 1 ? ",\"" : "\"") + f.key + "\":" + f.json;
  return out + "}";
}

const std::vector<std::string>& TemplateFields() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    // A default Status is enough, since only the keys are used. The two names added below are not
    // in Fields: FillTemplate has a branch for each, and a further one without a branch would
    // print nothing.
    for (const auto& f : Fields(Status())) n.push_back(f.key);
    n.push_back("position");
    n.push_back("length");
    return n;
  }();
  return names;
}

bool CheckTemplate(const std::string& tmpl, std::string* error) {
  std::vector<std::pair<bool, std::string>> pieces;
  return ScanTemplate(tmpl, &pieces, error);
}

std::string FillTemplate(const std::string& tmpl, const Status& s) {
  std::vector<std::pair<bool, std::string>> pieces;
  std::string error;
  // A faulty template yields an empty text without a message; the fault is reported by
  // CheckTemplate beforehand.
  if (!ScanTemplate(tmpl, &pieces, &error)) return "";
  const std::vector<Field> fields = Fields(s);
  std::string out;
  for (const auto& p : pieces) {
    if (!p.first) {
      out += p.second;
    } else if (p.second == "position") {
      out += s.positionSeconds;
    } else if (p.second == "length") {
      out += s.lengthSeconds;
    } else {
      for (const auto& f : fields)
        if (f.key == p.second) out += f.text;
    }
  }
  return out;
}

// Taking the array by reference fixes its length at kEqBands, so an array of another size does not
// compile.
std::string EqJson(const int32_t (&bands)[kEqBands], int32_t preamp, bool on, bool autoload) {
  std::string out = "{\"bands\":[";
  for (int i = 0; i < kEqBands; ++i) out += (i ? "," : "") + std::to_string(bands[i]);
  return out + "],\"preamp\":" + std::to_string(preamp) + ",\"on\":" + JsonBool(on) +
         ",\"autoload\":" + JsonBool(autoload) + "}";
}

}  // namespace lyrobe_acts
