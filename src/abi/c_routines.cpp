// The few C library routines the DLL's code calls, or the compiler emits calls to, defined here
// because the DLL links no C runtime (no msvcrt import, no start-up code). Each is the plain
// byte-wise form, written so that GCC cannot turn it back into a call to the very function it
// implements (string instructions for the two memory routines).
#include <string.h>  // their declarations, which these definitions match

extern "C" {

void* memcpy(void* destination, const void* source, size_t count) {
  void* d = destination;
  __asm__ volatile("rep movsb" : "+D"(d), "+S"(source), "+c"(count) : : "memory");
  return destination;
}

void* memset(void* destination, int value, size_t count) {
  void* d = destination;
  __asm__ volatile("rep stosb" : "+D"(d), "+c"(count) : "a"(value) : "memory");
  return destination;
}

// Kept a loop at any optimisation level: GCC could otherwise recognise it as strlen itself.
__attribute__((optimize("no-tree-loop-distribute-patterns"))) size_t strlen(const char* text) {
  const char* end = text;
  while (*end) ++end;
  return static_cast<size_t>(end - text);
}

}  // extern "C"
