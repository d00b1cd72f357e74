// The export contract: the LYROBE_EXPORTS table is the one source; the module definitions
// generated from it are current, and the Pascal unit and the reference (docs/reference.md)
// follow it. Each failure
// names the first difference.
#include "export_contract.h"

#include "module_definitions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Holds the export table against the files that must agree with it, using checkers that return an
// empty string on agreement and a message at the first difference. Tests on the real files
// therefore expect "", while tests that break a copy in memory expect a fragment of the message.
// Files are read relative to kRoot and never written back, so the tests need no particular order.
const std::string kRoot = LYROBE_SOURCE_DIR;

// A missing file is recorded as a failure that names it, but the caller carries on with empty
// text: gtest's ASSERT macros cannot be used in a function that returns a value.
std::string Read(const std::string& relative) {
  std::string text;
  EXPECT_TRUE(contract::ReadFile(kRoot + "/" + relative, &text)) << relative;
  return text;
}

const std::vector<contract::Row>& Table() { return exportgen::ExportRows(); }

TEST(ExportContract, TheTableKeepsItsOwnRules) {
  const std::vector<contract::Row>& rows = Table();
  EXPECT_EQ(contract::CheckTableRules(rows), "");
  // Stops the test here, because front() and back() on an empty vector are undefined.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().name, "DllAbout");
  EXPECT_EQ(rows.back().name, "AddFileToList");
  // The types come from the rows' own function types.
  EXPECT_EQ(rows[7].name, "IntToTimeStr");
  EXPECT_EQ(rows[7].params, (std::vector<std::string>{"int32_t", "uint32_t", "char*", "int32_t"}));
  EXPECT_EQ(rows[2].result, "LyrobeWindow");
}

TEST(ExportContract, TheTableRulesFindABrokenRow) {
  std::vector<contract::Row> rows = Table();
  // Index 11 is SetEQ, whose two parameters need 8 argument bytes, so 4 breaks the bytes rule.
  rows[11].bytes = 4;
  EXPECT_NE(contract::CheckTableRules(rows).find("SetEQ): 4 argument bytes for 2 parameters"),
            std::string::npos);
  rows = Table();
  // Index 3 now holds the row with ordinal 5 where 4 is due, and the ordinal rule is the first one
  // tested for each row.
  std::swap(rows[3], rows[4]);
  EXPECT_NE(contract::CheckTableRules(rows).find("ordinal 5, the row's place 4"), std::string::npos);
  rows = Table();
  // Dropping the last row leaves ordinals 1 to 66 in order, so only the count comparison after the
  // loop can notice.
  rows.pop_back();
  EXPECT_NE(contract::CheckTableRules(rows).find("66 rows"), std::string::npos);
}

TEST(ExportContract, TheDefsAreGeneratedFromTheTable) {
  for (const exportgen::DefFile& form : exportgen::DefFiles()) {
    const std::string path = std::string("src/abi/defs/") + form.file;
    EXPECT_EQ(contract::FirstDifference(path, Read(path), exportgen::RenderDef(form)), "")
        << "run build/native/tools/exportgen/lyrobe_exportgen to write it again";
  }
}

// The forms differ exactly where the platforms do.
TEST(ExportContract, EachDefFormNamesGetVersionItsOwnWay) {
  // The leading spaces and the newline belong to each pattern, so a match is a whole line ending
  // and not part of a longer entry.
  const struct { const char* file; const char* play; const char* version; } kForms[] = {
      {"lyrobeDLL-x86.def", "  Play@0 @37\n", "  LyrobeGetVersion@0 @30 == GetVersion\n"},
      {"lyrobeDLL-x64.def", "  Play @37\n", "  GetVersion = LyrobeGetVersion @30\n"},
      {"lyrobeDLL-x64-implib.def", "  Play @37\n", "  LyrobeGetVersion @30 == GetVersion\n"},
      {"lyrobeDLL-msvc-x86.def", "  Play@0 @37\n",
       "  LyrobeGetVersion@0 @30 NONAME  ; the export GetVersion, by ordinal\n"},
      {"lyrobeDLL-msvc-x64.def", "  Play @37\n",
       "  LyrobeGetVersion @30 NONAME  ; the export GetVersion, by ordinal\n"},
  };
  ASSERT_EQ(exportgen::DefFiles().size(), sizeof kForms / sizeof kForms[0]);
  for (const auto& f : kForms) {
    const exportgen::DefFile* form = nullptr;
    for (const exportgen::DefFile& d : exportgen::DefFiles())
      if (std::string(d.file) == f.file) form = &d;
    // Must end the test on a missing form, since the next line dereferences the pointer.
    ASSERT_NE(form, nullptr) << f.file;
    const std::string text = exportgen::RenderDef(*form);
    EXPECT_NE(text.find(f.play), std::string::npos) << f.file;
    EXPECT_NE(text.find(f.version), std::string::npos) << f.file;
  }
}

TEST(ExportContract, ThePascalUnitDeclaresTheTable) {
  EXPECT_EQ(contract::CheckPascal(Read("include/lyrobe.pas"), Table()), "");
}

// The heading searched for contains the row count, here "## All 67 exports", so adding an export
// requires changing the heading as well as adding a row.
TEST(ExportContract, TheReferenceTableFollowsTheTable) {
  EXPECT_EQ(contract::CheckReadmeTable(Read(contract::kReferenceFile), Table()), "");
}

// The check also opens each listed source under kRoot and searches it for the definition, so
// moving an export to another file fails until the index follows.
TEST(ExportContract, TheExportIndexNamesEachDefiningFile) {
  EXPECT_EQ(contract::CheckExportIndex(Read(contract::kReferenceFile), Table(), kRoot), "");
}

// The checks themselves find a difference where there is one.
TEST(ExportContract, ChecksNameTheFirstDifference) {
  const std::vector<contract::Row>& rows = Table();
  ASSERT_EQ(rows.size(), 67u);

  const std::string good = exportgen::RenderDef(exportgen::DefFiles()[0]);
  std::string def = good;
  const size_t at = def.find("  Play@0 @37");
  ASSERT_NE(at, std::string::npos);
  // Both strings are 12 characters long, so only this entry changes and the line count stays the
  // same.
  def.replace(at, 12, "  Play@4 @37");
  const std::string fault = contract::FirstDifference("x.def", def, good);
  EXPECT_NE(fault.find("'  Play@4 @37', the table gives '  Play@0 @37'"), std::string::npos) << fault;

  const std::string unit = Read("include/lyrobe.pas");
  // Each edit reaches a different branch of CheckPascal: result type, parameter type, unknown
  // export name, parameter count. In the last one "X, Y: LongInt" counts as two parameters and "X:
  // LongInt" as one.
  const struct { const char* from; const char* to; const char* fault; } kPascal[] = {
      {"function StartWinampAndWait: Boolean;", "function StartWinampAndWait: LongInt;",
       "StartWinampAndWait: returns LongInt, the table gives LyrobeFlag (Boolean)"},
      {"procedure SetEQOn(On: Boolean);", "procedure SetEQOn(On: LongInt);",
       "SetEQOn: parameter 1 is LongInt"},
      {"procedure AddFileToList(const FileName: AnsiString);",
       "procedure AddFileToList(FileName: PAnsiChar);", "AddFileToList: parameter 1 is PAnsiChar"},
      {"name 'GetVersionStr'", "name 'GetVersionText'", "no export 'GetVersionText'"},
      {"function SetAmpPos(X, Y: LongInt)", "function SetAmpPos(X: LongInt)",
       "SetAmpPos: 1 parameters, the table gives 2"},
  };
  for (const auto& c : kPascal) {
    // Starts from a fresh copy each time, because the checker stops at its first fault and an
    // earlier edit would hide a later one.
    std::string changed = unit;
    const size_t p = changed.find(c.from);
    ASSERT_NE(p, std::string::npos) << c.from;
    changed.replace(p, strlen(c.from), c.to);
    const std::string f = contract::CheckPascal(changed, rows);
    EXPECT_NE(f.find(c.fault), std::string::npos) << c.from << " -> " << f;
  }

  const std::string readme = Read(contract::kReferenceFile);
  // The first two edits hit the reference table, the last two the export index. The last one needs
  // src/exports/sound.cpp to exist, otherwise the message would be about a missing file.
  const struct { const char* from; const char* to; const char* fault; } kReadme[] = {
      {"| 24 | `StartWinampAndWait` | 0 | — | flag", "| 24 | `StartWinampAndWait` | 0 | — | int32",
       "StartWinampAndWait result 'int32"},
      {"| 53 | `SetAmpPos` | 8 |", "| 53 | `SetAmpPos` | 4 |", "SetAmpPos argument bytes 4"},
      {"| `AddFileToList`, `AddFileToListNow`, ", "| `AddFileToList`, ",
       "does not list AddFileToListNow"},
      {"| `src/exports/send_key.cpp` | `SendKey` |", "| `src/exports/sound.cpp` | `SendKey` |",
       "src/exports/sound.cpp does not define SendKey"},
  };
  for (const auto& c : kReadme) {
    std::string changed = readme;
    const size_t p = changed.find(c.from);
    ASSERT_NE(p, std::string::npos) << c.from;
    changed.replace(p, strlen(c.from), c.to);
    // Joining both results lets one loop serve both checks, as the one whose section is unchanged
    // adds an empty string.
    const std::string f = contract::CheckReadmeTable(changed, rows) +
                          contract::CheckExportIndex(changed, rows, kRoot);
    EXPECT_NE(f.find(c.fault), std::string::npos) << c.from << " -> " << f;
  }
}

}  // namespace
