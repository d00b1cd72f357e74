// The export contract: the header's LYROBE_EXPORTS table is the one source; the .def generated
// from it is current, and the Pascal unit and the README follow it. Each failure names the
// first difference.
#include "export_contract.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::string kRoot = LYROBE_SOURCE_DIR;

std::string Read(const std::string& relative) {
  std::string text;
  EXPECT_TRUE(contract::ReadFile(kRoot + "/" + relative, &text)) << relative;
  return text;
}

std::vector<contract::Row> Table() {
  std::vector<contract::Row> rows;
  const std::string fault = contract::ReadTable(Read("include/lyrobe.h"), &rows);
  EXPECT_EQ(fault, "");
  return rows;
}

TEST(ExportContract, TheTableKeepsItsOwnRules) {
  std::vector<contract::Row> rows;
  EXPECT_EQ(contract::ReadTable(Read("include/lyrobe.h"), &rows), "");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().name, "DllAbout");
  EXPECT_EQ(rows.back().name, "AddFileToList");
}

TEST(ExportContract, TheDefIsGeneratedFromTheTable) {
  const std::vector<contract::Row> rows = Table();
  EXPECT_EQ(contract::FirstDifference("src/abi/lyrobeDLL.def", Read("src/abi/lyrobeDLL.def"),
                                      contract::RenderDef(rows)),
            "")
      << "run build/native/lyrobe_write_def to write it again";
}

TEST(ExportContract, ThePascalUnitDeclaresTheTable) {
  EXPECT_EQ(contract::CheckPascal(Read("include/lyrobe.pas"), Table()), "");
}

TEST(ExportContract, TheReadmeTableFollowsTheTable) {
  EXPECT_EQ(contract::CheckReadmeTable(Read("README.md"), Table()), "");
}

TEST(ExportContract, TheExportIndexNamesEachDefiningFile) {
  EXPECT_EQ(contract::CheckExportIndex(Read("README.md"), Table(), kRoot), "");
}

// The checks themselves find a difference where there is one.
TEST(ExportContract, ChecksNameTheFirstDifference) {
  const std::vector<contract::Row> rows = Table();
  ASSERT_EQ(rows.size(), 67u);

  std::string def = contract::RenderDef(rows);
  const size_t at = def.find("  Play@0 @37");
  ASSERT_NE(at, std::string::npos);
  def.replace(at, 12, "  Play@4 @37");
  const std::string fault = contract::FirstDifference("x.def", def, contract::RenderDef(rows));
  EXPECT_NE(fault.find("'  Play@4 @37', the table gives '  Play@0 @37'"), std::string::npos) << fault;
  EXPECT_NE(contract::RenderDef(rows).find("  LyrobeGetVersion@0 @30 == GetVersion\n"),
            std::string::npos);

  const std::string unit = Read("include/lyrobe.pas");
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
    std::string changed = unit;
    const size_t p = changed.find(c.from);
    ASSERT_NE(p, std::string::npos) << c.from;
    changed.replace(p, strlen(c.from), c.to);
    const std::string f = contract::CheckPascal(changed, rows);
    EXPECT_NE(f.find(c.fault), std::string::npos) << c.from << " -> " << f;
  }

  const std::string readme = Read("README.md");
  const struct { const char* from; const char* to; const char* fault; } kReadme[] = {
      {"| 24 | `StartWinampAndWait` | 0 | — | flag", "| 24 | `StartWinampAndWait` | 0 | — | int32",
       "StartWinampAndWait result 'int32"},
      {"| 53 | `SetAmpPos` | 8 |", "| 53 | `SetAmpPos` | 4 |", "SetAmpPos argument bytes 4"},
      {"| `AddFileToList`, `AddFileToListNow`, ", "| `AddFileToList`, ",
       "does not list AddFileToListNow"},
      {"| `src/player/send_key.cpp` | `SendKey` |", "| `src/player/sound.cpp` | `SendKey` |",
       "src/player/sound.cpp does not define SendKey"},
  };
  for (const auto& c : kReadme) {
    std::string changed = readme;
    const size_t p = changed.find(c.from);
    ASSERT_NE(p, std::string::npos) << c.from;
    changed.replace(p, strlen(c.from), c.to);
    const std::string f = contract::CheckReadmeTable(changed, rows) +
                          contract::CheckExportIndex(changed, rows, kRoot);
    EXPECT_NE(f.find(c.fault), std::string::npos) << c.from << " -> " << f;
  }
}

}  // namespace
