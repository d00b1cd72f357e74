// The header is the reference: each of the table's exports is declared in include/lyrobe.h with
// a block of its own (its arguments, what it sends, its result, its result with no player), in
// the section of the file that defines it. Each failure names the first export at fault.
#include "header_blocks.h"

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::string kRoot = LYROBE_SOURCE_DIR;

std::string Header() {
  std::string text;
  EXPECT_TRUE(contract::ReadFile(kRoot + "/include/lyrobe.h", &text));
  return text;
}

const std::vector<contract::Row>& Table() { return exportgen::ExportRows(); }

TEST(HeaderBlocks, EveryDeclarationCarriesItsOwnBlock) {
  ASSERT_EQ(Table().size(), static_cast<size_t>(LYROBE_EXPORT_COUNT));
  EXPECT_EQ(contract::CheckHeaderBlocks(Header(), Table()), "");
}

TEST(HeaderBlocks, EachSectionIsTheFileThatDefinesItsExports) {
  EXPECT_EQ(contract::CheckHeaderSections(Header(), Table(), kRoot), "");
}

// A changed header, and the fault the checks must name.
struct Change {
  const char* from;
  const char* to;
  const char* fault;
};

void ExpectFault(const Change& c) {
  std::string header = Header();
  const size_t at = header.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.from;
  header.replace(at, strlen(c.from), c.to);
  const std::string found = contract::CheckHeaderBlocks(header, Table()) + " | " +
                            contract::CheckHeaderSections(header, Table(), kRoot);
  EXPECT_NE(found.find(c.fault), std::string::npos) << c.from << "\n-> " << found;
}

TEST(HeaderBlocks, ChecksNameTheFirstExportAtFault) {
  const Change kChanges[] = {
      // A declaration without a block: Stop's block removed, so Pause's declaration is right
      // above Stop's.
      {"/* Stop: presses the player's stop button.\n"
       " *   Sends:     WM_COMMAND, wParam command 40047, lParam 0, sent.\n"
       " *   Result:    the player's 32-bit reply, unchanged.\n"
       " *   No player: 0. */\n",
       "", "Stop: no comment block right above the declaration"},
      // A block that is not the declaration's own.
      {"/* GetStereo: whether the stream has two channels.\n",
       "/* Whether the stream has two channels.\n", "GetStereo: the block above it is not its own"},
      // A missing required line, each of the three.
      {" *   Sends:     WM_USER, wParam 0, lParam selector 101, sent.\n", "",
       "DeleteList: the block has no line 'Sends:'"},
      {" *   Result:    MessageBoxA's result:", " *   Gives:     MessageBoxA's result:",
       "DllAbout: the block has no line 'Result:'"},
      {" *   No player: 1: the reply 0 plus 1. */", " */",
       "GetPlayListPos: the block has no line 'No player:'"},
      // Lines out of order, or twice.
      {" *   Result:    flag, 1 exactly when the whole 32-bit reply is 2 (258 gives 0).\n"
       " *   No player: 0. */",
       " *   No player: 0.\n *   Result:    flag, 1 exactly when the whole 32-bit reply is 2. */",
       "GetStereo: 'No player:' stands before 'Result:'"},
      {" *   Sends:     WM_USER, wParam 0, lParam selector 102, sent.\n",
       " *   Sends:     WM_USER, wParam 0, lParam selector 102, sent.\n *   Sends: again\n",
       "StartPlay: the block has 'Sends:' twice"},
      // Argument notes: one missing, the wrong kind, one after the labels.
      {" *   [in]  y: top edge, as x.\n", "", "SetAmpPos: 1 [in]/[out] notes, the table gives 2"},
      {" *   [out] buffer:  as ConvVersion's.\n", " *   [in]  buffer:  as ConvVersion's.\n",
       "GetVersionStr: parameter 1 (char*) is noted [in], not [out]"},
      {" *   [in]  volume: byte 0..255", " *   volume: byte 0..255",
       "SetVolume: 0 [in]/[out] notes, the table gives 1"},
      // Sections: a declaration moved to another file's section, a file named twice.
      {"/* ==== Key injection: src/exports/send_key.cpp",
       "/* ==== Key injection: src/exports/dialogs.cpp",
       "two sections name src/exports/dialogs.cpp"},
      {"/* ==== Time text: src/exports/time_export.cpp",
       "/* ==== Time text: src/exports/window.cpp",
       "two sections name src/exports/window.cpp"},
      {"/* ==== The library's about box: src/exports/about_box.cpp",
       "/* ==== The library's about box: src/exports/about.cpp",
       "DllAbout: its section names src/exports/about.cpp, which does not exist"},
  };
  for (const Change& c : kChanges) ExpectFault(c);
}

// A declaration moved out of its file's section is found: AltDown into the dialogs' section.
TEST(HeaderBlocks, ADeclarationInAnotherFilesSectionIsFound) {
  std::string header = Header();
  const std::string alt_from = "/* AltDown: whether an Alt key is down.";
  const size_t a = header.find(alt_from);
  const size_t e = header.find("LYROBE_CALL AltDown(void);\n");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(e, std::string::npos);
  const size_t end = e + strlen("LYROBE_CALL AltDown(void);\n");
  const std::string alt = header.substr(a, end - a);
  header.erase(a, end - a);
  const size_t dialogs = header.find("/* LoadFileBox:");
  ASSERT_NE(dialogs, std::string::npos);
  header.insert(dialogs, alt);
  const std::string fault = contract::CheckHeaderSections(header, Table(), kRoot);
  EXPECT_NE(fault.find("AltDown: its section names src/exports/dialogs.cpp, which does not "
                       "define it"),
            std::string::npos)
      << fault;
  EXPECT_EQ(contract::CheckHeaderBlocks(header, Table()), "");  // its block went with it
}

// A declaration the table has but the header lacks, and a declaration made twice.
TEST(HeaderBlocks, AMissingOrDoubledDeclarationIsFound) {
  std::string header = Header();
  const std::string decl = "LYROBE_API int32_t LYROBE_CALL WriteList(void);\n";
  const size_t at = header.find(decl);
  ASSERT_NE(at, std::string::npos);
  std::string missing = header;
  missing.replace(at, decl.size(), "");
  EXPECT_NE(contract::CheckHeaderBlocks(missing, Table()).find("WriteList is not declared"),
            std::string::npos);
  std::string doubled = header;
  doubled.insert(at, decl);
  EXPECT_NE(contract::CheckHeaderBlocks(doubled, Table()).find("WriteList is declared 2 times"),
            std::string::npos);
}

}  // namespace
