// Minimal checks for the stand-in's self-check: each failure is printed and counted.
#pragma once

#include <cstdio>

namespace selfcheck {
// Being inline, this is one counter shared by every source file that includes the header, so
// failures from all of them add up.
inline int failures = 0;
}

// The do/while wrapper makes the macro a single statement, usable in an unbraced if/else. A
// failure does not stop the run: the checks after it still execute.
#define CHECK(cond)                                                         \
  do {                                                                      \
    if (!(cond)) {                                                          \
      ++selfcheck::failures;                                                \
      std::printf("%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
    }                                                                       \
  } while (0)

// Each argument is evaluated once, into a long long, so integers of different widths compare by
// value and print with one format. The first is the actual value, the second the expected one.
#define CHECK_EQ(a, b)                                                              \
  do {                                                                              \
    long long va_ = (long long)(a), vb_ = (long long)(b);                           \
    if (va_ != vb_) {                                                               \
      ++selfcheck::failures;                                                        \
      std::printf("%s:%d: %s is %lld, expected %lld\n", __FILE__, __LINE__, #a, va_, \
                  vb_);                                                             \
    }                                                                               \
  } while (0)

int RunModelChecks();
int RunExeChecks();
