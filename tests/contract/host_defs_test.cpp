// The host library's export table (src/host/defs) is include/lyrobe_host.h's: every function
// the header declares, in its order and by its ordinal, with its stdcall bytes in the x86 file
// (4 per parameter: every parameter of the host library is a 32-bit value or a pointer) and
// plain in the x64 one. Read from the files' text, never from the table of lyrobeDLL.dll.
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string Read(const std::string& relative) {
  std::ifstream in(std::string(LYROBE_SOURCE_DIR) + "/" + relative);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Declared {
  std::string name;
  int bytes;
};

std::vector<Declared> HeaderFunctions() {
  const std::string header = Read("include/lyrobe_host.h");
  std::vector<Declared> out;
  const std::regex decl(R"(LYROBE_HOST_API\s+[^;]*?LYROBE_HOST_CALL\s+(\w+)\s*\(([^)]*)\)\s*;)");
  for (std::sregex_iterator i(header.begin(), header.end(), decl), end; i != end; ++i) {
    std::string params = (*i)[2].str();
    params = std::regex_replace(params, std::regex(R"(\s+)"), " ");
    int count = 0;
    if (params != "void" && params != " void" && params != "void " && !params.empty()) {
      count = 1;
      for (char c : params) count += c == ',';
    }
    out.push_back({(*i)[1].str(), 4 * count});
  }
  return out;
}

std::vector<std::string> DefRows(const std::string& file) {
  std::istringstream in(Read(file));
  std::vector<std::string> rows;
  std::string line;
  bool exports = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == ';') continue;
    if (line == "EXPORTS") {
      exports = true;
      continue;
    }
    if (exports) rows.push_back(line);
  }
  return rows;
}

TEST(HostDefs, EveryDeclarationOfTheHeaderInItsOrder) {
  const std::vector<Declared> declared = HeaderFunctions();
  ASSERT_GE(declared.size(), 50u) << "the header's declarations were not found";
  const std::vector<std::string> x86 = DefRows("src/host/defs/lyrobeHost-x86.def");
  const std::vector<std::string> x64 = DefRows("src/host/defs/lyrobeHost-x64.def");
  ASSERT_EQ(x86.size(), declared.size());
  ASSERT_EQ(x64.size(), declared.size());
  for (size_t i = 0; i < declared.size(); ++i) {
    const std::string ordinal = " @" + std::to_string(i + 1);
    EXPECT_EQ(x86[i], "  " + declared[i].name + "@" + std::to_string(declared[i].bytes) + ordinal);
    EXPECT_EQ(x64[i], "  " + declared[i].name + ordinal);
  }
  EXPECT_NE(Read("src/host/defs/lyrobeHost-x86.def").find("LIBRARY lyrobeHost.dll\n"),
            std::string::npos);
}

}  // namespace
