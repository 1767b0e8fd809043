// The replay runner's values: --keys, --random, --tick, --clock, and the midnight clock.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/numeric.hpp"
#include "tools/replay_runner.hpp"

namespace novalik {
namespace {

// The message of the OptionError that `parse` throws, or "" when it throws none.
template <typename Parse>
std::string refusal(Parse parse) {
  // Only an OptionError is caught, so another kind of exception escapes and fails the test instead
  // of passing for a refusal.
  try {
    parse();
  } catch (const OptionError& e) {
    return e.message;
  }
  return "";
}

// Every value of a --random file holding `text`, in a file of the running test's own (ctest
// runs the tests side by side).
std::vector<float> values_read(const std::string& text) {
  // Calls within one test share this path. Each call truncates the file first, so a loop over bad
  // texts never sees an earlier one.
  const std::string path =
      ::testing::TempDir() + "random_values_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // The unnamed stream is closed at the end of this statement, so the text is on disk before
  // RandomFile opens the path.
  std::ofstream(path) << text;
  RandomFile file(path);
  std::vector<float> values;
  while (const auto v = file.next()) values.push_back(*v);
  return values;
}

TEST(ReplayValues, KeysArePlainDigitsAndNamesExactlyAsListed) {
  struct Row {
    std::string list;
    std::string fragment;  // "": accepted
  };
  // Leading zeros are accepted in the number but not in a key name, so 007 passes and f09 does
  // not. The twenty-digit number is beyond 64 bits and must be refused, not wrapped. The last row
  // also shows that two keys may share one number.
  const Row rows[] = {
      {"-0:up", "has no whole number before ':'"},
      {"-000:x", "has no whole number before ':'"},
      {"+1:up", "has no whole number before ':'"},
      {" 1:up", "has no whole number before ':'"},
      {"99999999999999999999:up", "has no whole number before ':'"},
      {"1:f09", "names no key"},
      {"1:f0000000010", "names no key"},
      {"1:f+1", "names no key"},
      {"1:f11", "names no key"},
      {"1:F1", "names no key"},
      {"007:up,8:f10,8:f1", ""},
  };
  for (const Row& row : rows) {
    const std::string message = refusal([&] { parse_key_list(row.list); });
    if (row.fragment.empty()) {
      EXPECT_EQ(message, "") << row.list;
    } else {
      EXPECT_NE(message.find(row.fragment), std::string::npos) << row.list << " gave: " << message;
    }
  }
  // An empty refusal only shows that the list was accepted, so the number read from it is checked
  // separately.
  EXPECT_EQ(parse_key_list("007:up").at(0).n, 7);
}

TEST(ReplayValues, RandomValuesAreReadAsTheNearestSingle) {
  // 1e-50 lies below the smallest single and becomes 0, while 1e-40 is subnormal and must survive.
  // The blanks and the carriage return around 0.5 are dropped.
  EXPECT_EQ(values_read("1e-50\n1e-40\n 0.5 \r\n0.1\n"), (std::vector<float>{0.0f, 1e-40f, 0.5f, 0.1f}));
  for (const char* bad : {"0x0.8\n", "+0.5\n", "inf\n", "1\n", "-0.5\n", "0.5 0.5\n"}) {
    EXPECT_NE(refusal([&] { values_read(bad); }).find("line 1 is not a number in [0, 1)"), std::string::npos) << bad;
  }
}

TEST(ReplayValues, ARandomFileIsCheckedWholeThenReadValueByValue) {
  const std::string path = ::testing::TempDir() + "random_values.txt";
  // The last value has no newline after it and must still be read.
  std::ofstream(path) << "1e-50\n1e-40\n 0.5 \r\n0.1";
  RandomFile file(path);
  for (const float want : {0.0f, 1e-40f, 0.5f, 0.1f}) EXPECT_EQ(file.next(), want);
  // The end of the file gives nullopt; reading does not start over from the first value.
  EXPECT_EQ(file.next(), std::nullopt);
  // A bad line anywhere is refused when the file is opened, with the line it is on.
  std::ofstream(path) << "0.5\n0.25\n1.5\n";
  EXPECT_NE(refusal([&] { const RandomFile opened(path); }).find("line 3 is not a number in [0, 1)"),
            std::string::npos);
  // Reads that fail are a refusal too, with the reason.
  EXPECT_NE(refusal([] { const RandomFile opened(::testing::TempDir()); }).find("cannot be read: Is a directory"),
            std::string::npos);
  // This path opens, but reading from its start fails, so it is the read error that must be
  // noticed. The system's reason after the colon is left unchecked.
  EXPECT_NE(refusal([] { const RandomFile opened("/proc/self/mem"); }).find("\"/proc/self/mem\" cannot be read: "),
            std::string::npos);
}

TEST(ReplayValues, ALineLongerThanAnyNumberIsRefusedAtOnce) {
  // The second line has 302 characters and would otherwise be a valid number in [0, 1), so only
  // its length can refuse it.
  EXPECT_NE(refusal([] {
              values_read("0.5\n0." + std::string(300, '1') + "\n");
            }).find("line 2 is longer than 256 characters"),
            std::string::npos);
  // An endless line without a newline is refused, not read into memory without end.
  const std::string message = refusal([] { const RandomFile opened("/dev/zero"); });
  EXPECT_NE(message.find("\"/dev/zero\" line 1 is longer than"), std::string::npos) << message;
}

TEST(ReplayValues, NumberOptionsAreStrictAndTheTickKeepsTheClockFinite) {
  struct Row {
    std::vector<std::string> args;
    std::string fragment;  // "": accepted
  };
  // 1e308 is finite by itself, but a few dozen ticks of it would overflow a double. 86400 is
  // allowed as a tick yet refused as a clock, whose range leaves out its upper end.
  const Row rows[] = {
      {{"--tick", "1e308"}, "--tick must be above 0 and at most 86400"},
      {{"--tick", "86400.01"}, "--tick must be above 0 and at most 86400"},
      {{"--tick", "86400"}, ""},
      {{"--tick", "1e-300"}, ""},
      {{"--tick", "0x1p-4"}, "--tick needs a number, not \"0x1p-4\""},
      {{"--clock", " 5"}, "--clock needs a number"},
      {{"--clock", "86400"}, "--clock must lie in [0, 86400)"},
      {{"--max-polls", "+5"}, "--max-polls needs a whole number"},
      {{"--max-polls", "0x10"}, "--max-polls needs a whole number"},
      {{"--run", std::string(100000, 'x')}, "--run does not know \"" + std::string(60, 'x') + "...\""},
  };
  for (const Row& row : rows) {
    // A valid --run comes first so that the row's own option decides the result. The last row
    // gives --run a second time, and the message must be about that second name.
    std::vector<std::string> args{"--run", "menu"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const std::string message = refusal([&] { parse_replay_options(args); });
    if (row.fragment.empty()) {
      EXPECT_EQ(message, "") << row.args[1];
    } else {
      EXPECT_NE(message.find(row.fragment), std::string::npos) << row.args[1].substr(0, 20) << " gave: " << message;
      // The bound matters for the 100000-character name, which must be cut to 60 characters and
      // not echoed whole.
      EXPECT_LT(message.size(), 140u);
    }
  }
}

TEST(ReplayValues, TheClockReadsBelowMidnight) {
  // 86399.95 + 0.001 * 50 rounds to 86400 as a single: the midnight clock reads that as 0.
  ReplayHost host({}, 86399.95, 0.001, 100);
  KeyBuffer keys;
  Framebuffer screen;
  for (int n = 0; n < 100; ++n) {
    const float now = host.clock_seconds();
    EXPECT_TRUE(now >= 0.0f && now < 86400.0f) << "poll " << n << ": " << now;
    host.poll(keys, screen);
  }
  // Each tick is a whole day, so 50 polls add 4320000 seconds and the clock must still read 0.
  ReplayHost huge({}, 0, 86400, 100);
  for (int n = 0; n < 50; ++n) huge.poll(keys, screen);
  EXPECT_EQ(huge.clock_seconds(), 0.0f);
}

TEST(ReplayValues, ClockDifferencesAreTakenModuloADay) {
  EXPECT_EQ(elapsed_seconds(2.0f, 1.0f), 1.0);
  // 1 - 86399 is -86398, and adding a day gives 2.
  EXPECT_EQ(elapsed_seconds(1.0f, 86399.0f), 2.0);
  EXPECT_EQ(elapsed_seconds(86400.0f, 0.0f), 0.0);
  EXPECT_EQ(elapsed_seconds(0.0f, 86400.0f), 0.0);
  // The difference is -1e-40, and adding 86400 to it in double gives exactly 86400, which is
  // outside the range. Hence the check on the range and not on one value.
  const double tiny_back = elapsed_seconds(0.0f, 1e-40f);
  EXPECT_TRUE(tiny_back >= 0 && tiny_back < 86400) << tiny_back;
}

}  // namespace
}  // namespace novalik
