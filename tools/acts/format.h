// The player's status as lyrobe's faces show it: as text, as one line and as JSON (the CLI's
// status and the server's readings and events alike), and the equaliser's JSON. The states'
// names are the host library's. Pure: no Windows header; time texts come in already
// formatted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lyrobe_host.h"
#include "lyrobe_table.h"

namespace lyrobe_acts {

struct Status {
  int ampState = LYROBE_AMP_STOPPED;  // LyrobeAmpState
  int32_t positionMs = 0;
  int32_t lengthMs = 0;
  std::string positionText;  // M:SS.mmm as the library formats it
  std::string lengthText;
  std::string positionSeconds;  // M:SS, for the one-line form
  std::string lengthSeconds;
  int32_t bitRate = 0;
  int32_t sampleRate = 0;
  bool stereo = false;
  int32_t listPos = 0;  // from 1
  int32_t listLength = 0;
  bool eqOn = false;
  bool eqAutoLoad = false;
  std::string caption;  // UTF-8
  std::string artist;   // the entry's name in two lines, from the caption by the host
  std::string title;    // library's rule (src/host/pure/entry_name.h): artist "" without " - "
  int windowState = LYROBE_WINDOW_NORMAL;  // LyrobeWindowState
  int32_t x = 0, y = 0;
  bool onTop = false;
};

// The fields of the host library's status (the time texts, which only the text forms show, are
// left empty): the one reading of a LyrobeHostStatus, for lyrobe's commands and its server.
Status StatusFields(const LyrobeHostStatus& h);

std::string FormatStatusText(const Status& s);  // several labelled lines
std::string FormatStatusLine(const Status& s);  // one line, for follow
std::string FormatStatusJson(const Status& s);  // one JSON object on one line

// The equaliser as the server reads it: the bands at positions 0 to 9, the preamp at 10.
constexpr int kEqBands = 10;
constexpr int kEqPreamp = 10;
// {"bands":[10 values],"preamp":N,"on":bool,"autoload":bool}
std::string EqJson(const int32_t (&bands)[kEqBands], int32_t preamp, bool on, bool autoload);

// A status template of --format: fields in braces named as the JSON keys ({state},
// {position_ms}, {caption}, ...) plus {position} and {length} as M:SS; "{{" and "}}" stand for
// single braces. Numbers in decimal, switches true or false, texts as they are.
// CheckTemplate: false with *error naming the first unknown field or stray brace.
bool CheckTemplate(const std::string& tmpl, std::string* error);
// The template filled in from s; a template that CheckTemplate refuses gives "".
std::string FillTemplate(const std::string& tmpl, const Status& s);
// The field names, in the order of the JSON object, then position and length.
const std::vector<std::string>& TemplateFields();

// A JSON string literal of UTF-8 text, itself UTF-8 with the real characters: quotes and
// backslashes escaped, control characters and DEL as \u00XX, a byte that is not part of a
// UTF-8 character as \ufffd.
std::string JsonString(const std::string& text);
// A C-like quoted text for people: "..." with \" \\ and \xHH for control characters.
std::string QuotedText(const std::string& text);

std::string HexHandle(uint32_t handle);  // "0x0001002A"

}  // namespace lyrobe_acts
