// Cleaning the registered open command: keep what stands before the first "%1", then drop
// every double quote; blanks stay as they are.
#include "core/launch_command.h"

#include <string>

#include <gtest/gtest.h>

#include "buffers.h"

namespace {

using lyrobe::CleanLaunchCommand;
using lyrobe_test::CanaryBuffer;
using lyrobe_test::ExactCopy;

// Cleans `raw` given as a buffer with no NUL after it, into an output of exactly
// raw.size() + 1 bytes; checks that the result is the length of the NUL-terminated output.
std::string Clean(const std::string& raw) {
  auto input = ExactCopy(raw);
  CanaryBuffer out(raw.size() + 1);
  const size_t length = CleanLaunchCommand(input.get(), raw.size(), out.data());
  EXPECT_LE(length, raw.size());
  if (length > raw.size()) return "<result too long>";
  EXPECT_EQ(out[length], '\0');
  return std::string(out.data(), length);
}

struct Case {
  const char* name;
  std::string raw;
  std::string cleaned;
};

const std::string kLongPath = "C:\\" + std::string(99970, 'a') + "\\winamp.exe";

const Case kCases[] = {
    {"quoted path, blank, quoted %1",
     "\"C:\\Program Files\\Winamp\\winamp.exe\" \"%1\"", "C:\\Program Files\\Winamp\\winamp.exe "},
    {"no %1: only the quotes go", "\"C:\\Program Files\\Winamp\\winamp.exe\" /ADD",
     "C:\\Program Files\\Winamp\\winamp.exe /ADD"},
    {"starting with %1", "%1 \"C:\\winamp.exe\"", ""},
    {"exactly %1", "%1", ""},
    {"%1 twice", "\"C:\\winamp.exe\" %1 /x %1", "C:\\winamp.exe "},
    {"%1 glued twice", "C:\\winamp.exe %1%1", "C:\\winamp.exe "},
    {"no quotes and no %1", "C:\\Winamp\\winamp.exe /play", "C:\\Winamp\\winamp.exe /play"},
    {"empty", "", ""},
    {"only quotes", "\"\"\"", ""},
    {"blanks neither trimmed nor collapsed", "  \"C:\\a  b\\w.exe\"   \"%1\"  ",
     "  C:\\a  b\\w.exe   "},
    {"later placeholders dropped with the first", "\"C:\\w.exe\" \"%1\" %2 %*", "C:\\w.exe "},
    {"%2 alone is kept", "\"C:\\w.exe\" %2", "C:\\w.exe %2"},
    {"lone % at the end", "\"C:\\w.exe\" %", "C:\\w.exe %"},
    {"lone % then 1 apart", "C:\\w.exe % 1", "C:\\w.exe % 1"},
    {"%% before 1", "C:\\100%%1", "C:\\100%"},
    {"%1 inside the path", "C:\\dir%1x\\w.exe", "C:\\dir"},
    // The search runs before the quotes go: a quote between % and 1 hides the placeholder.
    {"quote between % and 1", "C:\\w%\"1.exe", "C:\\w%1.exe"},
    {"1 before %", "C:\\1%.exe", "C:\\1%.exe"},
    {"high bytes stay", "\"C:\\M\xfcsik\\w.exe\" \"%1\"", "C:\\M\xfcsik\\w.exe "},
    // Far beyond 16-bit counts: 100000 characters and more.
    {"long quoted path with %1", "\"" + kLongPath + "\" \"%1\"", kLongPath + " "},
    {"long command, no quotes, no %1", std::string(100000, 'b'), std::string(100000, 'b')},
    {"%1 after 70000 characters", std::string(70000, 'c') + "%1" + std::string(100, 'd'),
     std::string(70000, 'c')},
    {"%1 at 65535", std::string(65535, 'e') + "%1x", std::string(65535, 'e')},
    {"quote after 65536 characters", std::string(65536, 'f') + "\"g\"", std::string(65536, 'f') + "g"},
    {"%1 at index 65536, which is 0 in 16 bits",
     std::string(65536, 'h') + "%1" + "tail", std::string(65536, 'h')},
};

TEST(LaunchCommand, Table) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Clean(c.raw), c.cleaned);
  }
}

// The length says where the text ends, whatever follows in memory: a "%1" that straddles the
// end is no "%1", and nothing past the end is read (the copy has no NUL after it).
TEST(LaunchCommand, EndsAtTheGivenLength) {
  const std::string full = "\"C:\\w.exe\" %1";
  const struct { size_t length; std::string cleaned; } kCases[] = {
      {full.size(), "C:\\w.exe "},
      {full.size() - 1, "C:\\w.exe %"},
      {full.size() - 2, "C:\\w.exe "},
      {1, ""},
      {0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.length);
    auto input = ExactCopy(full.substr(0, c.length));
    // The next bytes in a larger block would complete the placeholder; they must not count.
    std::string block = full + "1";
    CanaryBuffer out(c.length + 1);
    ASSERT_EQ(CleanLaunchCommand(block.data(), c.length, out.data()), c.cleaned.size());
    EXPECT_EQ(std::string(out.data()), c.cleaned);
    CanaryBuffer exact(c.length + 1);
    ASSERT_EQ(CleanLaunchCommand(input.get(), c.length, exact.data()), c.cleaned.size());
    EXPECT_EQ(std::string(exact.data()), c.cleaned);
  }
}

}  // namespace
