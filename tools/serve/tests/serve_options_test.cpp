/*
 * Checks how the options of the serve command become a ServeOptions, or an error text when a value
 * is refused. The first tests hand ParseServeOptions a ready map of options through Parse; the
 * last one starts from argument lists and goes through the command line parser and CheckArguments,
 * so it also covers the command's registration, usage text and help.
 */
#include "serve_options.h"

#include <gtest/gtest.h>

#include "checks.h"
#include "command_line.h"
#include "commands.h"
#include "help.h"
#include "serve_command.h"

using namespace lyrobe_serve;

namespace {

// Returns the error text, empty on success, and passes no shares; those are tested from the
// command line below.
std::string Parse(const std::map<std::string, std::string>& o, ServeOptions* out,
                  uint32_t timeout = 5000) {
  return ParseServeOptions(o, {}, timeout, out);
}

}  // namespace

TEST(ServeOptions, DefaultsAreLoopbackWithoutToken) {
  ServeOptions o;
  ASSERT_EQ(Parse({}, &o), "");
  EXPECT_EQ(o.port, 8870);
  EXPECT_EQ(o.listen.Text(), "127.0.0.1");
  EXPECT_FALSE(o.needsToken);
  EXPECT_FALSE(o.tokenGiven);
  EXPECT_EQ(o.timeoutMs, 5000u);
}

TEST(ServeOptions, AnAddressBeyondLoopbackNeedsAToken) {
  ServeOptions o;
  ASSERT_EQ(Parse({{"--listen", "0.0.0.0"}}, &o), "");
  // needsToken says that a token is required and none was given, so the next case, also beyond
  // loopback but with a token, expects false. The same o is used again throughout, so each parse
  // has to set the field anew.
  EXPECT_TRUE(o.needsToken);
  ASSERT_EQ(Parse({{"--listen", "192.168.1.20"}, {"--token", "abcdefghijklmnop"}}, &o), "");
  EXPECT_FALSE(o.needsToken);
  EXPECT_TRUE(o.tokenGiven);
  EXPECT_EQ(o.token, "abcdefghijklmnop");
  ASSERT_EQ(Parse({{"--listen", "::1"}}, &o), "");
  EXPECT_FALSE(o.needsToken);
  // A token given on loopback is required too.
  ASSERT_EQ(Parse({{"--token", "0123456789abcdef-._~"}}, &o), "");
  EXPECT_TRUE(o.tokenGiven);
}

TEST(ServeOptions, RefusesBadValuesWithoutRepeatingATokenText) {
  ServeOptions o;
  EXPECT_EQ(Parse({{"--port", "65536"}}, &o), "--port takes 0 (any free port) to 65535, not \"65536\"");
  EXPECT_EQ(Parse({{"--port", "-1"}}, &o), "--port takes 0 (any free port) to 65535, not \"-1\"");
  EXPECT_EQ(Parse({{"--port", "80x"}}, &o), "--port takes 0 (any free port) to 65535, not \"80x\"");
  EXPECT_EQ(Parse({{"--port", ""}}, &o), "--port takes 0 (any free port) to 65535, not \"\"");
  // 0 is a valid value and stays 0 in the options; the actual port is not chosen here.
  ASSERT_EQ(Parse({{"--port", "0"}}, &o), "");
  EXPECT_EQ(o.port, 0);
  EXPECT_EQ(Parse({{"--listen", "localhost"}}, &o),
            "--listen takes an IPv4 or IPv6 address (127.0.0.1, 0.0.0.0, ::1), not \"localhost\"");
  const std::string tokenRule = "--token takes 16 to 256 characters of A-Z a-z 0-9 - . _ ~";
  // 15 and 257 characters lie one outside the range on either side. The last three are long enough
  // and fail by one character each: ";", a blank and "%".
  for (const std::string bad : {std::string("short"), std::string(15, 'a'), std::string(257, 'a'),
                                std::string("abcdefghijklmnop;"), std::string("abcdefghijklmnop q"),
                                std::string("abcdefghijklmnop%41")}) {
    const std::string e = Parse({{"--token", bad}}, &o);
    EXPECT_EQ(e, tokenRule) << bad;
    // A refused token may be a real one with a typing error, so the message states the rule and
    // leaves the value out, unlike those for --port and --listen.
    EXPECT_EQ(e.find(bad), std::string::npos);
  }
  EXPECT_TRUE(IsTokenText(std::string(16, 'a')));
  EXPECT_TRUE(IsTokenText(std::string(256, 'Z')));
  EXPECT_NE(Parse({}, &o, 0), "");  // --timeout 0 would let a hung player hold requests
}

// The record as lyrobe.exe registers it, read by the CLI's own parser.
TEST(ServeOptions, TheCommandLineReachesTheCheck) {
  using namespace lyrobe_acts;
  using namespace lyrobe_cli;
  // The registered commands outlive a single run of the test, so a repeat in the same process must
  // not add serve again.
  if (!FindCommand("serve")) RegisterCommand(ServeCommand());
  struct Case {
    std::vector<std::string> argv;
    bool ok;
    std::string error;
  };
  // A failing row with an empty error checks only that the line is refused, not the wording.
  const Case cases[] = {
      {{"serve"}, true, ""},
      {{"serve", "--port", "9000", "--listen", "::1"}, true, ""},
      {{"--timeout", "1000", "serve", "--token", "abcdefghijklmnopq"}, true, ""},
      {{"serve", "--port", "x"}, false,
       "serve: --port takes 0 (any free port) to 65535, not \"x\" (usage: lyrobe serve [--port N] "
       "[--listen ADDRESS] [--token TOKEN] [--allow-share PREFIX]...)"},
      {{"serve", "--allow-share", "\\\\nas\\music", "--allow-share", "//nas/films/"}, true, ""},
      {{"serve", "--allow-share", "C:\\music"}, false,
       "serve: --allow-share takes a share as \\\\SERVER\\SHARE (folders below it may follow), "
       "not \"C:\\music\" (usage: lyrobe serve [--port N] [--listen ADDRESS] [--token TOKEN] "
       "[--allow-share PREFIX]...)"},
      {{"--timeout", "0", "serve"}, false, ""},
      {{"serve", "extra"}, false, ""},
      {{"serve", "--port"}, false, ""},
  };
  for (const auto& c : cases) {
    Invocation inv;
    std::string error;
    bool ok = ParseCommandLine(c.argv, &inv, &error);
    // Either stage may refuse the line; the second runs only on an Invocation that the first has
    // filled, and error comes from the one that failed.
    if (ok) ok = CheckArguments(&inv, &error);
    EXPECT_EQ(ok, c.ok) << c.argv.back() << ": " << error;
    if (!c.error.empty()) EXPECT_EQ(error, c.error);
  }
  // Every --allow-share counts, in its order and its one form.
  Invocation inv;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"serve", "--allow-share", "\\\\nas\\music\\", "--allow-share",
                                "//nas/films"}, &inv, &error));
  ServeOptions o;
  // A map keeps one value for a name, so the repeated --allow-share comes separately, through
  // AllowedShares.
  ASSERT_EQ(ParseServeOptions(inv.options, lyrobe_serve::AllowedShares(inv), 5000, &o), "");
  // Slashes become backslashes and a trailing one is dropped, so both spellings end in the same
  // form.
  EXPECT_EQ(o.shares, (std::vector<std::string>{"\\\\nas\\music", "\\\\nas\\films"}));
  const Act* serve = FindCommand("serve");
  ASSERT_NE(serve, nullptr);
  EXPECT_NE(CommandHelp(*serve).find("--listen ADDRESS"), std::string::npos);
  EXPECT_EQ(CommandHelp(*serve).find("Needs a running player"), std::string::npos);
  EXPECT_FALSE(serve->inBatch);  // a server would hold the batch for ever
}
