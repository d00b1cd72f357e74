/* What a C runtime would give, for the hosts built the MSVC way without one (msvc_host.c,
 * msvc_host_lib.c): the routines the compiler may call, and host_put, the output of
 * host_checks.h's lines through WriteFile. Include once, after <windows.h> (lyrobe.h). */
#ifndef LYROBE_TESTS_NO_RUNTIME_H
#define LYROBE_TESTS_NO_RUNTIME_H

void* memcpy(void* destination, const void* source, size_t count) {
  unsigned char* d = (unsigned char*)destination;
  const unsigned char* s = (const unsigned char*)source;
  while (count--) *d++ = *s++;
  return destination;
}

void* memset(void* destination, int value, size_t count) {
  unsigned char* d = (unsigned char*)destination;
  while (count--) *d++ = (unsigned char)value;
  return destination;
}

size_t strlen(const char* text) {
  const char* end = text;
  while (*end) ++end;
  return (size_t)(end - text);
}

int memcmp(const void* a, const void* b, size_t count) {
  const unsigned char* x = (const unsigned char*)a;
  const unsigned char* y = (const unsigned char*)b;
  for (; count; --count, ++x, ++y) {
    if (*x != *y) return *x < *y ? -1 : 1;
  }
  return 0;
}

static void host_put(const char* text) {
  DWORD written;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, (DWORD)strlen(text), &written, NULL);
}

#endif
