#include "util/time_text.h"

#include <gtest/gtest.h>

TEST(TimeText, WorkedExample) {
  char out[16];
  EXPECT_EQ(lyrobe::FormatTimeText(3723456, 0, out), 12);
  EXPECT_STREQ(out, "01:02:03.456");
}
