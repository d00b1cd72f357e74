/* The checks of the C hosts (c_host.c linked with MinGW, msvc_host.c built the MSVC way,
 * player_answers_host.c loading the DLL). Each check prints one line, "PASS what" or
 * "FAIL what: ...", through the host's own host_put (the MSVC host has no C runtime), and counts
 * its failures in host_failures. Nothing here needs a C runtime but memcpy, which every host
 * has. The functions are static inline: a host compiles only those it calls.
 *
 * Include after lyrobe.h in one file of the host; check_import_table and find_player call the
 * linked exports (LYROBE_API declaring dllimport). */
#ifndef LYROBE_TESTS_HOST_CHECKS_H
#define LYROBE_TESTS_HOST_CHECKS_H

/* The host writes TEXT (a line, ending in a newline) to its standard output. */
static void host_put(const char* text);

static int host_failures = 0;

/* A line under construction, cut at its size. */
typedef struct {
  char text[512];
  unsigned used;
} HostLine;

static inline void host_line_text(HostLine* line, const char* text) {
  while (*text && line->used + 1 < sizeof line->text) line->text[line->used++] = *text++;
  line->text[line->used] = '\0';
}

/* Decimal by subtraction: no 64-bit division, which would need the runtime's helpers on x86. */
static inline void host_line_int(HostLine* line, long long value) {
  static const unsigned long long tens[] = {
      10000000000000000000ull, 1000000000000000000ull, 100000000000000000ull,
      10000000000000000ull, 1000000000000000ull, 100000000000000ull, 10000000000000ull,
      1000000000000ull, 100000000000ull, 10000000000ull, 1000000000ull, 100000000ull,
      10000000ull, 1000000ull, 100000ull, 10000ull, 1000ull, 100ull, 10ull, 1ull};
  unsigned long long rest = value < 0 ? 0ull - (unsigned long long)value : (unsigned long long)value;
  char digits[24];
  unsigned n = 0, i;
  int started = 0;
  if (value < 0) digits[n++] = '-';
  for (i = 0; i < sizeof tens / sizeof tens[0]; ++i) {
    char digit = '0';
    while (rest >= tens[i]) rest -= tens[i], ++digit;
    if (digit != '0' || started || tens[i] == 1) digits[n++] = digit, started = 1;
  }
  digits[n] = '\0';
  host_line_text(line, digits);
}

/* The line of one check: "PASS what" or "FAIL what" and then the details, which come between
 * host_line_start and host_line_end. */
static inline void host_line_start(HostLine* line, int ok, const char* what) {
  line->used = 0;
  host_line_text(line, ok ? "PASS " : "FAIL ");
  host_line_text(line, what);
}

static inline void host_line_end(HostLine* line, int ok) {
  host_line_text(line, "\n");
  host_put(line->text);
  if (!ok) ++host_failures;
}

static inline void check_int(const char* what, long long expected, long long got) {
  HostLine line;
  const int ok = expected == got;
  host_line_start(&line, ok, what);
  if (!ok) {
    host_line_text(&line, ": expected ");
    host_line_int(&line, expected);
    host_line_text(&line, ", got ");
    host_line_int(&line, got);
  }
  host_line_end(&line, ok);
}

static inline int host_same_text(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

static inline void check_text(const char* what, const char* expected, const char* got) {
  HostLine line;
  const int ok = host_same_text(expected, got);
  host_line_start(&line, ok, what);
  if (!ok) {
    host_line_text(&line, ": expected \"");
    host_line_text(&line, expected);
    host_line_text(&line, "\", got \"");
    host_line_text(&line, got);
    host_line_text(&line, "\"");
  }
  host_line_end(&line, ok);
}

/* A condition, with a number that tells more when it fails: "FAIL what (detail)". */
static inline void check_true(const char* what, int ok, long long detail) {
  HostLine line;
  host_line_start(&line, ok, what);
  if (!ok) {
    host_line_text(&line, " (");
    host_line_int(&line, detail);
    host_line_text(&line, ")");
  }
  host_line_end(&line, ok);
}

/* Every export linked by name (through the import table) is the DLL's export of that name and
 * ordinal, and the table has LYROBE_EXPORT_COUNT rows. */
static inline void check_import_table(void) {
  HMODULE dll = GetModuleHandleA(LYROBE_DLL_NAME);
  long long bound = 0, total = 0;
  if (!dll) {
    check_int("lyrobeDLL.dll is loaded by the import table", 1, 0);
    return;
  }
#define HOST_CHECK_IMPORT(result, name, cname, ordinal, bytes, params)                 \
  {                                                                                    \
    FARPROC by_name = GetProcAddress(dll, #name);                                      \
    FARPROC by_ordinal = GetProcAddress(dll, MAKEINTRESOURCEA(ordinal));               \
    FARPROC imported;                                                                  \
    LyrobeFn_##name p = &cname;                                                        \
    memcpy(&imported, &p, sizeof imported);                                            \
    ++total;                                                                           \
    if (by_name && by_name == by_ordinal && by_name == imported) {                     \
      ++bound;                                                                         \
    } else {                                                                           \
      check_int("import " #name " is the DLL's export of its name and ordinal", 1, 0); \
    }                                                                                  \
  }
  LYROBE_EXPORTS(HOST_CHECK_IMPORT)
#undef HOST_CHECK_IMPORT
  check_int("all exports imported by name match the DLL's names and ordinals", total, bound);
  check_int("the export table has 67 rows", LYROBE_EXPORT_COUNT, total);
}

/* The stand-in starts in its own process: wait until its window answers. */
static inline int find_player(void) {
  int i;
  for (i = 0; i < 200; ++i) {
    if (FindWinamp()) return 1;
    Sleep(50);
  }
  return 0;
}

#endif
