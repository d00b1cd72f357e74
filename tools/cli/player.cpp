#include "player.h"

#include "parse.h"

namespace lyrobe_cli {

bool LoadLyrobe(LyrobeExports* x, std::string* error) {
  char path[MAX_PATH + 32];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) {
    *error = "cannot find the folder of lyrobe.exe";
    return false;
  }
  while (n > 0 && path[n - 1] != '\\' && path[n - 1] != '/') --n;
  path[n] = 0;
  std::string file = std::string(path) + LYROBE_DLL_NAME;
  HMODULE module = LoadLibraryA(file.c_str());
  if (!module) {
    *error = "cannot load " + file + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  int found = lyrobe_load_exports(module, x);
  if (found != LYROBE_EXPORT_COUNT) {
    *error = file + " lacks " + std::to_string(LYROBE_EXPORT_COUNT - found) + " of its " +
             std::to_string(LYROBE_EXPORT_COUNT) + " exports";
    return false;
  }
  return true;
}

CountedArg::CountedArg(const std::string& text)
    : storage_(LYROBE_COUNTED_STRING_SIZE(text.size())) {
  chars_ = lyrobe_counted_string(storage_.data(), storage_.size(), text.data(),
                                 static_cast<int32_t>(text.size()), 1);
}

std::string TimeText(const LyrobeExports& x, int32_t ms, uint32_t format) {
  char buffer[LYROBE_TIME_TEXT_SIZE];
  x.IntToTimeStr(ms, format, buffer, LYROBE_TIME_TEXT_SIZE - 1);
  return buffer;
}

std::string Caption(const LyrobeExports& x) {
  char buffer[LYROBE_CAPTION_SIZE] = {0};
  x.GetAmpCaption(buffer, LYROBE_CAPTION_SIZE);
  return buffer;
}

Status ReadStatus(const LyrobeExports& x) {
  Status s;
  s.ampState = x.GetAmpState();
  s.positionMs = x.GetSongPos();
  s.lengthMs = x.GetSongLength();
  s.positionText = TimeText(x, s.positionMs, LYROBE_TIME_MIN_SEC_MS);
  s.lengthText = TimeText(x, s.lengthMs, LYROBE_TIME_MIN_SEC_MS);
  s.positionSeconds = TimeText(x, s.positionMs, LYROBE_TIME_MIN_SEC);
  s.lengthSeconds = TimeText(x, s.lengthMs, LYROBE_TIME_MIN_SEC);
  s.bitRate = x.GetBitRate();
  s.sampleRate = x.GetSampleRate();
  s.stereo = x.GetStereo() != 0;
  s.listPos = x.GetPlayListPos();
  s.listLength = x.GetListLength();
  s.eqOn = x.GetEQOn() != 0;
  s.eqAutoLoad = x.GetEQAutoLoad() != 0;
  s.caption = Caption(x);
  s.windowState = x.GetAmpWindowState();
  x.GetAmpPos(&s.x, &s.y);
  s.onTop = x.GetOnTop() != 0;
  return s;
}

std::string NoPlayerMessage(const LyrobeExports& x) {
  HWND window = x.WinampWindow();
  if (window)
    return "the window " + HandleText(window) +
           " of class \"" LYROBE_PLAYER_WINDOW_CLASS "\" does not answer as a player";
  return "no player window found (class \"" LYROBE_PLAYER_WINDOW_CLASS "\"): start the player, "
         "or `lyrobe launch --wait`, or the stand-in (lyrobe-standin.exe), then try again";
}

std::string HandleText(HWND window) {
  return HexHandle(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)));
}

std::string FullPath(const std::string& name) {
  if (!NeedsFullPath(name)) return name;
  DWORD n = GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
  if (n == 0) return name;
  std::string full(n, '\0');
  DWORD written = GetFullPathNameA(name.c_str(), n, &full[0], nullptr);
  if (written == 0 || written >= n) return name;
  full.resize(written);
  return full;
}

}  // namespace lyrobe_cli
