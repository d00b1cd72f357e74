// The entry's name as every face shows it (src/host/pure/entry_name.h): the folder, the
// extension and the split into artist and title, as a table of captions.
#include <string>

#include <gtest/gtest.h>

#include "host/pure/entry_name.h"

namespace {

using lyrobe_host::SplitEntryName;

TEST(EntryName, CaptionsAndTheirTwoLines) {
  const struct {
    const char* caption;
    const char* artist;
    const char* title;
  } cases[] = {
      // the stand-in's captions: a file name
      {"Daft Punk - One More Time.mp3", "Daft Punk", "One More Time"},
      {"01 Overture.mp3", "", "01 Overture"},
      {"Artist - Title.flac", "Artist", "Title"},
      {"Artist - Title.opus", "Artist", "Title"},
      {"mix.m4a", "", "mix"},
      // a folder goes only from a path or a URL
      {"C:\\Music\\Air - La Femme d'Argent.mp3", "Air", "La Femme d'Argent"},
      {"C:/Music/Air - Talisman.ogg", "Air", "Talisman"},
      {"\\\\share\\music\\a - b.wav", "a", "b"},
      {"Music\\Folder - Name\\Track.mp3", "", "Track"},
      {"http://radio.example/live/Band - Song.mp3", "Band", "Song"},
      {"C:\\Music\\", "", "Music"},
      {"AC/DC - Thunderstruck", "AC/DC", "Thunderstruck"},
      {"AC/DC - Thunderstruck.mp3", "AC/DC", "Thunderstruck"},
      // what is no extension stays
      {"Vol. 2", "", "Vol. 2"},
      {"Take 1.25", "", "Take 1.25"},
      {"Dr. Dre - Still D.R.E", "Dr. Dre", "Still D.R.E"},
      {"Song (feat. Someone)", "", "Song (feat. Someone)"},
      {"name.html5x", "", "name.html5x"},
      {".mp3", "", ".mp3"},
      {"ends with a dot.", "", "ends with a dot."},
      // the split: the first separator with text on both sides
      {"A - B - C.mp3", "A", "B - C"},
      {"  Artist  -  Title  ", "Artist", "Title"},
      {"Artist\t-\tTitle", "", "Artist\t-\tTitle"},
      {"Artist-Title", "", "Artist-Title"},
      {"- Title", "", "- Title"},
      {"Artist -", "", "Artist -"},
      {"Artist - ", "", "Artist -"},
      {" - ", "", "-"},
      {"Песня \xE2\x80\x93 Ёлка.mp3", "Песня", "Ёлка"},
      {"A \xE2\x80\x93 B - C", "A", "B - C"},
      {"A - B \xE2\x80\x93 C", "A", "B \xE2\x80\x93 C"},
      {"Beyonc\xC3\xA9 - D\xC3\xA9j\xC3\xA0 Vu", "Beyonc\xC3\xA9", "D\xC3\xA9j\xC3\xA0 Vu"},
      // nothing, or blanks
      {"", "", ""},
      {"   ", "", ""},
      {"lyrobe stand-in player", "", "lyrobe stand-in player"},
  };
  for (const auto& c : cases) {
    const auto got = SplitEntryName(c.caption);
    EXPECT_EQ(c.artist, got.artist) << "caption: " << c.caption;
    EXPECT_EQ(c.title, got.title) << "caption: " << c.caption;
  }
}

TEST(EntryName, BytesThatAreNoUtf8AreKeptAsTheyAre) {
  const std::string caption = std::string("Art\xFFist - Ti\x80tle.mp3");
  const auto got = SplitEntryName(caption);
  EXPECT_EQ(std::string("Art\xFFist"), got.artist);
  EXPECT_EQ(std::string("Ti\x80tle"), got.title);
}

}  // namespace
