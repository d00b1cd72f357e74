// The host library's contract: the Pascal unit declares every function of the host library's
// table (include/lyrobe_host_table.h) as the table gives it, and TLyrobeHostStatus is the
// header's status struct field by field. Each failure names the first difference.
#include "host_contract.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs the checks of host_contract.h on the files in the source tree, reached through kRoot. The
// first test establishes that the header parsers find what they should, since the later
// comparisons rely on their output. The second expects both Pascal checks to return an empty
// string, so a failure prints the difference itself. The third edits copies of the unit in memory
// and expects the checks to object, which shows that an empty result is not merely a check that
// sees nothing.
const std::string kRoot = LYROBE_SOURCE_DIR;

// A failed read is recorded by EXPECT_TRUE, which does not end the test; the caller goes on with
// whatever text holds.
std::string Read(const std::string& relative) {
  std::string text;
  EXPECT_TRUE(contract::ReadFile(kRoot + "/" + relative, &text)) << relative;
  return text;
}

std::vector<contract::HostFunction> Functions() { return contract::TableFunctions(); }

TEST(HostContract, TheHeaderIsReadWhole) {
  const std::vector<contract::HostFunction> f = contract::HeaderFunctions(Read("include/lyrobe_host.h"));
  // ASSERT rather than EXPECT, because front() below is undefined on an empty vector.
  ASSERT_GE(f.size(), 50u);
  EXPECT_EQ(f.front().name, "lyrobe_host_message");
  EXPECT_EQ(f.front().result, "const char*");
  for (const contract::HostFunction& one : f) {
    if (one.name == "lyrobe_host_open") EXPECT_EQ(one.params, (std::vector<std::string>{"uint32_t", "LyrobeHost**"}));
    // A parameter list written as (void) gives an empty vector, not one parameter of type "void".
    if (one.name == "lyrobe_host_start") EXPECT_TRUE(one.params.empty());
    if (one.name == "lyrobe_host_differs")
      EXPECT_EQ(one.params, (std::vector<std::string>{"const LyrobeHostStatus*", "const LyrobeHostStatus*"}));
  }
  const auto fields = contract::HostStatusFields(Read("include/lyrobe_host.h"));
  ASSERT_EQ(fields.size(), 15u);
  EXPECT_EQ(fields.front().first, "state");
  // The array size is kept as the macro's name, so it is compared as text and never evaluated.
  EXPECT_EQ(fields.back().second, "char[LYROBE_HOST_CAPTION_SIZE]");
}

TEST(HostContract, ThePascalUnitDeclaresTheHostLibrary) {
  EXPECT_EQ(contract::CheckPascalHost(Read("include/lyrobe.pas"), Functions()), "");
  EXPECT_EQ(contract::CheckPascalHostStatus(Read("include/lyrobe.pas"),
                                            contract::HostStatusFields(Read("include/lyrobe_host.h"))),
            "");
}

// The checks find a difference where there is one.
TEST(HostContract, ChecksNameTheFirstDifference) {
  const std::string unit = Read("include/lyrobe.pas");
  // Each from must match the unit's text exactly, spacing included; fault need only be part of the
  // message. Dropping Y from "X, Y: LongInt", for example, leaves Host and X, hence 2 parameters
  // against 3.
  const struct { const char* from; const char* to; const char* fault; } kCases[] = {
      {"function lyrobe_host_open(TimeoutMs: LongWord; var Host: PLyrobeHost)",
       "function lyrobe_host_open(TimeoutMs: LongWord; Host: PLyrobeHost)",
       "lyrobe_host_open: parameter 2 is PLyrobeHost, which does not pass the table's LyrobeHost**"},
      {"function lyrobe_host_timeout(Host: PLyrobeHost): LongWord;",
       "function lyrobe_host_timeout(Host: PLyrobeHost): LongInt;",
       "lyrobe_host_timeout: returns LongInt, the table gives uint32_t"},
      {"procedure lyrobe_host_free(Host: PLyrobeHost);", "function lyrobe_host_free(Host: PLyrobeHost): LongInt;",
       "lyrobe_host_free: must be a procedure"},
      {"name 'lyrobe_host_clear'", "name 'lyrobe_host_clean'", "the table's function here is lyrobe_host_clear"},
      {"function lyrobe_host_move(Host: PLyrobeHost; X, Y: LongInt)",
       "function lyrobe_host_move(Host: PLyrobeHost; X: LongInt)", "lyrobe_host_move: 2 parameters, the table gives 3"},
      {"function lyrobe_host_modifiers(", "function lyrobe_host_modifiers_(", "the table's function here is lyrobe_host_modifiers"},
      {"    list_length, eq_on, eq_autoload,", "    list_length, eq_autoload, eq_on,",
       "TLyrobeHostStatus field 9 is eq_autoload (int32_t), the header gives eq_on (int32_t)"},
      {"caption: array[0..LYROBE_HOST_CAPTION_SIZE - 1] of AnsiChar;", "caption: array[0..255] of AnsiChar;",
       "TLyrobeHostStatus field 15 is caption (array[0..255] of AnsiChar)"},
  };
  const auto fields = contract::HostStatusFields(Read("include/lyrobe_host.h"));
  for (const auto& c : kCases) {
    std::string changed = unit;
    const size_t p = changed.find(c.from);
    // Stops when the unit's wording has moved on from the case; replace() at npos would throw.
    ASSERT_NE(p, std::string::npos) << c.from;
    changed.replace(p, strlen(c.from), c.to);
    // The results can be joined because each case alters either a function or the record, leaving
    // the other check's result empty while the unit itself conforms.
    const std::string f = contract::CheckPascalHost(changed, Functions()) + contract::CheckPascalHostStatus(changed, fields);
    EXPECT_NE(f.find(c.fault), std::string::npos) << c.from << " -> " << f;
  }
  // A function the unit leaves out.
  std::vector<contract::HostFunction> more = Functions();
  // Added last, so the unit's declarations use up the real rows first and this one is left over.
  more.push_back({"int32_t", "lyrobe_host_new_thing", {"LyrobeHost*"}});
  EXPECT_NE(contract::CheckPascalHost(unit, more).find("lyrobe_host_new_thing is not declared"), std::string::npos);
}

}  // namespace
