#include "output.h"

#include <windows.h>

#include "text_args.h"

namespace lyrobe_cli {

namespace {

// 0 when written whole, else the platform's error.
DWORD Write(DWORD which, const std::string& utf8) {
  if (utf8.empty()) return 0;
  HANDLE h = GetStdHandle(which);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return 0;  // no stream to write to: nothing lost
  DWORD mode = 0, written = 0;
  if (GetConsoleMode(h, &mode)) {
    const std::wstring wide = Utf8ToWide(utf8);
    if (!WriteConsoleW(h, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr))
      return GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
    return 0;
  }
  for (size_t done = 0; done < utf8.size();) {
    if (!WriteFile(h, utf8.data() + done, static_cast<DWORD>(utf8.size() - done), &written,
                   nullptr))
      return GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
    if (written == 0) return ERROR_WRITE_FAULT;
    done += written;
  }
  return 0;
}

bool g_told = false;

}  // namespace

bool WriteOut(const std::string& utf8) {
  const DWORD error = Write(STD_OUTPUT_HANDLE, utf8);
  if (error == 0) return true;
  // A reader that has gone (`lyrobe follow | head -n 1`) is the end of the output, not news.
  if (!g_told && error != ERROR_BROKEN_PIPE && error != ERROR_NO_DATA &&
      error != ERROR_PIPE_NOT_CONNECTED) {
    g_told = true;
    WriteErr("lyrobe: stdout could not be written (error " + std::to_string(error) + ")\n");
  }
  return false;
}

void WriteErr(const std::string& utf8) { Write(STD_ERROR_HANDLE, utf8); }

int Emit(const lyrobe_acts::Reply& reply) {
  const bool written = WriteOut(reply.out);
  WriteErr(reply.err);
  return written || reply.status != lyrobe_acts::kExitOk ? reply.status : lyrobe_acts::kExitNoOutput;
}

}  // namespace lyrobe_cli
