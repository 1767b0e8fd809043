// The replay runner: options, virtual time, the key buffer, the clock, and how runs end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "displays/display_table.hpp"
#include "options/option_row.hpp"
#include "scenario.hpp"

namespace novalik {
namespace {

using testing::run_scenario;
using testing::Scenario;
using testing::Script;

// A file of this process's own: the suite also runs beside itself, through the second runner.
std::string temp_file(const std::string& name, const std::string& contents) {
  // The same name used twice in one process gives the same path, so the later contents replace the
  // earlier ones.
  std::string path = ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a parser opens it.
  std::ofstream(path) << contents;
  return path;
}

// Each row must throw an OptionError whose message holds the fragment. One full set of good
// options at the end shows that the parser does not simply refuse everything.
TEST(ReplayOptions, BadOptionsAreRefusedWithOneLine) {
  const std::string good = temp_file("good_random.txt", "0.5\n0.25\n");
  struct Row {
    std::vector<std::string> args;
    std::string fragment;  // of the message: what was refused, and why
  };
  // Building the table also writes the random files, so they exist before the first row is parsed.
  // Files with a bad second line start with a good 0.5, which shows that the message counts lines
  // from 1 and names the one at fault.
  const Row rows[] = {
      {{}, "--run is required"},
      {{"--run"}, "--run needs a value"},
      {{"--run", "nothing"}, "--run does not know \"nothing\""},
      {{"--run", "menu", "--bogus"}, "unknown option \"--bogus\""},
      {{"--run", "menu", "--clock", "86400"}, "--clock must lie in [0, 86400)"},
      {{"--run", "menu", "--clock", "-1"}, "--clock must lie in [0, 86400)"},
      {{"--run", "menu", "--clock", "ten"}, "--clock needs a number, not \"ten\""},
      {{"--run", "menu", "--tick", "0"}, "--tick must be above 0"},
      {{"--run", "menu", "--tick", "-1"}, "--tick must be above 0"},
      {{"--run", "menu", "--max-polls", "-1"}, "--max-polls needs a whole number of at least 0, not \"-1\""},
      {{"--run", "menu", "--max-polls", "1.5"}, "--max-polls needs a whole number of at least 0, not \"1.5\""},
      {{"--run", "menu", "--max-polls", "many"}, "--max-polls needs a whole number of at least 0, not \"many\""},
      {{"--run", "menu", "--keys", "up"}, "--keys item \"up\" is not N:KEY"},
      {{"--run", "menu", "--keys", "1:up,x"}, "--keys item \"x\" is not N:KEY"},
      {{"--run", "menu", "--keys", "1:"}, "--keys item \"1:\" names no key"},
      {{"--run", "menu", "--keys", "1:upp"}, "--keys item \"1:upp\" names no key"},
      {{"--run", "menu", "--keys", "1:f11"}, "--keys item \"1:f11\" names no key"},
      {{"--run", "menu", "--keys", "x:up"}, "--keys item \"x:up\" has no whole number before ':'"},
      {{"--run", "menu", "--keys", "-1:up"}, "--keys item \"-1:up\" has no whole number before ':'"},
      {{"--run", "menu", "--keys", "5:up,4:down"}, "--keys item \"4:down\" comes before the item ahead of it"},
      {{"--run", "menu", "--keys", "1:up,,2:down"}, "--keys has an empty item"},
      {{"--run", "menu", "--random", "/nonexistent/random.txt"}, "\"/nonexistent/random.txt\" cannot be read"},
      {{"--run", "menu", "--random", temp_file("one.txt", "1\n")}, "line 1 is not a number in [0, 1)"},
      {{"--run", "menu", "--random", temp_file("neg.txt", "0.5\n-0.1\n")}, "line 2 is not a number in [0, 1)"},
      {{"--run", "menu", "--random", temp_file("word.txt", "0.5\nabc\n")}, "line 2 is not a number in [0, 1)"},
      {{"--run", "menu", "--random", temp_file("blank.txt", "0.5\n\n0.5\n")}, "line 2 is not a number in [0, 1)"},
      // Rounds to 1 as a single.
      {{"--run", "menu", "--random", temp_file("near1.txt", "0.99999999\n")}, "line 1 is not a number in [0, 1)"},
      {{"--run", "menu", "--png"}, "--png needs a value"},
      {{"--run", "menu", "--png", ""}, "--png needs a file name"},
  };
  for (const Row& row : rows) {
    std::string joined;
    for (const auto& a : row.args) joined += a + " ";
    try {
      parse_replay_options(row.args);
      // Reached only when the parser did not throw. It records a failure and lets the remaining
      // rows run.
      ADD_FAILURE() << "accepted: " << joined;
    } catch (const OptionError& e) {
      EXPECT_NE(e.message.find(row.fragment), std::string::npos) << joined << "refused with: " << e.message;
      EXPECT_EQ(e.message.find('\n'), std::string::npos) << joined;
    }
  }
  // Clock 0 and max-polls 0 are the lowest values allowed, the near side of the limits that the
  // rows above overstep with -1.
  const ReplayOptions ok = parse_replay_options({"--run", "zijraam", "--random", good, "--clock", "0", "--tick", "0.5",
                                                 "--max-polls", "0", "--trace", "--png", "x.png"});
  EXPECT_EQ(ok.run, "zijraam");
  // An ASSERT, because the lines below go through this pointer.
  ASSERT_TRUE(ok.random_file != nullptr);
  EXPECT_EQ(ok.random_file->next(), 0.5f);
  EXPECT_EQ(ok.random_file->next(), 0.25f);
  // After its last value the file gives nullopt; it does not start again from the top.
  EXPECT_EQ(ok.random_file->next(), std::nullopt);
  EXPECT_EQ(ok.max_polls, 0);
}

// The options --help lists, each with what it calls its value ("" for a switch).
std::vector<std::pair<std::string, std::string>> listed_options() {
  // The list is read from the usage text itself, so an option added there is tested below without
  // a change here.
  std::vector<std::pair<std::string, std::string>> listed;
  std::istringstream usage(replay_usage());
  for (std::string line; std::getline(usage, line);) {
    // Only lines indented by exactly two spaces before the dashes name an option; headings and
    // continued descriptions are passed over.
    if (line.rfind("  --", 0) != 0) continue;
    std::istringstream words(line);
    std::string name;
    std::string argument;
    words >> name;
    // A second word with a small second letter is the start of the description, so the option is a
    // switch. A word such as FILE, or a single letter such as N, counts as the value's name. A
    // switch's description must therefore not open with a one-letter word or one in capitals.
    if (words >> argument && argument.size() > 1 && std::islower(static_cast<unsigned char>(argument[1])))
      argument = "";
    listed.emplace_back(name, argument);
  }
  return listed;
}

// What a run with these options does: its settings, and the trace of a few polls.
std::string run_described(const ReplayOptions& o) {
  // Two option sets count as equal when these texts match. Keys, icon and random file go into the
  // first line only as a count or a yes or no; what they hold can show only through the trace.
  std::ostringstream out;
  out << o.run << ' ' << o.keys.size() << ' ' << o.clock_start << ' ' << o.tick << ' ' << o.trace << ' ' << o.png_path
      << ' ' << o.gif_path << ' ' << o.gif_frames << ' ' << o.icon.has_value() << ' ' << static_cast<int>(o.lang) << ' '
      << (o.random_file != nullptr) << '\n';
  // The changes go to a copy, after the settings were written out, so the first line still shows
  // the gif path as it was parsed. At most three polls are traced, and the cleared path keeps the
  // run from writing a gif.
  ReplayOptions traced = o;
  traced.max_polls = std::min<long long>(o.max_polls, 3);
  traced.gif_path.clear();
  run_replay(traced, &out);
  return out.str();
}

// The usage text is held against a fixed list and against the option table, then each listed
// option is parsed as "--name value" and as "--name=value", and both must describe the same run.
TEST(ReplayOptions, EveryOptionIsListedAndTakesBothForms) {
  const auto listed = listed_options();
  auto is_listed = [&](std::string_view name) {
    return std::any_of(listed.begin(), listed.end(), [&](const auto& l) { return l.first == name; });
  };
  for (const char* name : {"--run", "--random", "--keys", "--clock", "--tick", "--max-polls", "--trace", "--png",
                           "--gif", "--frames", "--icon", "--lang", "--list-displays", "--help"}) {
    EXPECT_TRUE(is_listed(name)) << name;
  }
  for (const options::OptionRow& row : options::option_table) {
    // The tools field is a set of bits, so a row shared with other tools still counts here.
    if ((row.tools & options::replay) != 0) {
      EXPECT_TRUE(is_listed(row.name)) << row.name;
    }
  }

  const std::string random = temp_file("forms_random.txt", "0.5\n0.25\n0.75\n");
  // An option that is missing here gets 7 below, so one that cannot take 7 needs an entry, unless
  // it is a display's setting with a lower top.
  const std::map<std::string, std::string> values = {
      {"--run", "rotatie"},           {"--random", random},   {"--keys", "1:up,2:right"},
      {"--clock", "120.5"},           {"--tick", "0.25"},     {"--max-polls", "2"},
      {"--png", "forms.png"},         {"--gif", "forms.gif"}, {"--frames", "4"},
      {"--icon", "32,200,50"},        {"--lang", "en"},       {"--rotatie-step", "2.5"},
      {"--flonkering-twinkles", "20"}};
  for (const auto& [name, argument] : listed) {
    if (name == "--help" || name == "--list-displays") continue;
    // A display's setting runs that display; a few options need a companion.
    std::vector<std::string> base = {"--run", "menu"};
    for (const Display& d : display_table) {
      // The dash after the display's name belongs to the match: "--rotatie-step" starts with
      // "--rotatie-" and so runs rotatie, while a longer name that merely begins with the same
      // letters does not match.
      if (name.rfind("--" + std::string(d.name) + "-", 0) == 0) base = {"--run", std::string(d.name)};
    }
    // The option under test brings its own --run, so the base must not give one as well.
    if (name == "--run") base.clear();
    if (name == "--frames") base.insert(base.end(), {"--gif", "x.gif"});
    if (name == "--icon") base.insert(base.end(), {"--png", "x.png"});
    auto with = [&](std::vector<std::string> extra) {
      std::vector<std::string> args = base;
      args.insert(args.end(), extra.begin(), extra.end());
      return args;
    };
    // A switch has no second form to compare: it must parse bare, and with "=1" it must be refused
    // under its name alone.
    if (argument.empty()) {
      EXPECT_NO_THROW(parse_replay_options(with({name}))) << name;
      try {
        parse_replay_options(with({name + "=1"}));
        ADD_FAILURE() << name << "=1 accepted";
      } catch (const OptionError& e) {
        EXPECT_EQ(e.message, name + " takes no value");
      }
      continue;
    }
    // Else 7, or where a display's setting takes less, the top of its range.
    std::string value = values.count(name) != 0 ? values.at(name) : std::string("7");
    for (const options::OptionRow& row : options::option_table) {
      // A setting that goes up to 5, for example, is tried with 5. The values map comes first, so
      // a value given there is not lowered.
      if (row.name == name && row.setting != nullptr && values.count(name) == 0 && row.setting->high < 7)
        value = std::to_string(row.setting->high);
    }
    const std::string joined = std::string(name).append("=").append(value);
    try {
      // Both forms are parsed and run separately, and the texts compared, so a difference in the
      // settings or in the first polls fails here.
      EXPECT_EQ(run_described(parse_replay_options(with({joined}))),
                run_described(parse_replay_options(with({name, value}))))
          << name;
    } catch (const OptionError& e) {
      ADD_FAILURE() << name << " " << value << ": " << e.message;
    }
  }
  // A value may itself hold "="; only the first one ends the name.
  EXPECT_EQ(parse_replay_options({"--run=menu", "--png=a=b.png"}).png_path, "a=b.png");
  // Refusals name the option as it was given, without its value.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--run="}, "--run does not know \"\""},
      {{"--run=menu", "--clock=ten"}, "--clock needs a number, not \"ten\""},
      {{"--run=menu", "--png="}, "--png needs a file name"},
      {{"--run=menu", "--bogus=1"}, "unknown option \"--bogus\""},
      {{"--run=menu", "--cockpit-stars=101"}, "--cockpit-stars"},
  };
  for (const auto& [args, fragment] : refused) {
    try {
      parse_replay_options(args);
      // The refused option stands last in each row, so the last argument is enough to name the
      // case.
      ADD_FAILURE() << "accepted: " << args.back();
    } catch (const OptionError& e) {
      EXPECT_NE(e.message.find(fragment), std::string::npos) << args.back() << " refused with: " << e.message;
    }
  }
}

// Two keys cannot be written as themselves without care: a comma separates items and so has a
// name, while "9::" works because only the first colon ends the poll number.
TEST(ReplayOptions, KeyNamesBecomeKeyTexts) {
  const auto keys = parse_key_list(
      "0:up,0:down,1:left,1:right,2:enter,2:esc,3:space,3:tab,4:backspace,4:comma,"
      "5:home,5:end,6:pgup,6:pgdn,7:ins,7:del,8:f1,8:f10,9:f12,9:.,9:x,9:7,9:shift,9::");
  using namespace std::string_literals;
  const std::vector<std::string> texts = {"\0H"s, "\0P"s, "\0K"s,    "\0M"s, "\r",   "\x1b", " ",    "\t",
                                          "\b",   ",",    "\0G"s,    "\0O"s, "\0I"s, "\0Q"s, "\0R"s, "\0S"s,
                                          "\0;"s, "\0D"s, "\0\x86"s, ".",    "x",    "7",    "",     ":"};
  // An ASSERT, because the loop indexes both lists with one counter and would run past the shorter
  // one.
  ASSERT_EQ(keys.size(), texts.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].text, texts[i]) << i;
    // Item 22, counted from 0, is shift: its text is empty, and the flag alone tells it from no
    // key at all.
    EXPECT_EQ(keys[i].modifier_only, i == 22) << i;
  }
}

// Goes from name to text and back. Shift is not in the list, since its text is empty and holds
// nothing to find the name by.
TEST(ReplayOptions, EveryKeyTextReadsBackAsTheNameThatGaveIt) {
  const std::vector<std::string> names = {"up",        "down",  "left", "right", "enter", "esc",  "space", "tab",
                                          "backspace", "comma", "home", "end",   "pgup",  "pgdn", "ins",   "del",
                                          "f1",        "f5",    "f10",  "f12",   ".",     "x",    "7",     ":"};
  for (const std::string& name : names) {
    const auto keys = parse_key_list("1:" + name);
    ASSERT_EQ(keys.size(), 1u) << name;
    EXPECT_EQ(key_list_name(keys[0].text), name);
  }
}

// The only key is due at poll 20 and the limit is 4, so the run ends with the key still waiting.
TEST(Replay, PollsAdvanceTheClockAndScriptedKeysArriveByPollCount) {
  Script options;
  options.tick = 0.5;
  options.max_polls = 4;
  const Scenario s = run_scenario("zijraam", "20:a", options);
  // The run stops at the fifth poll, which is not traced.
  EXPECT_EQ(s.count_prefix("poll_key"), 4);
  EXPECT_EQ(s.lines.back(), "end max-polls");
  EXPECT_EQ(s.result.host->polls(), 4);
}

// Starting at 86399.5, two ticks of 0.25 reach 86400, which must read as 0, and the third gives
// 0.25. These values are exact in binary, so the comparisons can be exact.
TEST(Replay, TheClockWrapsAtMidnight) {
  ReplayHost host({}, 86399.5, 0.25, 100);
  KeyBuffer keys;
  Framebuffer screen;
  EXPECT_EQ(host.clock_seconds(), 86399.5f);
  host.poll(keys, screen);
  host.poll(keys, screen);
  EXPECT_EQ(host.clock_seconds(), 0.0f);
  host.poll(keys, screen);
  EXPECT_EQ(host.clock_seconds(), 0.25f);
}

TEST(Replay, TheKeyBufferHoldsSixteenAndDropsTheRest) {
  std::vector<ScriptedKey> script;
  script.reserve(20);
  // All twenty keys, a to t, are due at poll 1, so a single poll has to overfill the buffer.
  for (int i = 0; i < 20; ++i) script.push_back({1, std::string(1, static_cast<char>('a' + i))});
  ReplayHost host(script);
  KeyBuffer keys;
  Framebuffer screen;
  host.poll(keys, screen);
  EXPECT_EQ(keys.size(), 16u);
  std::string got;
  while (!keys.empty()) got += keys.pop();
  // The first sixteen come out in the order they arrived; q to t, the newest, are the ones lost.
  EXPECT_EQ(got, "abcdefghijklmnop");
}

TEST(Replay, WaitKeyWaitsForTheNextArrivalAndEndsWhenNoneIsLeft) {
  ReplayHost host({{5, "a"}, {5, "b"}, {9, "", true}});
  KeyBuffer keys;
  Framebuffer screen;
  // The wait polls on until a key is due, here at poll 5, and takes in both keys of that poll.
  host.wait_key(keys, screen);
  EXPECT_EQ(host.polls(), 5);
  EXPECT_EQ(keys.size(), 2u);
  // The buffer still holds a and b, yet the wait goes on to poll 9: it waits for a new arrival,
  // not for a buffer with something in it.
  host.wait_key(keys, screen);  // a lone modifier wakes it and enters nothing
  EXPECT_EQ(host.polls(), 9);
  EXPECT_EQ(keys.size(), 2u);
  // With the script used up no key can come any more, so the wait ends the run by throwing instead
  // of polling for ever.
  EXPECT_THROW(host.wait_key(keys, screen), RunEnded);
}

TEST(Replay, ScriptedRandomValuesRunOut) {
  Script options;
  options.random = std::vector<float>{0.5f, 0.5f};
  const Scenario s = run_scenario("bolletjes", "", options);
  // Running out of random values has its own exit status, 3, where a run stopped by its poll limit
  // gives 0. The trace ends with the last value handed out and gets no "end" line.
  EXPECT_EQ(s.result.exit_status, 3);
  EXPECT_EQ(s.result.end, "random");
  EXPECT_EQ(s.lines.back(), "random_unit -> 0.5");
}

TEST(Replay, TenThousandKeysWithinAThousandPollsEndNormally) {
  std::string keys;
  // Dividing by 10 puts ten keys on each poll from 0 to 999, in rising order as the key list
  // demands. The first item gets no comma, because an empty item is refused.
  for (int i = 0; i < 10000; ++i) keys += (i ? "," : "") + std::to_string(i / 10) + ":up";
  Script options;
  options.max_polls = 1000;
  const Scenario s = run_scenario("zijraam", keys, options);
  EXPECT_EQ(s.result.exit_status, 0);
  EXPECT_EQ(s.lines.back(), "end max-polls");
}

}  // namespace
}  // namespace novalik
