// The table of acts (tools/acts) is the one list of lyrobe's acts: every list elsewhere that
// names them follows it. The page's JavaScript (tools/serve/web/*.js) posts every HTTP action
// of the table, or the action is named here as deliberately not on the page, and posts no
// action the table lacks; docs/cli.md's command table names every command, docs/serve.md's API
// table every action and reading, and neither names one that is not there.
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "act.h"
#include "export_contract.h"

namespace {

const std::string kRoot = LYROBE_SOURCE_DIR;

std::string Read(const std::string& relative) {
  std::string text;
  EXPECT_TRUE(contract::ReadFile(kRoot + "/" + relative, &text)) << relative;
  return text;
}

// The HTTP actions the page leaves out on purpose, each with its reason. None today.
const std::map<std::string, std::string> kNotOnPage = {};

// The CLI's own commands, which are no acts: they stand in tools/cli and tools/serve.
const std::set<std::string> kOwnCommands = {"batch", "serve", "help"};

std::set<std::string> HttpActions() {
  std::set<std::string> names;
  for (const auto& a : lyrobe_acts::Acts())
    if (a.http.action) names.insert(a.http.action);
  return names;
}

std::set<std::string> HttpReadings() {
  std::set<std::string> names;
  for (const auto& a : lyrobe_acts::Acts())
    if (a.http.reading) names.insert(a.http.reading);
  return names;
}

// Every match of the first group of pattern in text.
std::set<std::string> Matches(const std::string& text, const std::string& pattern) {
  std::set<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1].str());
  return found;
}

std::string PageScripts() {
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(kRoot + "/tools/serve/web"))
    if (entry.path().extension() == ".js")
      all += Read("tools/serve/web/" + entry.path().filename().string()) + "\n";
  return all;
}

}  // namespace

// The page names each action as a quoted string, however its script is laid out (a call's
// argument, a list of buttons, a table of states), and every action it sends is one.
TEST(ActsContract, ThePagePostsEveryHttpActionOfTheTable) {
  const std::string js = PageScripts();
  ASSERT_FALSE(js.empty());
  const std::set<std::string> quoted = Matches(js, R"(['"`]([a-z]+)['"`])");
  for (const auto& action : HttpActions()) {
    if (kNotOnPage.count(action)) {
      EXPECT_EQ(quoted.count(action), 0u) << action << " is on the page after all: drop it from kNotOnPage";
      continue;
    }
    EXPECT_EQ(quoted.count(action), 1u) << "the page's JavaScript never names the action \"" << action
                                        << "\": add it to the page, or to kNotOnPage with its reason";
  }
  for (const auto& n : kNotOnPage) EXPECT_EQ(HttpActions().count(n.first), 1u) << n.first;
  // What the page sends: act('NAME', ...), post('NAME', ...) and every '/api/NAME'.
  std::set<std::string> sent = Matches(js, R"((?:act|post)\(\s*['"`]([A-Za-z_]+)['"`])");
  for (const auto& n : Matches(js, R"(['"`]/api/([A-Za-z_]+)['"`])")) sent.insert(n);
  EXPECT_FALSE(sent.empty());
  const std::set<std::string> readings = HttpReadings();
  for (const auto& n : sent)
    EXPECT_TRUE(HttpActions().count(n) || readings.count(n) || n == "events")
        << "the page sends \"" << n << "\", which is no action or reading of the table";
}

// docs/cli.md's table of commands: each row's first cell holds `NAME ...` forms.
TEST(ActsContract, TheCliManualNamesEveryCommand) {
  const std::string doc = Read("docs/cli.md");
  std::set<std::string> named;
  const std::regex row(R"(\n\| ([^|\n]*(?:\\\|[^|\n]*)*) \|)");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), row); it != std::sregex_iterator(); ++it) {
    const std::string cell = (*it)[1].str();
    if (cell.empty() || cell[0] != '`') continue;
    for (const auto& n : Matches(cell, R"(`([a-z]+)[` ])")) named.insert(n);
  }
  std::set<std::string> commands = kOwnCommands;
  for (const auto& a : lyrobe_acts::Acts()) {
    commands.insert(a.name);
    EXPECT_EQ(named.count(a.name), 1u) << "docs/cli.md's table of commands lacks `" << a.name << "`";
  }
  for (const auto& n : kOwnCommands) EXPECT_EQ(named.count(n), 1u) << n;
  for (const auto& n : named)
    EXPECT_EQ(commands.count(n), 1u) << "docs/cli.md names `" << n << "`, which is no command";
}

// docs/serve.md's table of the API: a row for every action and reading, none for another.
TEST(ActsContract, TheServerManualNamesEveryActionAndReading) {
  const std::string doc = Read("docs/serve.md");
  const std::set<std::string> posts = Matches(doc, R"(\n\| `POST /api/([a-z]+)`)");
  std::set<std::string> gets = Matches(doc, R"(\n\| `GET /api/([a-z]+)`)");
  EXPECT_EQ(gets.erase("events"), 1u);  // the server's own stream
  EXPECT_EQ(posts, HttpActions());
  EXPECT_EQ(gets, HttpReadings());
}

// Each act's row is whole: a name, a synopsis that starts with it, a summary and a run; an HTTP
// action or reading has its call, each body member a key of its own and a range that holds.
TEST(ActsContract, EveryRowIsWhole) {
  std::set<std::string> names, actions, readings;
  for (const auto& a : lyrobe_acts::Acts()) {
    ASSERT_NE(a.name, nullptr);
    EXPECT_TRUE(names.insert(a.name).second) << a.name << " twice";
    EXPECT_EQ(std::string(a.synopsis).rfind(a.name, 0), 0u) << a.name;
    EXPECT_NE(std::string(a.summary), "") << a.name;
    EXPECT_NE(a.run, nullptr) << a.name;
    EXPECT_TRUE(a.maxArgs < 0 || a.maxArgs >= a.minArgs) << a.name;
    if (a.http.action) {
      EXPECT_TRUE(actions.insert(a.http.action).second) << a.http.action << " twice";
      EXPECT_NE(a.http.call, nullptr) << a.name;
    } else {
      EXPECT_TRUE(a.http.body.empty() && !a.http.call && !a.http.rule && !a.http.oneAtATime) << a.name;
    }
    if (a.http.reading) {
      EXPECT_TRUE(readings.insert(a.http.reading).second) << a.http.reading << " twice";
      EXPECT_NE(a.http.read, nullptr) << a.name;
    } else {
      EXPECT_TRUE(!a.http.read && !a.http.sharedRead) << a.name;
    }
    std::set<std::string> keys;
    for (const auto& m : a.http.body) {
      EXPECT_TRUE(keys.insert(m.key).second) << a.name << ": " << m.key << " twice";
      if (m.kind == lyrobe_acts::BodyMember::Number) EXPECT_LE(m.min, m.max) << a.name << ": " << m.key;
    }
  }
}
