// Where the displays' settings start: each option's range, and its value reaching the display
// through the replay tool, the readout then moving on from it as the keys move it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "options/desktop_options.hpp"
#include "tools/replay_runner.hpp"

namespace novalik {
namespace {

using Args = std::vector<std::string>;

// The trace of `args` given to the replay tool.
std::string replay_trace(Args args) {
  // The cap of 40 polls ends a run whose keys do not, and the keys the callers script, at polls 1
  // and 30, fall inside it.
  args.insert(args.end(), {"--trace", "--max-polls", "40"});
  std::ostringstream trace;
  run_replay(parse_replay_options(args), &trace);
  return trace.str();
}

// The first readout in the trace of `display` with `start`, after one press of `key`.
std::string first_readout(const std::string& display, const Args& start, const std::string& key) {
  // The key is pressed at poll 1, so the first readout found below is the one that press brings.
  // The start options follow the run and the key.
  Args args{"--run", display, "--keys", "1:" + key};
  args.insert(args.end(), start.begin(), start.end());
  const std::string trace = replay_trace(args);
  const auto at = trace.find("print_number_field ");
  // A run without a readout returns words that match no row's number, so the comparison fails with
  // a legible reason.
  if (at == std::string::npos) return "no readout";
  // The searched text is 19 characters long with its trailing space, so the number starts at `at +
  // 19` and runs up to the line end. For "print_number_field 8" at position 0 the newline is at
  // 20, and 20 - 0 - 19 leaves the one character "8".
  return trace.substr(at + 19, trace.find('\n', at) - at - 19);
}

TEST(DisplayStarts, EachStartValueIsWhereTheReadoutMovesOnFrom) {
  struct Row {
    std::string display;
    Args start;
    std::string key;
    std::string readout;  // after the one press: the start value moved one step by that key
  };
  // Readouts are compared as text, so 2.7500002 pins the printed digits and 2.75 would fail. Rows
  // whose number does not move start at a limit: radius 1 going down, step 20 going up, 500 stars
  // going right, or twinkles already equal to the stars.
  const Row rows[] = {
      {"bolletjes", {"--bolletjes-discs", "7"}, "right", "8"},
      {"bolletjes", {"--bolletjes-radius", "9"}, "up", "10"},
      {"bolletjes", {"--bolletjes-radius", "1"}, "down", "1"},
      {"flonkering", {"--flonkering-stars", "300"}, "right", "301"},
      {"flonkering", {"--flonkering-twinkles", "40"}, "up", "41"},
      {"flonkering", {"--flonkering-stars", "30", "--flonkering-twinkles", "30"}, "up", "30"},
      // Fewer stars than the usual 25 twinkles bring the twinkles down with them.
      {"flonkering", {"--flonkering-stars", "10"}, "up", "10"},
      {"rotatie", {"--rotatie-stars", "100"}, "right", "110"},
      {"rotatie", {"--rotatie-step", "2.5"}, "up", "2.7500002"},
      {"rotatie", {"--rotatie-step", "20"}, "up", "20"},
      {"zijraam", {"--zijraam-stars", "500"}, "right", "500"},
      {"zijraam", {"--zijraam-speed", "40"}, "up", "41"},
      {"cockpit", {"--cockpit-stars", "60"}, "right", "66"},
      {"cockpit", {"--cockpit-zoom", "50"}, "up", "55"},
      {"cockpit", {"--cockpit-zoom", "5"}, "down", "5"},
  };
  for (const Row& row : rows) {
    // Every row's start has at least one option and its value, which the message relies on. A row
    // with two options names only the first.
    EXPECT_EQ(first_readout(row.display, row.start, row.key), row.readout) << row.start[0] << " " << row.start[1];
  }
}

TEST(DisplayStarts, TheDisplaysOwnStartIsTheOneWithoutTheOptionsAtTheirDefaults) {
  // The start values the help gives as defaults draw exactly what no option draws.
  const std::pair<std::string, Args> runs[] = {
      {"bolletjes", {"--bolletjes-discs", "250"}},
      {"flonkering", {"--flonkering-stars", "200", "--flonkering-twinkles", "25"}},
      {"rotatie", {"--rotatie-stars", "80", "--rotatie-step", "1"}},
      {"zijraam", {"--zijraam-stars", "150", "--zijraam-speed", "15"}},
      {"cockpit", {"--cockpit-stars", "25", "--cockpit-zoom", "10"}},
  };
  for (const auto& [display, start] : runs) {
    // The press at poll 30 comes after 29 polls without a key, so the traces compare both the
    // undisturbed drawing and the change that up makes to the start value.
    Args with{"--run", display, "--keys", "30:up"};
    with.insert(with.end(), start.begin(), start.end());
    // Whole traces are compared, which works only while two runs with equal settings repeat each
    // other line for line, random values included.
    EXPECT_EQ(replay_trace(with), replay_trace({"--run", display, "--keys", "30:up"})) << display;
  }
}

TEST(DisplayStarts, TrailsAndTheFrameAreOnFromTheFirstFrame) {
  // No keys are given, so whatever differs between two screens comes from the options alone. The
  // lambda returns the framebuffer by value, so the caller's copy outlives the temporary run
  // result.
  const auto final_screen = [](Args args) {
    args.insert(args.end(), {"--max-polls", "30"});
    return run_replay(parse_replay_options(args), nullptr).console->framebuffer();
  };
  const auto lit = [](const Framebuffer& fb) {
    int n = 0;
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) n += fb.at(x, y) != 0 ? 1 : 0;
    }
    return n;
  };
  // The element type is std::string because "--" + display would not compile with a plain
  // character pointer.
  for (const std::string display : {"rotatie", "zijraam", "cockpit"}) {
    // Trails leave every position a star has passed lit, so many more pixels than the stars.
    EXPECT_GT(lit(final_screen({"--run", display, "--" + display + "-trails"})),
              2 * lit(final_screen({"--run", display})))
        << display;
  }
  for (const std::string display : {"zijraam", "cockpit"}) {
    // Checking that the pixel is black without the option shows that the frame, not a star that
    // happens to be there, lights it in the next check.
    EXPECT_EQ(final_screen({"--run", display}).at(10, 10), 0) << display;
    EXPECT_NE(final_screen({"--run", display, "--" + display + "-frame"}).at(10, 10), 0) << display;
  }
}

TEST(DisplayStarts, ABadStartIsRefusedInOneLineNamingIt) {
  struct Row {
    Args args;
    std::string message;
  };
  // The numeric rows sit just outside a limit, such as 0 and 501 for 1 to 500, or have the wrong
  // form, such as "many" or 10.5 for a whole number. The last row has two values that are each in
  // range and clash only as a pair.
  const Row rows[] = {
      {{"--bolletjes-discs", "0"}, "--bolletjes-discs needs a whole number from 1 to 500, not \"0\""},
      {{"--bolletjes-radius", "51"}, "--bolletjes-radius needs a whole number from 1 to 50, not \"51\""},
      {{"--flonkering-stars", "501"}, "--flonkering-stars needs a whole number from 1 to 500, not \"501\""},
      {{"--flonkering-twinkles", "201"}, "--flonkering-twinkles needs a whole number from 1 to 200, not \"201\""},
      {{"--rotatie-stars", "many"}, "--rotatie-stars needs a whole number from 1 to 500, not \"many\""},
      {{"--rotatie-step", "0.99"}, "--rotatie-step needs a number from 1 to 20, not \"0.99\""},
      {{"--rotatie-step", "20.5"}, "--rotatie-step needs a number from 1 to 20, not \"20.5\""},
      {{"--zijraam-stars", "-3"}, "--zijraam-stars needs a whole number from 1 to 500, not \"-3\""},
      {{"--zijraam-speed", "101"}, "--zijraam-speed needs a whole number from 1 to 100, not \"101\""},
      {{"--cockpit-stars", "101"}, "--cockpit-stars needs a whole number from 1 to 100, not \"101\""},
      {{"--cockpit-zoom", "4"}, "--cockpit-zoom needs a whole number from 5 to 200, not \"4\""},
      {{"--cockpit-zoom", "10.5"}, "--cockpit-zoom needs a whole number from 5 to 200, not \"10.5\""},
      {{"--rotatie-trails=yes"}, "option --rotatie-trails takes no value"},
      {{"--zijraam-frame=1"}, "option --zijraam-frame takes no value"},
      {{"--cockpit-stars"}, "option --cockpit-stars needs a value"},
      {{"--flonkering-stars", "20", "--flonkering-twinkles", "21"},
       "--flonkering-twinkles 21 is above --flonkering-stars 20"},
  };
  for (const Row& row : rows) {
    try {
      parse_desktop_options(row.args, nullptr);
      // ADD_FAILURE records the failure and carries on, so one accepted row does not hide the rows
      // after it.
      ADD_FAILURE() << "accepted: " << row.args[0];
    } catch (const UsageError& e) {
      EXPECT_EQ(e.message, row.message);
    }
  }
  // The replay tool refuses the same, in the same words.
  try {
    // The twinkles come first here, so the pair can be judged only once both options are read.
    // This parser throws OptionError, where the desktop one throws UsageError.
    parse_replay_options({"--run", "flonkering", "--flonkering-twinkles", "30", "--flonkering-stars", "29"});
    ADD_FAILURE() << "the replay tool took twinkles above the stars";
  } catch (const OptionError& e) {
    EXPECT_EQ(e.message, "--flonkering-twinkles 30 is above --flonkering-stars 29");
  }
}

TEST(DisplayStarts, TwinklesAboveTheStarsComeDownToThemInTheSaverModesAndAreRefusedInTheWindow) {
  const Args pair{"--flonkering-stars", "17", "--flonkering-twinkles", "185"};
  const std::vector<Args> saver_modes{{"--screensaver"},    {"--root"},  {"-root"},   {"--window-id", "0x2a"},
                                      {"-window-id", "42"}, {"-window"}, {"--window"}};
  for (const Args& mode : saver_modes) {
    // The mode goes in front of the star options, together with its window number where it has
    // one.
    Args args = mode;
    args.insert(args.end(), pair.begin(), pair.end());
    const DesktopOptions options = parse_desktop_options(args, "0x51");
    EXPECT_TRUE(options.screensaver) << mode[0];
    EXPECT_EQ(options.starts.chosen("flonkering", "stars"), 17) << mode[0];
    EXPECT_EQ(options.starts.chosen("flonkering", "twinkles"), 17) << mode[0];
    // The note quotes the 185 that was asked for, although the twinkles chosen are by then 17.
    EXPECT_EQ(options.starts_settled,
              "--flonkering-twinkles 185 is above --flonkering-stars 17, so the twinkles start at 17")
        << mode[0];
  }
  // Nothing to say where the pair holds, the twinkles at the stars included.
  EXPECT_EQ(parse_desktop_options({"--root", "--flonkering-stars", "17", "--flonkering-twinkles", "17"}, nullptr)
                .starts_settled,
            "");
  // The same pair without a saver mode must throw instead of being lowered.
  try {
    parse_desktop_options(pair, nullptr);
    ADD_FAILURE() << "the window program took twinkles above the stars";
  } catch (const UsageError& e) {
    EXPECT_EQ(e.message, "--flonkering-twinkles 185 is above --flonkering-stars 17");
  }
}

TEST(DisplayStarts, ThePageTakesThemAsSettingsAndRefusesInItsOwnWords) {
  // The page passes name and value pairs without leading dashes. Naming a switch turns it on, and
  // the frame, not named here, stays off.
  const DesktopOptions page = parse_page_options({{"cockpit-stars", "100"}, {"cockpit-trails", ""}});
  EXPECT_EQ(page.starts.chosen("cockpit", "stars"), 100);
  EXPECT_TRUE(page.starts.chosen("cockpit", "trails"));
  EXPECT_FALSE(page.starts.chosen("cockpit", "frame"));
  // The written return type lets a caught message and a literal both come back as std::string.
  const auto refusal = [](const std::vector<std::pair<std::string, std::string>>& settings) -> std::string {
    try {
      parse_page_options(settings);
    } catch (const UsageError& e) {
      return e.message;
    }
    return "";
  };
  EXPECT_EQ(refusal({{"cockpit-stars", "101"}}),
            "?cockpit-stars moet een heel getal van 1 tot en met 100 zijn, niet \"101\"");
  // Refusals are in Dutch unless the settings also carry lang=en, as here.
  EXPECT_EQ(refusal({{"lang", "en"}, {"rotatie-step", "0"}}), "?rotatie-step needs a number from 1 to 20, not \"0\"");
  EXPECT_EQ(refusal({{"cockpit-trails", "ja"}}), "?cockpit-trails neemt geen waarde, niet \"ja\"");
  EXPECT_EQ(refusal({{"flonkering-stars", "5"}, {"flonkering-twinkles", "6"}}),
            "?flonkering-twinkles mag niet boven ?flonkering-stars liggen");
}

}  // namespace
}  // namespace novalik
