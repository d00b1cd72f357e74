// The texts of the shell error boxes: four fixed texts, and the code in signed decimal for
// every other code of 32 or less.
#include "core/shell_errors.h"

#include <limits.h>
#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "buffers.h"

namespace {

using lyrobe::kShellErrorTextSize;
using lyrobe::ShellErrorText;
using lyrobe_test::CanaryBuffer;

TEST(ShellErrors, TextOfEveryCode) {
  const struct { int32_t code; const char* text; } kCases[] = {
      {0, "Error: Out of Memory"},
      {2, "Error: File not found"},
      {3, "Error: Directory not"},
      {11, "Fehler: Wrong format in EXE"},
      // Out of memory belongs to 0 alone; 8 is generic.
      {8, "Error Nr: 8 in ShellExecute"},
      {1, "Error Nr: 1 in ShellExecute"},
      {4, "Error Nr: 4 in ShellExecute"},
      {5, "Error Nr: 5 in ShellExecute"},
      {10, "Error Nr: 10 in ShellExecute"},
      {12, "Error Nr: 12 in ShellExecute"},
      {26, "Error Nr: 26 in ShellExecute"},
      {31, "Error Nr: 31 in ShellExecute"},
      {32, "Error Nr: 32 in ShellExecute"},
      {-1, "Error Nr: -1 in ShellExecute"},
      {-2, "Error Nr: -2 in ShellExecute"},
      {-1000, "Error Nr: -1000 in ShellExecute"},
      {INT_MIN + 1, "Error Nr: -2147483647 in ShellExecute"},
      {INT_MIN, "Error Nr: -2147483648 in ShellExecute"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    CanaryBuffer out(kShellErrorTextSize);  // exact: ASan reports a write beyond
    EXPECT_EQ(ShellErrorText(c.code, out.data()), static_cast<int32_t>(strlen(c.text)));
    EXPECT_STREQ(out.data(), c.text);
  }
}

TEST(ShellErrors, LongestTextFits) {
  // INT_MIN gives the longest text; the buffer size holds it and its NUL.
  EXPECT_GE(kShellErrorTextSize,
            static_cast<int32_t>(strlen("Error Nr: -2147483648 in ShellExecute") + 1));
}

TEST(ShellErrors, Caption) {
  EXPECT_STREQ(lyrobe::kShellErrorCaption, "Error DedidadUzi");
  EXPECT_EQ(sizeof lyrobe::kShellErrorCaption, 17u);
}

}  // namespace
