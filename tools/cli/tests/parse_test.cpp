// The command line of lyrobe.exe: values, options, argument counts and help requests.
#include <gtest/gtest.h>

#include <algorithm>

#include "command_line.h"
#include "commands.h"
#include "export_rows.h"
#include "help.h"

using namespace lyrobe_acts;
using namespace lyrobe_cli;

TEST(ParseTime, AcceptedForms) {
  struct Case { const char* text; int32_t ms; };
  // Without a colon the number is milliseconds; with one it is minutes or hours first. Decimals
  // are filled up to three places, so .5 is 500 ms and .05 is 50 ms. 596:31:23.647 is 2147483
  // seconds and 647 ms, exactly the largest int32_t. The smallest one is written as -2147483647 -
  // 1 because 2147483648 does not fit an int.
  const Case cases[] = {
      {"0", 0},           {"90000", 90000},     {"1:30", 90000},       {"0:05", 5000},
      {"1:30.5", 90500},  {"1:30.05", 90050},   {"1:30.005", 90005},   {"0:01:30", 90000},
      {"2:03:04.567", 7384567}, {"35791:23", 2147483000}, {"2147483647", 2147483647},
      {"-1", -1},         {"-1:30", -90000},    {"-2147483648", -2147483647 - 1},
      {"596:31:23.647", 2147483647},
  };
  for (const auto& c : cases) {
    // The start value is none of the expected ones, so a parse that succeeds without storing its
    // result is caught.
    int32_t ms = 12345;
    EXPECT_TRUE(ParseTime(c.text, &ms)) << c.text;
    EXPECT_EQ(c.ms, ms) << c.text;
  }
}

TEST(ParseTime, RejectedForms) {
  // Seconds need two digits and stay below 60, and so do minutes once hours are given; in the M:SS
  // form minutes may run into the thousands. A plain number is whole milliseconds, so 90.5 is
  // refused. A leading plus belongs to relative times. 2147483648 and 596:31:23.648 are one past
  // the limit.
  const char* cases[] = {"",      "abc",     "1:3",      "1:60",     "1:030",  "1:2:3",
                         "1:60:00", "1:00:60", ":30",    "1:",       "1::30",  "1:30.",
                         "1:30.1234", "90.5",  "2147483648", "-2147483649", "596:31:23.648",
                         "35792:00", "1:30:00:00", "+5", "1 30", "0x10"};
  for (const char* c : cases) {
    int32_t ms = 777;
    EXPECT_FALSE(ParseTime(c, &ms)) << c;
    // A refused text leaves the caller's value alone.
    EXPECT_EQ(777, ms) << c;
  }
}

// Hex digits are a 32-bit pattern, so 0xFFFFFFFF becomes -1, while the decimal 2147483648 is out
// of range and refused.
TEST(ParseNumbers, Int32AndByte) {
  int32_t v;
  EXPECT_TRUE(ParseInt32("-2147483648", &v));
  EXPECT_EQ(INT32_MIN, v);
  EXPECT_TRUE(ParseInt32("+17", &v));
  EXPECT_EQ(17, v);
  EXPECT_TRUE(ParseInt32("0xFFFFFFFF", &v));
  EXPECT_EQ(-1, v);
  EXPECT_TRUE(ParseInt32("0x1ff", &v));
  EXPECT_EQ(511, v);
  for (const char* bad : {"", "-", "2147483648", "-2147483649", "0x", "0x123456789", "1e3", "12a"})
    EXPECT_FALSE(ParseInt32(bad, &v)) << bad;

  // The result is wider than a byte, but the limit is 255: 256 is refused and does not wrap to 0.
  // Hex is not accepted here, unlike in ParseInt32.
  uint32_t b;
  EXPECT_TRUE(ParseByte("255", &b));
  EXPECT_EQ(255u, b);
  EXPECT_TRUE(ParseByte("0", &b));
  EXPECT_EQ(0u, b);
  for (const char* bad : {"256", "-1", "", "0x10", "12 "}) EXPECT_FALSE(ParseByte(bad, &b)) << bad;
}

TEST(ParseOnOff, Words) {
  bool on = false;
  for (const char* w : {"on", "1", "yes", "true"}) {
    // Set to the opposite first, so that a call that returns true without storing anything fails
    // the next check.
    on = false;
    EXPECT_TRUE(ParseOnOff(w, &on)) << w;
    EXPECT_TRUE(on) << w;
  }
  for (const char* w : {"off", "0", "no", "false"}) {
    on = true;
    EXPECT_TRUE(ParseOnOff(w, &on)) << w;
    EXPECT_FALSE(on) << w;
  }
  // The words are case-sensitive. toggle is no state, so a command that takes it has to handle it
  // before it asks here.
  EXPECT_FALSE(ParseOnOff("On", &on));
  EXPECT_FALSE(ParseOnOff("toggle", &on));
}

namespace {

// Holds all that one parse gives, so a test can assign a new result to the same variable without
// values left over from the line before.
struct Parsed {
  bool ok;
  Invocation inv;
  std::string error;
};

// ParseCommandLine checks the values as well as the words: the CheckArguments tests below get
// their messages through this helper alone.
Parsed Parse(std::vector<std::string> words) {
  Parsed p;
  p.ok = ParseCommandLine(words, &p.inv, &p.error);
  return p;
}

}  // namespace

TEST(ParseCommandLine, OptionsAndArguments) {
  Parsed p = Parse({"add", "--now", "a.mp3", "-b.mp3", "--", "--c.mp3"});
  // "-b.mp3" is no option of add: an error, not a file.
  EXPECT_FALSE(p.ok);
  EXPECT_EQ("add: unknown option \"-b.mp3\"", p.error);

  // The -- ends the options and is itself dropped, so both --c.mp3 and -d arrive as files.
  p = Parse({"add", "--now", "a.mp3", "--", "--c.mp3", "-d"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.inv.has("--now"));
  EXPECT_EQ((std::vector<std::string>{"a.mp3", "--c.mp3", "-d"}), p.inv.args);

  // A value may be the next word or follow an equals sign; both end up under the option's name.
  p = Parse({"follow", "--interval", "100", "--count=3", "--json"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ("100", p.inv.options.at("--interval"));
  EXPECT_EQ("3", p.inv.options.at("--count"));
  EXPECT_TRUE(p.inv.has("--json"));

  // Negative numbers and times are values, not options.
  p = Parse({"move", "-10", "-20"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ((std::vector<std::string>{"-10", "-20"}), p.inv.args);
  p = Parse({"seek", "-1:30"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ((std::vector<std::string>{"-1:30"}), p.inv.args);
}

TEST(ParseCommandLine, Errors) {
  struct Case { std::vector<std::string> words; const char* error; };
  // A fault inside a command starts with the command's name, and one before it does not. The word
  // after --timeout is its value whatever it looks like, so -1 gets the message about the range
  // and not one about an unknown option. --timeoutx shows that the option's name is compared whole
  // and not as a prefix.
  const Case cases[] = {
      {{}, "no command given (try: lyrobe --help)"},
      {{"dance"}, "unknown command \"dance\" (try: lyrobe --help)"},
      {{"--verbose"}, "unknown option \"--verbose\" (try: lyrobe --help)"},
      {{"status", "--xml"}, "status: unknown option \"--xml\""},
      {{"status", "now"}, "status takes no arguments (usage: lyrobe status [--json|--format TEMPLATE])"},
      {{"seek"}, "seek: missing argument (usage: lyrobe seek TIME|+TIME|-TIME|forward|back)"},
      {{"move", "1", "2", "3"}, "move: too many arguments (usage: lyrobe move X Y)"},
      {{"follow", "--count"}, "follow: --count needs a value N"},
      {{"status", "--json=yes"}, "status: --json takes no value"},
      {{"help", "dance"}, "unknown command \"dance\" (try: lyrobe --help)"},
      {{"--help", "dance"}, "unknown command \"dance\" (try: lyrobe --help)"},
      {{"--timeout"}, "--timeout needs a value MS (try: lyrobe --help)"},
      {{"--timeout", "-1", "status"}, "--timeout takes milliseconds from 0 (0 waits for ever), not \"-1\""},
      {{"--timeout=soon", "status"}, "--timeout takes milliseconds from 0 (0 waits for ever), not \"soon\""},
      {{"--timeout", "0x10", "status"}, "--timeout takes milliseconds from 0 (0 waits for ever), not \"0x10\""},
      {{"--timeout", "100"}, "no command given (try: lyrobe --help)"},
      {{"status", "--timeout", "100"},
       "status: unknown option \"--timeout\" (the time-out goes before the command: lyrobe "
       "--timeout MS status ...)"},
      {{"--timeoutx", "status"}, "unknown option \"--timeoutx\" (try: lyrobe --help)"},
  };
  for (const auto& c : cases) {
    Parsed p = Parse(c.words);
    EXPECT_FALSE(p.ok) << c.error;
    EXPECT_EQ(c.error, p.error);
  }
}

// --timeout stands before the command, once or more (the last counts); default 5000.
TEST(ParseCommandLine, GlobalTimeout) {
  Parsed p = Parse({"status"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(5000u, p.inv.timeoutMs);
  p = Parse({"--timeout", "250", "status", "--json"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(250u, p.inv.timeoutMs);
  EXPECT_STREQ("status", p.inv.command->name);
  EXPECT_TRUE(p.inv.has("--json"));
  p = Parse({"--timeout=0", "follow"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(0u, p.inv.timeoutMs);
  // The place decides the owner: the two before wait are global and the second replaces the first,
  // while the one after it is stored among wait's options and leaves timeoutMs at 2147483647.
  p = Parse({"--timeout", "1", "--timeout", "2147483647", "wait", "--timeout", "300"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(2147483647u, p.inv.timeoutMs);
  EXPECT_EQ("300", p.inv.options.at("--timeout"));  // wait's own
  p = Parse({"--timeout", "250", "--help"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.inv.help);
  // A batch line has no global options.
  Invocation inv;
  std::string error;
  EXPECT_FALSE(ParseWords({"--timeout", "5", "status"}, &inv, &error));
  EXPECT_EQ("a batch line takes no --timeout: it goes before batch, for every line (lyrobe "
            "--timeout MS batch)",
            error);
  // The form with an equals sign has to be caught too, with the same message.
  EXPECT_FALSE(ParseWords({"--timeout=5", "status"}, &inv, &error));
  EXPECT_EQ("a batch line takes no --timeout: it goes before batch, for every line (lyrobe "
            "--timeout MS batch)",
            error);
}

TEST(SplitCommandLine, WindowsRules) {
  using W = std::vector<std::string>;
  struct Case { const char* line; W words; };
  // Backslashes are special only in front of a quotation mark, where each pair gives one. With
  // three, as in a\\\"b, the pair gives a backslash and the third makes the mark a character, so
  // the word is a\"b. Marks inside a word join its parts: ab"c d"e is the one word abc de. A blank
  // line gives no words, but a quoted empty text gives one empty word.
  const Case cases[] = {
      {"", {}},
      {"  \t ", {}},
      {"status", {"status"}},
      {"  add  a.mp3\tb.mp3  ", {"add", "a.mp3", "b.mp3"}},
      {"add \"C:\\My Music\\a b.mp3\" c", {"add", "C:\\My Music\\a b.mp3", "c"}},
      {"add C:\\music\\", {"add", "C:\\music\\"}},            // backslashes stay
      {"caption \"say \\\"hi\\\"\"", {"caption", "say \"hi\""}},  // \" is a quote
      {"x \"a\\\\\" b", {"x", "a\\", "b"}},                       // \\" is \ and a closing quote
      {"x a\\\\\\\"b", {"x", "a\\\"b"}},                        // \\\" is \ and a quote
      {"caption \"\"", {"caption", ""}},                          // an empty word
      {"caption \"it\"\"s\"", {"caption", "it\"s"}},             // "" inside quotes
      {"caption ab\"c d\"e f", {"caption", "abc de", "f"}},
      {"caption \"open", {"caption", "open"}},                    // an open quote ends the line
  };
  for (const auto& c : cases) EXPECT_EQ(c.words, SplitCommandLine(c.line)) << c.line;
}

TEST(ParseRelativeTime, Forms) {
  struct Case { const char* text; bool ok; int sign; int64_t ms; };
  // The sign is required and returned apart from the distance, which is why -0 still gives -1. The
  // distance goes up to 2147483648, the size of the smallest int32_t, and that needs the 64-bit
  // result. Either sign has this limit, and one more is refused.
  const Case cases[] = {
      {"-2147483648", true, -1, 2147483648LL}, {"+2147483648", true, 1, 2147483648LL},
      {"-2147483649", false, 0, 0}, {"-596:31:23.648", true, -1, 2147483648LL},
      {"+10", true, 1, 10},       {"-1:30", true, -1, 90000}, {"+0:00:05.5", true, 1, 5500},
      {"-0", true, -1, 0},        {"10", false, 0, 0},        {"+", false, 0, 0},
      {"--5", false, 0, 0},       {"+-5", false, 0, 0},       {"+1:75", false, 0, 0},
      {"forward", false, 0, 0},
  };
  for (const auto& c : cases) {
    int sign = 0;
    int64_t ms = -7;
    EXPECT_EQ(c.ok, ParseRelativeTime(c.text, &sign, &ms)) << c.text;
    if (c.ok) {
      EXPECT_EQ(c.sign, sign) << c.text;
      EXPECT_EQ(c.ms, ms) << c.text;
    }
  }
}

TEST(ParseCommandLine, HelpRequests) {
  Parsed p = Parse({"--help"});
  ASSERT_TRUE(p.ok);
  EXPECT_TRUE(p.inv.help);
  // A null command with help set asks for the overall help, so callers have to look at help before
  // they use command.
  EXPECT_EQ(nullptr, p.inv.command);

  // Four spellings give the same result: the command is found and help is set, although seek lacks
  // the argument it otherwise demands.
  for (auto words : std::vector<std::vector<std::string>>{
           {"seek", "--help"}, {"seek", "-h"}, {"help", "seek"}, {"--help", "seek"}}) {
    p = Parse(words);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.inv.help);
    ASSERT_NE(nullptr, p.inv.command);
    EXPECT_STREQ("seek", p.inv.command->name);
  }
  // --help wins over a wrong argument count.
  p = Parse({"move", "--help"});
  EXPECT_TRUE(p.ok);
  EXPECT_TRUE(p.inv.help);
}

TEST(ParseCommandLine, WhatCommandsNeed) {
  struct Case { std::vector<std::string> words; Need need; };
  // The need depends on the arguments too: version asks the player, but version 8201 needs none.
  // wait and batch also count as Nothing, so they can start before any player runs. call has a
  // kind of its own.
  const Case cases[] = {
      {{"status"}, Need::Player},        {{"version"}, Need::Player},
      {{"version", "8201"}, Need::Nothing}, {{"time", "1000"}, Need::Nothing},
      {{"about"}, Need::Nothing},        {{"launch"}, Need::Nothing},
      {{"open", "x.mp3"}, Need::Nothing}, {{"call", "Play"}, Need::Lookup},
      {{"pos"}, Need::Player},           {{"pos", "2"}, Need::Player},
      {{"wait"}, Need::Nothing},         {{"batch"}, Need::Nothing},
  };
  for (const auto& c : cases) {
    Parsed p = Parse(c.words);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(c.need, p.inv.need()) << c.words[0];
  }
}

TEST(CommandTable, EveryCommandHasHelp) {
  for (const auto& c : Commands()) {
    std::string help = CommandHelp(c);
    // Position 0 means that the help begins with the usage line, and the line break after the
    // synopsis means that nothing else stands on it.
    EXPECT_EQ(0u, help.find(std::string("usage: lyrobe ") + c.synopsis + "\n")) << c.name;
    // The blanks on both sides keep a command from being found inside a longer name, as play would
    // be in playlist.
    EXPECT_NE(std::string::npos, OverallHelp().find(std::string("  ") + c.name + " ")) << c.name;
    for (const auto& o : c.options) EXPECT_NE(std::string::npos, help.find(o.name)) << c.name;
  }
  // Names are case-sensitive, and an unknown one gives a null pointer.
  EXPECT_EQ(nullptr, FindCommand("Status"));
}

// Help tells the truth about exits: version NUMBER runs without a player, and exit 3 is any
// refusal, not only the player's.
TEST(CommandTable, HelpOnPlayerNeedAndExits) {
  // The sizes are compared first because their difference is unsigned: with a text shorter than
  // the end it would wrap to a huge position, and compare would throw.
  auto endsWith = [](const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  const std::string always = "\n\nNeeds a running player: exit 1 when none answers.\n";
  const std::string withoutArgs =
      "\n\nWithout arguments needs a running player: exit 1 when none answers.\n";
  const std::string version = CommandHelp(*FindCommand("version"));
  EXPECT_TRUE(endsWith(version, withoutArgs)) << version;
  // The search is case-sensitive. The sentence for version has a small n in needs, so only the
  // unconditional sentence would be found here.
  EXPECT_EQ(std::string::npos, version.find("Needs a running player")) << version;
  EXPECT_TRUE(endsWith(CommandHelp(*FindCommand("status")), always));
  for (const char* name : {"time", "launch", "open", "call", "about"})
    EXPECT_EQ(std::string::npos, CommandHelp(*FindCommand(name)).find("exit 1 when none answers"))
        << name;
  EXPECT_TRUE(endsWith(OverallHelp(),
                       "\n\nexit status: 0 done, 1 no player answers, 2 usage error,\n"
                       "             3 the request was refused (by the player, the shell or the "
                       "platform),\n"
                       "             4 the player did not answer within --timeout,\n"
                       "             5 stdout could not be written (its reader went away)\n"))
      << OverallHelp();
  EXPECT_EQ(0u, OverallHelp().find("usage: lyrobe [--timeout MS] COMMAND [ARGS...]\n"));
}

TEST(CheckArguments, ValueErrorsBeforeAnythingIsSent) {
  struct Case { std::vector<std::string> words; const char* error; };
  const Case cases[] = {
      {{"volume", "256"}, "volume: the volume is 0 to 255, up or down (usage: lyrobe volume 0-255|up|down)"},
      {{"volume", "loud"}, "volume: the volume is 0 to 255, up or down (usage: lyrobe volume 0-255|up|down)"},
      {{"pan", "-1"}, "pan: the panning is 0 to 255 (usage: lyrobe pan 0-255)"},
      {{"seek", "1:75"}, "seek: not a time: 1:75 (usage: lyrobe seek TIME|+TIME|-TIME|forward|back)"},
      {{"seek", "+x"}, "seek: not a time: +x (usage: lyrobe seek TIME|+TIME|-TIME|forward|back)"},
      {{"status", "--format", "{bogus}"}, "status: --format: unknown field {bogus} (fields: {state} {position_ms} {length_ms} {bit_rate_kbps} {sample_rate_khz} {stereo} {list_position} {list_length} {eq_on} {eq_autoload} {caption} {artist} {title} {window_state} {x} {y} {on_top} {position} {length}) (usage: lyrobe status [--json|--format TEMPLATE])"},
      {{"follow", "--format", "{state"}, "follow: --format: a \"{\" without its \"}\" (write {{ for a brace) (usage: lyrobe follow [--json|--format TEMPLATE] [--interval MS] [--count N])"},
      {{"status", "--json", "--format", "{state}"}, "status: --json and --format exclude each other (usage: lyrobe status [--json|--format TEMPLATE])"},
      {{"add", "--later", "--now", "a"}, "add: --later and --now exclude each other (usage: lyrobe add [--later] FILE...)"},
      {{"wait", "--timeout", "-5"}, "wait: --timeout takes 0 to 86400000 milliseconds (usage: lyrobe wait [--timeout MS])"},
      {{"wait", "now"}, "wait takes no arguments (usage: lyrobe wait [--timeout MS])"},
      {{"batch", "file.txt"}, "batch takes no arguments (usage: lyrobe batch [--json] [--keep-going])"},
      {{"time", "x"}, "time: not a time: x (usage: lyrobe time MS [FORMAT])"},
      {{"time", "0", "256"}, "time: FORMAT is 0 to 255 (usage: lyrobe time MS [FORMAT])"},
      {{"pos", "two"}, "pos: not a number: two (usage: lyrobe pos [N])"},
      {{"version", "v2"}, "version: not a number: v2 (usage: lyrobe version [NUMBER])"},
      {{"move", "1", "up"}, "move: X and Y are whole numbers (usage: lyrobe move X Y)"},
      {{"ontop", "maybe"}, "ontop: on, off or toggle (usage: lyrobe ontop [on|off|toggle])"},
      {{"dialog", "skins"}, "dialog: unknown dialog \"skins\" (usage: lyrobe dialog load|prefs|eq|playlist|about)"},
      {{"eq", "autoload"}, "eq: eq autoload takes on or off (usage: lyrobe eq [POS [VALUE]] | eq on|off | eq autoload on|off)"},
      {{"eq", "on", "1"}, "eq: eq on takes nothing more (usage: lyrobe eq [POS [VALUE]] | eq on|off | eq autoload on|off)"},
      {{"eq", "300"}, "eq: the position is 0 to 255, or on, off, autoload (usage: lyrobe eq [POS [VALUE]] | eq on|off | eq autoload on|off)"},
      {{"eq", "3", "256"}, "eq: the value is 0 to 255 (usage: lyrobe eq [POS [VALUE]] | eq on|off | eq autoload on|off)"},
      {{"follow", "--interval", "5"}, "follow: --interval takes 10 to 60000 milliseconds (usage: lyrobe follow [--json|--format TEMPLATE] [--interval MS] [--count N])"},
      {{"follow", "--count", "0"}, "follow: --count takes a number of lines from 1 (usage: lyrobe follow [--json|--format TEMPLATE] [--interval MS] [--count N])"},
      {{"play", "--later", "--shift"}, "play: --later presses the plain button only (usage: lyrobe play [--ctrl|--shift] [--later])"},
      {{"prev", "--force", "--ctrl"}, "prev: --force has no Ctrl or Shift variant (usage: lyrobe prev [--ctrl|--shift] [--force])"},
      {{"call"}, "call: name an export (lyrobe call --list) (usage: lyrobe call EXPORT [ARG...])"},
      // Entries count from 1; no number wraps; an empty name is no file.
      {{"pos", "0"}, "pos: entries count from 1, not 0 (usage: lyrobe pos [N])"},
      {{"pos", "-1"}, "pos: entries count from 1, not -1 (usage: lyrobe pos [N])"},
      {{"pos", "-2147483648"}, "pos: entries count from 1, not -2147483648 (usage: lyrobe pos [N])"},
      {{"pos", "2147483648"}, "pos: not a number: 2147483648 (usage: lyrobe pos [N])"},
      {{"add", ""}, "add: file 1 is an empty name (usage: lyrobe add [--later] FILE...)"},
      {{"add", "a", ""}, "add: file 2 is an empty name (usage: lyrobe add [--later] FILE...)"},
      {{"chdir", ""}, "chdir: the directory is an empty name (usage: lyrobe chdir DIRECTORY)"},
      {{"seek", "-2147483649"}, "seek: not a time: -2147483649 (usage: lyrobe seek TIME|+TIME|-TIME|forward|back)"},
      {{"seek", "+-1"}, "seek: not a time: +-1 (usage: lyrobe seek TIME|+TIME|-TIME|forward|back)"},
      // call: the export and its words, before any player is looked for.
      {{"call", "NoSuchExport"}, "call: no export named \"NoSuchExport\" (lyrobe call --list) (usage: lyrobe call EXPORT [ARG...])"},
      {{"call", "Play", "1"}, "call: Play takes 0 argument(s): (void) (usage: lyrobe call EXPORT [ARG...])"},
      {{"call", "SetVolume", "abc"}, "call: not a number: abc (usage: lyrobe call EXPORT [ARG...])"},
      {{"call", "SetEQ", "1"}, "call: SetEQ takes 2 argument(s): (uint32_t, uint32_t) (usage: lyrobe call EXPORT [ARG...])"},
      {{"call", "GetAmpPos", "1"}, "call: GetAmpPos takes 0 argument(s): (int32_t*, int32_t*) (usage: lyrobe call EXPORT [ARG...])"},
  };
  for (const auto& c : cases) {
    Parsed p = Parse(c.words);
    EXPECT_FALSE(p.ok) << c.error;
    EXPECT_EQ(c.error, p.error);
  }
  const std::vector<std::vector<std::string>> fine = {
      {"volume", "0"}, {"volume", "up"}, {"pan", "255"}, {"seek", "back"}, {"seek", "-5"},
      {"eq"}, {"eq", "12"}, {"eq", "3", "40"}, {"eq", "off"}, {"eq", "autoload", "on"},
      {"ontop", "toggle"}, {"ontop"}, {"dialog", "about"}, {"time", "1:00", "3"},
      {"follow", "--interval", "10", "--count", "1"}, {"call", "--list"}, {"play", "--shift", "--ctrl"},
      {"seek", "+1:30"}, {"seek", "-10"}, {"status", "--format", "{state} {{x}}"},
      {"follow", "--format", "{position}"}, {"add", "--later", "a"}, {"add", "--now", "a"},
      {"wait", "--timeout", "0"}, {"batch", "--json", "--keep-going"},
  };
  for (const auto& words : fine) {
    Parsed p = Parse(words);
    EXPECT_TRUE(p.ok) << words[0] << ": " << p.error;
  }
}

// The check reads each value once, into the invocation: the run reads no text again.
TEST(CheckArguments, TypedValues) {
  struct Case { std::vector<std::string> words; int sign; int64_t ms; };
  // A sign of 0 marks an absolute time, otherwise ms is a distance without its sign. seek
  // -2147483648 therefore gives -1 and 2147483648, which a 32-bit field could not hold.
  const Case seeks[] = {
      {{"seek", "-2147483648"}, -1, 2147483648LL}, {{"seek", "-2147483647"}, -1, 2147483647LL},
      {{"seek", "+1:30"}, 1, 90000},               {{"seek", "1:30"}, 0, 90000},
      {{"seek", "2147483647"}, 0, 2147483647LL},
  };
  for (const auto& c : seeks) {
    Parsed p = Parse(c.words);
    ASSERT_TRUE(p.ok) << c.words[1] << ": " << p.error;
    EXPECT_EQ(c.sign, p.inv.values.sign) << c.words[1];
    EXPECT_EQ(c.ms, p.inv.values.ms) << c.words[1];
  }
  // The first number of eq is the position and the second the value, stored apart in this order.
  Parsed p = Parse({"eq", "3", "40"});
  EXPECT_EQ(3u, p.inv.values.byte);
  EXPECT_EQ(40u, p.inv.values.byte2);
  // move reads its numbers as ParseInt32 does, so 0x10 is 16 here, while eq takes decimals only.
  p = Parse({"move", "-5", "0x10"});
  EXPECT_EQ(-5, p.inv.values.number);
  EXPECT_EQ(16, p.inv.values.number2);
  p = Parse({"follow", "--interval", "10", "--count", "3"});
  EXPECT_EQ(10, p.inv.values.intervalMs);
  EXPECT_EQ(3, p.inv.values.count);
  p = Parse({"pos", "2147483647"});
  EXPECT_EQ(2147483647, p.inv.values.number);
  p = Parse({"call", "IntToTimeStr", "1", "2", "3"});
  ASSERT_TRUE(p.ok) << p.error;
  // callRow is an index into Exports(), so the run needs no second search by name.
  EXPECT_EQ("IntToTimeStr", std::string(Exports()[static_cast<size_t>(p.inv.values.callRow)].name));
}

// call's rows come from the table's function types; their parameter lists as `call --list`
// prints them are the table's own text, byte for byte.
TEST(ExportRows, ParameterListsAsTheTableWritesThem) {
  // Filled in table order. The comparison below goes by index, so it also proves that Exports()
  // keeps that order.
  std::vector<std::string> written;
// #params turns the list into text before any macro in it is expanded, so the test sees what the
// table's author typed, brackets included.
#define LYROBE_X_TEXT(result, name, cname, ordinal, bytes, params) written.push_back(#params);
  LYROBE_EXPORTS(LYROBE_X_TEXT)
#undef LYROBE_X_TEXT
  ASSERT_EQ(static_cast<size_t>(LYROBE_EXPORT_COUNT), Exports().size());
  for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i], ParamList(Exports()[i]));
  // FindExport returns a row, or -1 for an unknown name. The cast to size_t is valid only for
  // names in the table, since -1 would become a huge index.
  EXPECT_EQ(2u, WordsTaken(Exports()[static_cast<size_t>(FindExport("SetEQ"))]));
  EXPECT_EQ(3u, WordsTaken(Exports()[static_cast<size_t>(FindExport("IntToTimeStr"))]));
  // Both parameters are pointers that receive results, so the user types none of them.
  EXPECT_EQ(0u, WordsTaken(Exports()[static_cast<size_t>(FindExport("GetAmpPos"))]));
  EXPECT_EQ(-1, FindExport("LyrobeGetVersion"));  // the C name is no export name
  EXPECT_STREQ("LyrobeWindow", Exports()[static_cast<size_t>(FindExport("WinampWindow"))].result);
}

// The help's list of template fields is built from the fields; its text is the one scripts and
// users have read so far.
TEST(CommandHelp, TemplateFieldsFromTheFields) {
  const std::string block =
      "--format TEMPLATE prints TEMPLATE with each {field} replaced: the JSON keys (state,\n"
      "position_ms, length_ms, bit_rate_kbps, sample_rate_khz, stereo, list_position,\n"
      "list_length, eq_on, eq_autoload, caption, artist, title, window_state, x, y, on_top) and\n"
      "position and length as M:SS; {{ and }} are braces. An unknown field is a usage error\n"
      "(exit 2).\n"
      "Example: --format \"{state} {position}/{length} {caption}\"\n";
  for (const char* name : {"status", "follow"}) {
    const std::string help = CommandHelp(*FindCommand(name));
    EXPECT_NE(std::string::npos, help.find("\n\n" + block)) << help;
  }
}

// Each command is one record: its check and its run in it, its words' kind said there. Only
// help, answered before any command runs, has no run; a batch line cannot start a batch, nor
// a server (which serves until Ctrl-C).
TEST(CommandTable, EveryRecordRunsAndSaysItsWords) {
  std::vector<std::string> names;
  for (const auto& c : Commands()) {
    names.push_back(c.name);
    EXPECT_EQ(std::string(c.name) == "help", c.run == nullptr) << c.name;
    EXPECT_EQ(std::string(c.name) == "help", c.isHelp) << c.name;
    const bool mayGo = std::string(c.name) == "close" || std::string(c.name) == "call";
    EXPECT_EQ(mayGo, c.playerMayGo) << c.name;
    EXPECT_EQ(std::string(c.name) != "batch" && std::string(c.name) != "serve", c.inBatch) << c.name;
  }
  for (const char* name : {"add", "chdir", "open"})
    EXPECT_EQ(Words::Names, FindCommand(name)->words) << name;
  for (const char* name : {"caption", "key"}) EXPECT_EQ(Words::Text, FindCommand(name)->words) << name;
  EXPECT_EQ(Words::Plain, FindCommand("volume")->words);
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted.end(), std::adjacent_find(sorted.begin(), sorted.end())) << "a name twice";
}

// call: each number in its parameter's own range. An unsigned one takes 0 to 4294967295 and no
// minus sign (SetVolume -1 would send 255); a signed one -2147483648 to 2147483647; 0x is the
// 32-bit pattern for both.
TEST(CheckArguments, CallNumbersInTheirParametersRanges) {
  // The numbers are kept as 32-bit patterns whatever the parameter's sign: -5 is stored as
  // 4294967291 and -2147483648 as 0x80000000.
  struct Case { std::vector<std::string> words; std::vector<uint32_t> numbers; };
  const Case fine[] = {
      {{"call", "SetVolume", "4294967295"}, {4294967295u}},
      {{"call", "SetVolume", "+7"}, {7u}},
      {{"call", "SetVolume", "0xFFFFFFFF"}, {4294967295u}},
      {{"call", "JumpToTime", "-2147483648"}, {0x80000000u}},
      {{"call", "JumpToTime", "2147483647"}, {2147483647u}},
      {{"call", "JumpToTime", "0xFFFFFFFF"}, {4294967295u}},
      {{"call", "IntToTimeStr", "-5", "2", "20"}, {static_cast<uint32_t>(-5), 2u, 20u}},
  };
  for (const auto& c : fine) {
    Parsed p = Parse(c.words);
    ASSERT_TRUE(p.ok) << c.words[2] << ": " << p.error;
    EXPECT_EQ(c.numbers, p.inv.values.callNumbers) << c.words[2];
  }
  struct Bad { std::vector<std::string> words; const char* error; };
  // Arguments are counted from 1 after the export's name, so in SetEQ 1 -255 the second is at
  // fault. An unsigned parameter refuses the minus sign itself, even in -0. A word that is a
  // number but out of range gets the range, and one that is no number, such as 12a, gets the
  // shorter message.
  const Bad bad[] = {
      {{"call", "SetVolume", "-1"}, "call: argument 1 of SetVolume is uint32_t, 0 to 4294967295, not -1 (usage: lyrobe call EXPORT [ARG...])"},
      {{"call", "SetVolume", "-0"}, "call: argument 1 of SetVolume is uint32_t, 0 to 4294967295, not -0 (usage: lyrobe call EXPORT [ARG...])"},
      {{"call", "SetVolume", "4294967296"}, "call: argument 1 of SetVolume is uint32_t, 0 to 4294967295, not 4294967296 (usage: lyrobe call EXPORT [ARG...])"},
      {{"call", "SetEQ", "1", "-255"}, "call: argument 2 of SetEQ is uint32_t, 0 to 4294967295, not -255 (usage: lyrobe call EXPORT [ARG...])"},
      {{"call", "JumpToTime", "2147483648"}, "call: argument 1 of JumpToTime is int32_t, -2147483648 to 2147483647, not 2147483648 (usage: lyrobe call EXPORT [ARG...])"},
      {{"call", "JumpToTime", "-2147483649"}, "call: argument 1 of JumpToTime is int32_t, -2147483648 to 2147483647, not -2147483649 (usage: lyrobe call EXPORT [ARG...])"},
      {{"call", "JumpToTime", "0x100000000"}, "call: argument 1 of JumpToTime is int32_t, -2147483648 to 2147483647, not 0x100000000 (usage: lyrobe call EXPORT [ARG...])"},
      {{"call", "SetVolume", "12a"}, "call: not a number: 12a (usage: lyrobe call EXPORT [ARG...])"},
      {{"call", "SetVolume", "-"}, "call: not a number: - (usage: lyrobe call EXPORT [ARG...])"},
  };
  for (const auto& c : bad) {
    Parsed p = Parse(c.words);
    EXPECT_FALSE(p.ok) << c.error;
    EXPECT_EQ(c.error, p.error);
  }
}

TEST(ParseNumbers, Uint32) {
  uint32_t v = 0;
  EXPECT_TRUE(ParseUint32("4294967295", &v));
  EXPECT_EQ(4294967295u, v);
  EXPECT_TRUE(ParseUint32("0x80000000", &v));
  EXPECT_EQ(0x80000000u, v);
  // strtoul would take -1 and wrap it to the largest value; here any minus sign is refused. One
  // plus is allowed, as the +7 above shows, but it needs digits after it and may not be doubled.
  for (const char* bad : {"", "-1", "-0", "4294967296", "0x", "0x123456789", "1e3", "+", "++1"})
    EXPECT_FALSE(ParseUint32(bad, &v)) << bad;
}

// Each argument's place on the command line, global options counted: the refusals of words
// the player could not receive name it.
TEST(ParseCommandLine, ArgumentPositions) {
  Parsed p = Parse({"--timeout", "100", "add", "--later", "a.mp3", "--", "-b.mp3"});
  ASSERT_TRUE(p.ok) << p.error;
  // Positions count from 1 and run parallel to args. Every word counts, options and the --
  // included: a.mp3 is the fifth word and -b.mp3 the seventh, after the -- at six.
  EXPECT_EQ((std::vector<size_t>{5, 7}), p.inv.positions);
  p = Parse({"caption", "x", "y"});
  EXPECT_EQ((std::vector<size_t>{2, 3}), p.inv.positions);
}
