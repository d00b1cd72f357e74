#include "output.h"

#include <windows.h>

#include "text_args.h"

namespace lyrobe_cli {

namespace {

void Write(DWORD which, const std::string& utf8) {
  if (utf8.empty()) return;
  HANDLE h = GetStdHandle(which);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0, written = 0;
  if (GetConsoleMode(h, &mode)) {
    const std::wstring wide = Utf8ToWide(utf8);
    WriteConsoleW(h, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  for (size_t done = 0; done < utf8.size();) {
    if (!WriteFile(h, utf8.data() + done, static_cast<DWORD>(utf8.size() - done), &written,
                   nullptr) ||
        written == 0)
      return;
    done += written;
  }
}

}  // namespace

void WriteOut(const std::string& utf8) { Write(STD_OUTPUT_HANDLE, utf8); }
void WriteErr(const std::string& utf8) { Write(STD_ERROR_HANDLE, utf8); }

int Emit(const Reply& reply) {
  WriteOut(reply.out);
  WriteErr(reply.err);
  return reply.status;
}

}  // namespace lyrobe_cli
