// The window: caption, position, state, always-on-top, keys, dialogs, close.
#include "host/job_steps.h"
#include "host/pure/messages.h"
#include "host/pure/ranges.h"
#include "host/simple_calls.h"
#include "host/wide_text.h"

using namespace lyrobe_host;

namespace {

// SendKey posts the key of a character without its modifiers (the virtual-key code of
// VkKeyScanA, Shift dropped): only characters that the keyboard layout types with no modifier
// are typed as themselves. The bytes to type, and *refused naming the others.
std::string KeyBytes(const std::string& utf8, std::string* refused) {
  const std::wstring chars = Utf8ToWide(utf8);
  std::string bytes;
  for (size_t i = 0; i < chars.size(); ++i) {
    // Characters beyond U+FFFF take two UTF-16 units. Both are taken as one character, so it is
    // judged once and shown whole in *refused; i then moves past the second unit.
    const size_t units = chars[i] >= 0xD800 && chars[i] < 0xDC00 && i + 1 < chars.size() ? 2 : 1;
    const std::wstring one = chars.substr(i, units);
    i += units - 1;
    std::string ansi;
    // A character must convert exactly, and to a single byte of the ANSI code page. In a code page
    // with two-byte characters, those are refused here too.
    const bool exact = ToCodePageExact(one, GetACP(), &ansi);
    const SHORT key = exact && ansi.size() == 1 ? VkKeyScanA(ansi[0]) : -1;
    // The high byte from VkKeyScanA holds the modifiers, and -1 means no key. On a US layout 'a'
    // gives 0x0041 and is typed; 'A' gives 0x0141, needs Shift and is refused.
    if (key == -1 || (key & 0xFF00) != 0) {
      *refused += (refused->empty() ? "\"" : ", \"") + WideToUtf8(one) + "\"";
      continue;
    }
    bytes += ansi;
  }
  return bytes;
}

// refused is the list KeyBytes built, already quoted, such as "A", "!".
std::string KeysRefused(const std::string& refused) {
  return "the keyboard layout types " + refused +
         " only with Shift or another modifier, or not at all, and SendKey sends no modifier; "
         "nothing was typed";
}

}  // namespace

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_set_caption(LyrobeHost* host,
                                                            const char* utf8_text) {
  if (!host) return NullHost();
  if (!utf8_text) return NullArgument(host, "the caption");
  std::string ansi, detail;
  // Text that cannot be converted is refused before anything is sent, with the reason in detail.
  // lyrobe_host_check_text makes the same conversion without a handle.
  if (!ToPlayerText(utf8_text, "the caption", &ansi, &detail))
    return Result(host, LYROBE_BAD_ARGUMENT, detail);
  return WithCountedText(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, x.SetAmpCaption(lyrobe_counted_string(j.counted.data(), j.counted.size(),
                                                            j.text.data(),
                                                            static_cast<int32_t>(j.text.size()), 1)));
  }, ansi, false);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_check_text(const char* utf8_text) {
  if (!utf8_text) return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("the text"));
  std::string ansi, detail;
  if (!ToPlayerText(utf8_text, "the text", &ansi, &detail))
    return Result(nullptr, LYROBE_BAD_ARGUMENT, detail);
  return Ok();
}

// Any x and y are passed on, since a screen left of or above the main one has negative
// coordinates.
extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_move(LyrobeHost* host, int32_t x, int32_t y) {
  if (!host) return NullHost();
  // Takes the reply of SetAmpPos. A call that went well but replied 0 gives LYROBE_REFUSED, while
  // a failed call returns its own code.
  int32_t moved = 0;
  const int32_t code = Simple(host, [](Job& j, const LyrobeExports& e) {
    LYROBE_STEP(j, e, j.out[0] = e.SetAmpPos(j.in[0], j.in[1]));
  }, x, y, false, &moved);
  if (code != LYROBE_OK) return code;
  if (!moved) return Result(host, LYROBE_REFUSED, "the window could not be moved");
  return Ok();
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_set_window_state(LyrobeHost* host,
                                                                 int32_t state) {
  if (!host) return NullHost();
  // Tested while signed, ahead of the cast in the work.
  if (state < 0 || state > 2)
    return Result(host, LYROBE_BAD_ARGUMENT, RangeDetail("the window state", state, 0, 2));
  return Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, x.SetAmpWindowState(static_cast<uint32_t>(j.in[0])));
  }, state);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_window_state(LyrobeHost* host, int32_t* state) {
  if (!host) return NullHost();
  if (!state) return NullArgument(host, "state");
  // A local takes the value first, so *state changes on success alone.
  int32_t value = 0;
  const int32_t code = Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, j.out[0] = x.GetAmpWindowState());
  }, 0, 0, false, &value);
  if (code == LYROBE_OK) *state = value;
  return code;
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_on_top(LyrobeHost* host, int32_t* on) {
  if (!host) return NullHost();
  if (!on) return NullArgument(host, "on");
  int32_t value = 0;
  const int32_t code = Simple(host, [](Job& j, const LyrobeExports& x) {
    // Made 0 or 1, whatever nonzero value the library answers.
    LYROBE_STEP(j, x, j.out[0] = x.GetOnTop() != 0);
  }, 0, 0, false, &value);
  if (code == LYROBE_OK) *on = value;
  return code;
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_set_on_top(LyrobeHost* host, int32_t on) {
  if (!host) return NullHost();
  if (!IsSwitch(on)) return Result(host, LYROBE_BAD_ARGUMENT, RangeDetail("on", on, 0, 1));
  return Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, x.SetOnTop(static_cast<uint32_t>(j.in[0])));
  }, on, 0, true);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_toggle_on_top(LyrobeHost* host) {
  if (!host) return NullHost();
  // Gives back no new state: a caller that needs it asks lyrobe_host_on_top.
  return Simple(host, [](Job& j, const LyrobeExports& x) {
    LYROBE_STEP(j, x, x.ChangeAlwaysOnTop());
  });
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_check_keys(const char* utf8_chars) {
  if (!utf8_chars) return Result(nullptr, LYROBE_BAD_ARGUMENT, NullArgumentDetail("the keys"));
  std::string refused;
  // The bytes are thrown away; what counts is whether refused stays empty. An empty string is
  // accepted.
  KeyBytes(utf8_chars, &refused);
  if (!refused.empty()) return Result(nullptr, LYROBE_BAD_ARGUMENT, KeysRefused(refused));
  return Ok();
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_send_keys(LyrobeHost* host,
                                                          const char* utf8_chars,
                                                          int32_t* typed) {
  if (!host) return NullHost();
  if (!utf8_chars) return NullArgument(host, "the keys");
  std::string refused;
  const std::string bytes = KeyBytes(utf8_chars, &refused);
  // One refused character refuses the whole text before a job is made: "abC" types nothing on a
  // layout that needs Shift for C.
  if (!refused.empty()) return Result(host, LYROBE_BAD_ARGUMENT, KeysRefused(refused));
  Job* job = NewJob([](Job& j, const LyrobeExports& x) {
    // The unsigned type keeps bytes from 0x80 up positive: 0xE9 goes out as 233, not as -23.
    for (unsigned char c : j.text) LYROBE_STEP(j, x, x.SendKey(c));
  });
  job->text = bytes;
  // KeyBytes gives one byte for each accepted character, so this is also the number of characters.
  const int32_t count = static_cast<int32_t>(bytes.size());
  return CallAndRead(host, job, [&](Job&) {
    if (typed) *typed = count;
    return Ok();
  });
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_dialog(LyrobeHost* host, int32_t dialog) {
  if (!host) return NullHost();
  if (dialog < LYROBE_DIALOG_LOAD || dialog > LYROBE_DIALOG_ABOUT)
    return Result(host, LYROBE_BAD_ARGUMENT, RangeDetail("the dialog", dialog, 0, 4));
  return Simple(host, [](Job& j, const LyrobeExports& x) {
    // The range test has already refused values outside the dialog codes, so default stands for
    // the about box.
    switch (j.in[0]) {
      case LYROBE_DIALOG_LOAD: LYROBE_STEP(j, x, x.LoadFileBox()); break;
      case LYROBE_DIALOG_PREFS: LYROBE_STEP(j, x, x.PrefBox()); break;
      case LYROBE_DIALOG_EQ: LYROBE_STEP(j, x, x.EQWindow()); break;
      case LYROBE_DIALOG_PLAYLIST: LYROBE_STEP(j, x, x.PlayListWindow()); break;
      default: LYROBE_STEP(j, x, x.AboutBox()); break;
    }
  }, dialog);
}

extern "C" int32_t LYROBE_HOST_CALL lyrobe_host_close(LyrobeHost* host) {
  if (!host) return NullHost();
  // A window that is already gone is an error of its own here, ahead of the job, so that closing
  // it is not reported as done.
  if (!IsWindow(host->window))
    return Result(host, LYROBE_NO_PLAYER, GoneDetail(reinterpret_cast<uintptr_t>(host->window)));
  Job* job = NewJob([](Job& j, const LyrobeExports& x) { LYROBE_STEP(j, x, x.CloseWinAmp()); });
  // The window is expected to go away as a result of this very call.
  job->mayVanish = true;
  return CallAndRead(host, job, [&](Job&) { return Ok(); });
}
