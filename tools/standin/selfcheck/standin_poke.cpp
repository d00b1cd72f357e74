// standin_poke.exe: sends or posts player messages to the window of class "Winamp v1.x" from
// another process, for trying out lyrobe-standin.exe and its journal by hand or from a script.
//
//   standin_poke STEP...    each reply of a sent message is printed on a line of its own
//   user ARG SEL | post-user ARG SEL | cmd ID | post-cmd ID | add TEXT (posted characters, then 0)
//   caption TEXT | close | sleep MS
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  HWND h = FindWindowA("Winamp v1.x", nullptr);
  if (!h) {
    std::fprintf(stderr, "no window of class Winamp v1.x\n");
    return 1;
  }
  auto num = [&](int i) { return i < argc ? std::strtol(argv[i], nullptr, 0) : 0L; };
  for (int i = 1; i < argc; ++i) {
    const char* s = argv[i];
    if (!std::strcmp(s, "user")) {
      std::printf("%ld\n", (long)SendMessageA(h, WM_USER, num(i + 1), num(i + 2)));
      i += 2;
    } else if (!std::strcmp(s, "post-user")) {
      PostMessageA(h, WM_USER, num(i + 1), num(i + 2));
      i += 2;
    } else if (!std::strcmp(s, "cmd")) {
      std::printf("%ld\n", (long)SendMessageA(h, WM_COMMAND, num(i + 1), 0));
      i += 1;
    } else if (!std::strcmp(s, "post-cmd")) {
      PostMessageA(h, WM_COMMAND, num(i + 1), 0);
      i += 1;
    } else if (!std::strcmp(s, "add") && i + 1 < argc) {
      for (const char* p = argv[++i]; *p; ++p) PostMessageA(h, WM_USER, (unsigned char)*p, 100);
      PostMessageA(h, WM_USER, 0, 100);
    } else if (!std::strcmp(s, "caption") && i + 1 < argc) {
      SetWindowTextA(h, argv[++i]);
    } else if (!std::strcmp(s, "close")) {
      PostMessageA(h, WM_CLOSE, 0, 0);
    } else if (!std::strcmp(s, "sleep")) {
      Sleep(num(++i));
    } else {
      std::fprintf(stderr, "unknown step %s\n", s);
      return 2;
    }
  }
  std::fflush(stdout);
  return 0;
}
