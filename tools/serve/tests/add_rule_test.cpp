/*
 * Runs two tables of names through the rule for what POST /api/add may name. AddNameProblem judges
 * a name against the allowed share prefixes at one of two stages and answers an empty text for an
 * accepted name, or else the whole refusal. ParseSharePrefix reads one prefix and writes it in the
 * form that the first table's shares already have. Refusals are compared in full, so a change of
 * wording in the rule has to be repeated here.
 */
#include "add_rule.h"

#include <gtest/gtest.h>

using namespace lyrobe_serve;

namespace {

const char kTaken[] =
    "the server adds a file on a drive (C:\\...), an http:// or https:// address, or a name "
    "under a share given with --allow-share";

// Joins the common opening and the reason with "; ". A name that is merely relative or
// drive-relative at the Full stage gets kTaken alone, without a reason.
std::string Why(const char* what) { return std::string(kTaken) + "; " + what; }

}  // namespace

TEST(AddRule, WhatTheServerAddsAndWhatItRefuses) {
  const std::vector<std::string> shares = {"\\\\nas\\music", "\\\\10.0.0.5\\media\\live"};
  const std::string share = Why("a network share is one only when the server is started with "
                                "--allow-share naming it");
  const std::string device = Why("a device, a pipe or a \\\\?\\ name is none of them");
  const std::string named = Why("a device's name (CON, NUL, COM1, ...) is none of them");
  struct Case {
    const char* name;
    AddStage stage;
    std::string problem;
  };
  // The stage decides how a relative name is judged: "a.mp3" passes as Given, because its full
  // name is still to come, and is refused as Full.
  const AddStage G = AddStage::Given, F = AddStage::Full;
  const Case cases[] = {
      {"C:\\music\\a.mp3", F, ""},
      {"z:/music/a.mp3", F, ""},
      {"http://radio.example/live", F, ""},
      {"HTTPS://radio.example/live?x=1", F, ""},
      {"a.mp3", G, ""},                    // relative: its full name is judged next
      {"..\\b\\a.mp3", G, ""},
      {"a.mp3", F, kTaken},                // a full name is never relative
      {"C:a.mp3", F, kTaken},
      {"\\\\nas\\music\\a.mp3", F, ""},
      {"//NAS/Music/x/a.mp3", G, ""},      // a case-blind prefix, '/' as '\'
      {"\\\\nas\\music", F, share},        // the prefix itself names no file
      {"\\\\nas\\musicx\\a.mp3", F, share},  // a whole part, not a text prefix
      {"\\\\nas\\other\\a.mp3", F, share},
      {"\\\\10.0.0.5\\media\\live\\a.mp3", F, ""},
      {"\\\\10.0.0.5\\media\\a.mp3", F, share},
      {"\\\\127.0.0.1\\share\\x.mp3", G, share},
      {"\\\\127.0.0.1@SSL@445\\share\\x.mp3", G, share},
      {"\\\\nas\\music\\CON", F, named},
      {"\\\\?\\UNC\\nas\\music\\a.mp3", G, device},
      {"\\\\?\\C:\\a.mp3", G, device},
      {"\\\\.\\pipe\\foo", G, device},
      {"\\\\.\\CON", F, device},           // CON made absolute
      {"\\\\.\\COM1", F, device},          // COM1.mp3 made absolute
      {"CON", G, named},
      {"com1.mp3", G, named},
      {"C:\\music\\nul .txt", F, named},
      {"C:\\music\\LPT\xC2\xB9", F, named},
      {"C:\\music\\console.mp3", F, ""},   // a device's name is the whole part
      {"C:\\music\\com10.mp3", F, ""},
      {"smb://nas/music/a.mp3", G, Why("a smb: address is none of them")},
      {"file:///C:/windows/win.ini", G, Why("a file: address is none of them")},
      {"file://evil.example/share/a.mp3", G, Why("a file: address is none of them")},
      {"ftp://x/a.mp3", F, Why("a ftp: address is none of them")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AddNameProblem(c.name, shares, c.stage), c.problem);
  }
  // The same name passes above with its share listed. With an empty list no prefix can match, so
  // network names are refused unless a share was allowed.
  EXPECT_EQ(AddNameProblem("\\\\nas\\music\\a.mp3", {}, AddStage::Full), share);
}

TEST(AddRule, SharePrefixesInTheirOneForm) {
  struct Case {
    const char* text;
    bool ok;
    const char* prefix;
  };
  // An accepted prefix has a host and at least one share part. Slashes become backslashes and one
  // trailing separator goes: "//nas/music/live/" gives \\nas\music\live.
  const Case cases[] = {
      {"\\\\nas\\music", true, "\\\\nas\\music"},
      {"\\\\nas\\music\\", true, "\\\\nas\\music"},
      {"//nas/music/live/", true, "\\\\nas\\music\\live"},
      {"\\\\nas@SSL@443\\dav", true, "\\\\nas@SSL@443\\dav"},
      {"\\\\nas", false, ""},
      {"\\\\nas\\", false, ""},
      {"\\\\nas\\\\music", false, ""},
      {"\\\\nas\\music\\..\\other", false, ""},
      {"\\\\.\\pipe", false, ""},
      {"\\\\?\\UNC", false, ""},
      {"\\\\nas\\CON", false, ""},
      {"\\\\nas\\mu\x01sic", false, ""},
      {"C:\\music", false, ""},
      {"nas\\music", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string prefix;
    EXPECT_EQ(ParseSharePrefix(c.text, &prefix), c.ok);
    // The prefix is compared for accepted rows only; what a refusal leaves in it is not part of
    // this test.
    if (c.ok) EXPECT_EQ(prefix, c.prefix);
  }
}
