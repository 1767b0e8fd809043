// Number values of both executables: one strict reading, and error lines that stay short.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "options/desktop_options.hpp"
#include "options/option_values.hpp"

namespace novalik {
namespace {

constexpr double refused = -12345;

TEST(OptionValues, ANumberIsPlainDecimalFillingTheWholeText) {
  struct Row {
    std::string text;
    double value;  // `refused`: no number
  };
  const Row rows[] = {
      {"2", 2},
      {"-7.25", -7.25},
      {".5", 0.5},
      {"5.", 5},
      {"1e-3", 0.001},
      {"1E3", 1000},
      {"2.5e+1", 25},
      {"0", 0},
      {"1e-400", 0},
      {" 2", refused},
      {"2 ", refused},
      {"0x2", refused},
      {"0x1p-2", refused},
      {"+2", refused},
      {"inf", refused},
      {"nan", refused},
      {"", refused},
      {"-", refused},
      {".", refused},
      {"e5", refused},
      {"1e", refused},
      {"1e+", refused},
      {"1.2.3", refused},
      {"1e999", refused},
      {"2\n", refused},
      {"1,5", refused},
      {"--1", refused},
      {"1e5000000000000000000000", refused},
      {"0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000001e-330", 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(parse_decimal(row.text).value_or(refused), row.value) << "\"" << row.text << "\"";
  }
  // Read as the nearest single, an underflow reads 0 rather than being refused.
  EXPECT_EQ(parse_decimal_single("1e-50").value_or(1), 0.0f);
  EXPECT_EQ(parse_decimal_single("1e-40").value_or(1), 1e-40f);
  EXPECT_EQ(parse_decimal_single("0.1").value_or(1), 0.1f);
  EXPECT_FALSE(parse_decimal_single("1e39"));
}

TEST(OptionValues, AWholeNumberIsPlainDigits) {
  struct Row {
    std::string text;
    long long value;  // -1: refused
  };
  const Row rows[] = {
      {"0", 0},
      {"007", 7},
      {"9223372036854775807", 9223372036854775807},
      {"9223372036854775808", -1},
      {"-0", -1},
      {"+1", -1},
      {"1.0", -1},
      {" 1", -1},
      {"1e2", -1},
      {"", -1},
      {"0x10", -1},
  };
  for (const Row& row : rows) EXPECT_EQ(parse_digits(row.text).value_or(-1), row.value) << "\"" << row.text << "\"";
}

TEST(DesktopOptions, NumberValuesAreReadStrictly) {
  struct Row {
    std::vector<std::string> args;
    std::string fragment;
  };
  const Row rows[] = {
      {{"--scale", " 2"}, "--scale needs a whole number from 1 to 16, not \" 2\""},
      {{"--scale", "0x2"}, "--scale needs a whole number"},
      {{"--scale", "2.0"}, "--scale needs a whole number"},
      {{"--scale", "1e1"}, "--scale needs a whole number"},
      {{"--speed", "0x1p-2"}, "--speed needs a number above 0 and up to 100, not \"0x1p-2\""},
      {{"--speed", "1e-400"}, "--speed needs a number above 0"},
      {{"--seed", "0x10"}, "--seed needs a number, not \"0x10\""},
      {{"--seed", "+5"}, "--seed needs a number"},
      {{"--screensaver", "--cycle", " 5"}, "--cycle needs a number of seconds"},
      {{"--window-id", " 123"}, "--window-id needs an X window id"},
  };
  for (const Row& row : rows) {
    try {
      parse_desktop_options(row.args, nullptr);
      ADD_FAILURE() << "accepted: " << row.args.back();
    } catch (const UsageError& e) {
      EXPECT_NE(e.message.find(row.fragment), std::string::npos) << e.message;
    }
  }
  EXPECT_EQ(parse_desktop_options({"--scale", "016"}, nullptr).scale, 16);
  EXPECT_EQ(parse_desktop_options({"--speed", ".5"}, nullptr).speed, 0.5);
}

TEST(OptionValues, ErrorLinesQuoteAtMostSixtyCharactersOnOneLine) {
  const std::string huge(100000, '7');
  const std::vector<std::vector<std::string>> lines = {
      {"--speed", huge}, {"--scale", huge}, {"--seed", huge}, {"--window-id", huge}, {huge}, {"--7" + huge + "=1"}};
  for (const auto& args : lines) {
    try {
      parse_desktop_options(args, nullptr);
      ADD_FAILURE() << args[0].substr(0, 12);
    } catch (const UsageError& e) {
      EXPECT_LT(e.message.size(), 140u) << args[0].substr(0, 12);
      EXPECT_NE(e.message.find(std::string(58, '7') + "..."), std::string::npos) << e.message;
    }
  }
  EXPECT_EQ(in_quotes(std::string(60, 'a')), "\"" + std::string(60, 'a') + "\"");
  // A cut never splits a UTF-8 character, and a control character cannot break the line.
  EXPECT_EQ(clipped(std::string(59, 'a') + "\xc3\xa9" + "b"), std::string(59, 'a') + "...");
  EXPECT_EQ(in_quotes("1\n2\x1b"), "\"1\\x0a2\\x1b\"");
}

TEST(OptionValues, ErrorLinesAreValidUtf8WithC1ControlsReorderingMarksAndBadBytesEscaped) {
  struct Row {
    std::string text, quoted;
  };
  const Row rows[] = {
      {"\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},                              // a C1 control (CSI), then text
      {"\xc2\x80\xc2\x9f", "\\xc2\\x80\\xc2\\x9f"},  // the first and last C1 control
      {"\xc2\xa0\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc2\xa0\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},  // kept
      {"\xff", "\\xff"},             // never in UTF-8
      {"\xc3", "\\xc3"},             // a sequence cut short at the end
      {"\xe2\x82x", "\\xe2\\x82x"},  // and before a plain character
      {"\x80"
       "a",
       "\\x80a"},                                                              // a continuation byte alone
      {"\xc0\xaf", "\\xc0\\xaf"},                                              // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                                     // a UTF-16 surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},                            // above U+10FFFF
      {"\x7f\x1b", "\\x7f\\x1b"},                                              // C0 controls and DEL, as before
      {std::string(59, 'a') + "\xff\xff", std::string(59, 'a') + "\\xff..."},  // the cut counts input bytes
      // Marks that reorder the line or separators that split it, each escaped with its neighbours kept.
      {"a\xe2\x80\xae"
       "b",
       "a\\xe2\\x80\\xaeb"},                                           // U+202E right-to-left override
      {"\xe2\x80\xaa\xe2\x80\xac", "\\xe2\\x80\\xaa\\xe2\\x80\\xac"},  // U+202A embedding, U+202C pop
      {"\xe2\x81\xa6\xe2\x81\xa9", "\\xe2\\x81\\xa6\\xe2\\x81\\xa9"},  // U+2066 and U+2069 isolates
      {"\xe2\x80\x8e\xe2\x80\x8f", "\\xe2\\x80\\x8e\\xe2\\x80\\x8f"},  // U+200E and U+200F marks
      {"\xd8\x9c", "\\xd8\\x9c"},                                      // U+061C Arabic letter mark
      {"1\xe2\x80\xa8"
       "2\xe2\x80\xa9"
       "3",
       "1\\xe2\\x80\\xa82\\xe2\\x80\\xa93"},  // U+2028, U+2029
      // Their neighbours pass: U+200D joiner, U+2030 per mille, U+2065 (unassigned), U+206A.
      {"\xe2\x80\x8d\xe2\x80\xb0\xe2\x81\xa5\xe2\x81\xaa", "\xe2\x80\x8d\xe2\x80\xb0\xe2\x81\xa5\xe2\x81\xaa"},
  };
  for (const Row& row : rows) EXPECT_EQ(clipped(row.text), row.quoted) << in_quotes(row.text);
}

}  // namespace
}  // namespace novalik
