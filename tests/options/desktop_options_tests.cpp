// The desktop program's command line: what each option sets, and why a bad one is refused.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "displays/display_table.hpp"
#include "options/desktop_options.hpp"
#include "options/option_values.hpp"

namespace novalik {
namespace {

using Args = std::vector<std::string>;

// The first half pins the defaults of an empty command line, the second reads both spellings of a
// value, "--scale 3" and "--speed=0.5".
TEST(DesktopOptions, GoodCommandLinesSetWhatTheyName) {
  const DesktopOptions none = parse_desktop_options({}, nullptr);
  EXPECT_FALSE(none.fullscreen || none.mute || none.stats || none.screensaver || none.help || none.version);
  // Zero lies outside the 1 to 16 that --scale accepts, so it can only mean that no scale was
  // given.
  EXPECT_EQ(none.scale, 0);
  EXPECT_EQ(none.speed, 1.0);
  EXPECT_EQ(none.cycle_s, 60);
  EXPECT_EQ(none.foreign_window, 0u);
  // The seed is optional, so its absence is told apart from any number.
  EXPECT_FALSE(none.seed);

  // The last value begins with a hyphen and must still be read as the seed, not as another option.
  const DesktopOptions all = parse_desktop_options(
      {"--fullscreen", "--scale", "3", "--speed=0.5", "--mute", "--stats", "--seed", "-7.25"}, nullptr);
  EXPECT_TRUE(all.fullscreen && all.mute && all.stats);
  EXPECT_FALSE(all.screensaver);
  EXPECT_EQ(all.scale, 3);
  EXPECT_EQ(all.speed, 0.5);
  // Stops the test here if there is no seed, because the next line would otherwise read an empty
  // optional.
  ASSERT_TRUE(all.seed);
  EXPECT_EQ(*all.seed, -7.25);
}

// The second argument is the text of the daemon's variable, XSCREENSAVER_WINDOW, or null when it
// is not set. --mute is never given here, yet mute must be on.
TEST(DesktopOptions, TheScreensaverIsMuteAndTakesItsWindowFromTheOptionOrTheDaemon) {
  const DesktopOptions saver = parse_desktop_options({"--screensaver", "--cycle", "2.5"}, nullptr);
  EXPECT_TRUE(saver.screensaver && saver.mute);
  EXPECT_EQ(saver.cycle_s, 2.5);
  EXPECT_EQ(saver.foreign_window, 0u);

  EXPECT_EQ(parse_desktop_options({"--screensaver"}, "0x400007").foreign_window, 0x400007u);
  // An empty variable counts as not set: the window stays 0 and nothing is refused.
  EXPECT_EQ(parse_desktop_options({"--screensaver"}, "").foreign_window, 0u);
  // --window-id is a screensaver of its own, and wins over the daemon's variable.
  const DesktopOptions id = parse_desktop_options({"--window-id=4194311"}, "0x10");
  EXPECT_TRUE(id.screensaver && id.mute);
  // 4194311 is 0x400007 in decimal; the 0x10 of the daemon's variable must not show.
  EXPECT_EQ(id.foreign_window, 4194311u);
  // Without --screensaver the variable is not read at all.
  EXPECT_FALSE(parse_desktop_options({}, "window").screensaver);
}

// These options are accepted with one hyphen or two, and each makes the run a mute screensaver
// without --screensaver being given.
TEST(DesktopOptions, TheHacksFormsNameTheScreensaversWindow) {
  struct Row {
    Args args;
    const char* daemon_window;
    // Zero stands for no foreign window, which leaves root_window to tell drawing in the root
    // window from opening a window of its own.
    unsigned long window_id;
    bool root_window;
  };
  // The third row gives all three sources of a window at once: the named id 9 wins over the
  // variable's 0x400007, and root_window turns false although --root was given.
  const Row rows[] = {
      // -root draws into the daemon's window, or else into the root window.
      {{"-root"}, "0x400007", 0x400007, false},
      {{"--root"}, nullptr, 0, true},
      {{"--root", "-window-id", "9"}, "0x400007", 9, false},
      // -window opens a window of its own, whatever the daemon's variable says.
      {{"-window"}, "0x400007", 0, false},
      {{"--window", "--cycle", "5"}, nullptr, 0, false},
      {{"-window-id", "0x10"}, nullptr, 0x10, false},
  };
  for (const Row& row : rows) {
    std::string joined;
    for (const std::string& a : row.args) joined += "[" + a + "] ";
    const DesktopOptions options = parse_desktop_options(row.args, row.daemon_window);
    EXPECT_TRUE(options.screensaver && options.mute) << joined;
    EXPECT_EQ(options.foreign_window, row.window_id) << joined;
    EXPECT_EQ(options.root_window, row.root_window) << joined;
  }
  // The frame rate is no screensaver of its own.
  const DesktopOptions fps = parse_desktop_options({"-fps"}, "0x400007");
  // The variable holds a good id, yet the window stays 0, because -fps does not make the run a
  // screensaver.
  EXPECT_TRUE(fps.fps && !fps.screensaver && fps.foreign_window == 0);
  EXPECT_TRUE(parse_desktop_options({"--root", "--fps"}, nullptr).fps);
}

// Selection works on a set of names, not on the typed list: the result follows the order of
// display_table, and a name given twice appears once.
TEST(DesktopOptions, TheScreensaverTakesTheChosenDisplaysInMenuOrder) {
  struct Row {
    Args args;
    std::vector<std::string> displays;
    bool shuffle;
  };
  std::vector<std::string> all;
  // The expected full list is built from the table itself, so it follows when displays are added
  // or moved.
  for (const Display& d : display_table) all.emplace_back(d.name);
  // "cockpit,rotatie" comes back as rotatie, cockpit. The row with two --without options expects
  // the list from its third name on, which holds only while flonkering and bolletjes are the first
  // two entries of the table; moving them means changing this row.
  const Row rows[] = {
      {{"--screensaver"}, all, false},
      {{"--screensaver", "--shuffle"}, all, true},
      {{"--screensaver", "--displays", "cockpit,rotatie"}, {"rotatie", "cockpit"}, false},
      {{"--screensaver", "--displays=zijraam,zijraam"}, {"zijraam"}, false},
      {{"--screensaver", "--without", "flonkering", "--without=bolletjes"}, {all.begin() + 2, all.end()}, false},
      {{"--window-id", "7", "--displays", "rotatie,cockpit", "--without", "cockpit", "--shuffle"}, {"rotatie"}, true},
      // A later --displays chooses afresh.
      {{"--screensaver", "--without", "rotatie", "--displays", "rotatie"}, {"rotatie"}, false},
  };
  for (const Row& row : rows) {
    std::string joined;
    for (const std::string& a : row.args) joined += "[" + a + "] ";
    const DesktopOptions options = parse_desktop_options(row.args, nullptr);
    EXPECT_EQ(options.displays, row.displays) << joined;
    EXPECT_EQ(options.shuffle, row.shuffle) << joined;
    EXPECT_FALSE(options.every_display_left_out) << joined;
  }
  // None left would be a black screen: then all take part, and the program says so.
  Args every{"--root"};
  // Adds two arguments per display, so that the whole table is left out one name at a time.
  for (const std::string& name : all) every.insert(every.end(), {"--without", name});
  for (const Args& none : {Args{"--screensaver", "--displays", "cockpit", "--without", "cockpit"}, every}) {
    const DesktopOptions options = parse_desktop_options(none, nullptr);
    // The fallback is the full list, not the names that --displays had chosen: choosing cockpit
    // and then leaving it out gives every display. The flag checked next is what tells this from
    // an ordinary run with all of them.
    EXPECT_EQ(options.displays, all) << none.back();
    EXPECT_TRUE(options.every_display_left_out) << none.back();
  }
}

// Arguments are read from left to right, and --help or --version stops the reading, so a bad
// option after it goes unnoticed. A bad value before it is still refused, as the last line shows.
TEST(DesktopOptions, HelpAndVersionEndTheReadingWhereTheyStand) {
  EXPECT_TRUE(parse_desktop_options({"--help", "--bogus"}, nullptr).help);
  EXPECT_TRUE(parse_desktop_options({"--mute", "--version", "--scale", "0"}, nullptr).version);
  EXPECT_THROW(parse_desktop_options({"--scale", "0", "--help"}, nullptr), UsageError);
}

TEST(DesktopOptions, BadCommandLinesAreRefusedForTheirReason) {
  struct Row {
    Args args;
    const char* daemon_window;
    std::string fragment;  // part of the one-line message
  };
  // A word after an option that needs a value is taken as that value even when it starts with a
  // hyphen, so "--speed -2" is refused for its range and not as an unknown option. Some refusals
  // concern the combination instead: "--cycle 5" is a good value but needs a screensaver. With one
  // hyphen, "=" does not split off a value, so "-fps=1" is quoted whole, while "--bogus=yes" is
  // reported by its name alone.
  const Row rows[] = {
      {{"--bogus"}, nullptr, "unknown option \"--bogus\""},
      {{"stray"}, nullptr, "unexpected argument \"stray\""},
      {{"--mute=yes"}, nullptr, "option --mute takes no value"},
      {{"--bogus=yes"}, nullptr, "unknown option \"--bogus\""},
      {{"-mute"}, nullptr, "unknown option \"-mute\""},
      {{"--scale"}, nullptr, "option --scale needs a value"},
      {{"--seed"}, nullptr, "option --seed needs a value"},
      {{"--cycle"}, nullptr, "option --cycle needs a value"},
      {{"--window-id"}, nullptr, "option --window-id needs a value"},
      {{"--scale", "zero"}, nullptr, "--scale needs a whole number from 1 to 16, not \"zero\""},
      {{"--scale", "0"}, nullptr, "--scale needs a whole number from 1 to 16"},
      {{"--scale", "17"}, nullptr, "--scale needs a whole number from 1 to 16"},
      {{"--scale", "2.5"}, nullptr, "--scale needs a whole number from 1 to 16"},
      {{"--speed", "-2"}, nullptr, "--speed needs a number above 0 and up to 100, not \"-2\""},
      {{"--speed", "0"}, nullptr, "--speed needs a number above 0 and up to 100"},
      {{"--speed", "100.5"}, nullptr, "--speed needs a number above 0 and up to 100"},
      {{"--speed", "fast"}, nullptr, "--speed needs a number above 0 and up to 100"},
      {{"--seed", "x1"}, nullptr, "--seed needs a number, not \"x1\""},
      {{"--seed", "nan"}, nullptr, "--seed needs a number"},
      {{"--seed", "1e999"}, nullptr, "--seed needs a number"},
      {{"--cycle", "5"}, nullptr, "--cycle applies only with --screensaver"},
      {{"--screensaver", "--cycle", "0"}, nullptr, "--cycle needs a number of seconds above 0 and up to 3600"},
      {{"--screensaver", "--cycle", "3601"}, nullptr, "--cycle needs a number of seconds above 0 and up to 3600"},
      {{"--screensaver", "--cycle", "inf"}, nullptr, "--cycle needs a number of seconds"},
      {{"--screensaver", "--cycle", ""}, nullptr, "--cycle needs a number of seconds"},
      {{"--screensaver", "--cycle=-0.5"}, nullptr, "--cycle needs a number of seconds"},
      {{"--window-id", "0"}, nullptr, "--window-id needs an X window id such as 4194311 or 0x400007, not \"0\""},
      {{"--screensaver", "--window-id", "7", "--bogus"}, nullptr, "unknown option \"--bogus\""},
      {{"--screensaver"}, "window", "XSCREENSAVER_WINDOW holds no X window id: \"window\""},
      {{"--screensaver"}, "0x", "XSCREENSAVER_WINDOW holds no X window id"},
      {{"--screensaver", "--displays"}, nullptr, "option --displays needs a value"},
      {{"--screensaver", "--displays", "sterren"},
       nullptr,
       "--displays knows no display \"sterren\" (" + display_names() + ")"},
      {{"--screensaver", "--displays", "Rotatie"}, nullptr, "--displays knows no display \"Rotatie\""},
      {{"--screensaver", "--displays", ""}, nullptr, "--displays needs names separated by commas, not \"\""},
      {{"--screensaver", "--displays", "rotatie,"}, nullptr, "--displays needs names separated by commas"},
      {{"--screensaver", "--displays", "rotatie, cockpit"}, nullptr, "--displays knows no display \" cockpit\""},
      {{"--screensaver", "--without", "menu"}, nullptr, "--without knows no display \"menu\""},
      {{"--displays", "rotatie"}, nullptr, "--displays, --without and --shuffle apply only with --screensaver"},
      {{"--without", "rotatie"}, nullptr, "apply only with --screensaver"},
      {{"--shuffle"}, nullptr, "apply only with --screensaver"},
      {{"--screensaver", "--shuffle=yes"}, nullptr, "option --shuffle takes no value"},
      {{"--fps=1"}, nullptr, "option --fps takes no value"},
      {{"-fps=1"}, nullptr, "unknown option \"-fps=1\""},
      {{"-window-id"}, nullptr, "option -window-id needs a value"},
      {{"-window-id", "x"}, nullptr, "--window-id needs an X window id such as 4194311 or 0x400007, not \"x\""},
      {{"-window", "-root"}, nullptr, "--window draws in a window of its own: not with --root or --window-id"},
      {{"--window-id", "7", "--window"}, nullptr, "not with --root or --window-id"},
      {{"-root"}, "window", "XSCREENSAVER_WINDOW holds no X window id"},
  };
  for (const Row& row : rows) {
    std::string joined;
    for (const std::string& a : row.args) joined += "[" + a + "] ";
    try {
      parse_desktop_options(row.args, row.daemon_window);
      // Reached only when nothing was thrown. It records the failure and lets the loop go on, so
      // one accepted line does not hide the rows after it.
      ADD_FAILURE() << "accepted: " << joined;
    } catch (const UsageError& e) {
      // The fragment may stand anywhere in the message, so a row can leave out the part that
      // another row already checks.
      EXPECT_NE(e.message.find(row.fragment), std::string::npos) << joined << "gave: " << e.message;
    }
  }
}

TEST(DesktopOptions, TheUsageFitsATerminalAndNamesEveryDisplay) {
  const std::string usage = desktop_usage();
  std::size_t start = 0;
  while (start < usage.size()) {
    const std::size_t end = usage.find('\n', start);
    // Must end the test and not merely note a failure: npos + 1 wraps to 0, so the loop would
    // start again from the top and never finish.
    ASSERT_NE(end, std::string::npos) << "the usage ends without a newline";
    // The newline itself is not counted, so a line of exactly 80 passes. The length is in bytes,
    // which equals the columns as long as the text is ASCII.
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    start = end + 1;
  }
  for (const Display& display : display_table) {
    EXPECT_NE(usage.find(display.name), std::string::npos) << display.name;
  }
}

// An id must fit in 32 bits: 0xffffffff is the highest taken, and 0x100000000, one more, is
// refused. Signs, blanks and trailing characters are refused as well, so the digits have to fill
// the whole text.
TEST(DesktopOptions, WindowIdsAreDecimalOrHexAndNeverZero) {
  struct Row {
    std::string text;
    unsigned long id;  // 0: refused
  };
  const Row rows[] = {
      {"4194311", 4194311},
      {"0x400007", 0x400007},
      {"0X1f", 0x1f},
      {"4294967295", 0xFFFFFFFF},
      {"0xffffffff", 0xFFFFFFFF},
      {"", 0},
      {"0", 0},
      {"0x", 0},
      {"0x0", 0},
      {"12ab", 0},
      {"0xg1", 0},
      {"-5", 0},
      {"+5", 0},
      {" 5", 0},
      {"0x100000000", 0},
      {"99999999999", 0},
      {"0x1f.5", 0},
  };
  // Since zero is no window id, value_or(0) can turn a refusal into the 0 that the table uses for
  // it.
  for (const Row& row : rows) EXPECT_EQ(parse_window_id(row.text).value_or(0), row.id) << "\"" << row.text << "\"";
}

// The command line and the page have separate parsers; running one table through both keeps their
// limits for the speed the same. 100 is the highest taken, and 100.0001 is already too much.
TEST(OptionValues, TheSpeedIsAboveZeroAndAtMostAHundredOnTheCommandLineAndThePage) {
  struct Row {
    std::string text;
    double speed;  // 0: refused
  };
  const Row rows[] = {{"1", 1},        {"0.001", 0.001}, {"100", 100}, {"0", 0},   {"-1", 0},
                      {"100.0001", 0}, {"", 0},          {"1x", 0},    {"inf", 0}, {"nan", 0}};
  // Takes either parser wrapped in a lambda and turns a refusal into 0, a value that no accepted
  // speed can have, so one number in the table covers both outcomes.
  const auto read = [](auto parse) {
    try {
      return parse().speed;
    } catch (const UsageError&) {
      return 0.0;
    }
  };
  for (const Row& row : rows) {
    EXPECT_EQ(read([&] {
                return parse_desktop_options({"--speed", row.text}, nullptr);
              }),
              row.speed)
        << "\"" << row.text << "\"";
    EXPECT_EQ(read([&] { return parse_page_options({{"speed", row.text}}); }), row.speed) << "\"" << row.text << "\"";
  }
}

// The message of the UsageError that the page's settings give, or "" when they are taken.
std::string page_refusal(const std::vector<std::pair<std::string, std::string>>& settings) {
  try {
    parse_page_options(settings);
  } catch (const UsageError& e) {
    return e.message;
  }
  // An empty result means the settings were accepted, so a caller compares against the full text
  // of a refusal.
  return "";
}

// Names are matched exactly: "--seed" and "Seed" are not the page's seed and must leave it unset.
TEST(PageOptions, ThePageTakesItsOwnOptionsByNameAndLeavesTheRest) {
  const DesktopOptions both = parse_page_options({{"utm_source", "x"}, {"seed", "-7.25"}, {"speed", "0.5"}});
  ASSERT_TRUE(both.seed);
  EXPECT_EQ(*both.seed, -7.25);
  EXPECT_EQ(both.speed, 0.5);
  // The desktop's own options and names the page does not know are left alone, not refused.
  const DesktopOptions others =
      parse_page_options({{"fullscreen", ""}, {"scale", "banana"}, {"--seed", "3"}, {"Seed", "3"}});
  EXPECT_FALSE(others.fullscreen || others.seed);
  // "banana" would be refused on the command line. Here the scale stays 0 and nothing is thrown,
  // so the value of a setting the page does not take is not checked.
  EXPECT_EQ(others.scale, 0);

  // The page's refusals are in Dutch and name the setting with a question mark, as it stands in an
  // address, where the command line uses hyphens.
  EXPECT_EQ(page_refusal({{"seed", "x"}}), "?seed moet een getal zijn, niet \"x\"");
  EXPECT_EQ(page_refusal({{"seed", "1"}, {"speed", "0"}}),
            "?speed moet een getal boven 0 en tot en met 100 zijn, niet \"0\"");
  // The escape character in the value must come out as the four visible characters \x1b, with the
  // rest of the text kept as it is.
  EXPECT_EQ(page_refusal({{"speed", "\x1b[2J"}}),
            "?speed moet een getal boven 0 en tot en met 100 zijn, niet \"\\x1b[2J\"");
}

}  // namespace
}  // namespace novalik
