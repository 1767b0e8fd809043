// What the page is told: each screen's keys with what they do, and the screen's text.
#include <gtest/gtest.h>

#include <string>

#include "displays/display_table.hpp"
#include "hosts/web/page_words.hpp"
#include "scenario.hpp"
#include "shell/program.hpp"

namespace novalik {
namespace {

// The whole JSON is compared as one string, so the order of the fields and the pairing of keys
// into one entry count too. Only the entry for sporen carries "toggle":true; the others leave the
// field out rather than writing false.
TEST(PageWords, AScreenGoesWithItsKeysByThePagesNamesAndWhatTheyDo) {
  const Display& rotatie = *find_display("rotatie");
  EXPECT_EQ(
      screen_json(
          {.name = rotatie.name, .keys = rotatie.keys, .title = rotatie.title, .uses = rotatie.uses, .other = "menu"}),
      "{\"name\":\"rotatie\",\"title\":\"Rotatie: een draaiende sterrensfeer\",\"uses\":["
      "{\"keys\":[\"up\",\"down\"],\"does\":\"rotatiestap\"},{\"keys\":[\"left\",\"right\"],\"does\":\"sterren\"},"
      "{\"keys\":[\".\"],\"does\":\"sporen\",\"toggle\":true},{\"keys\":[\"space\"],\"does\":\"wissen\"}],"
      "\"other\":\"menu\"}");
  // Bolletjes' horizontal arrows change its discs, not stars.
  EXPECT_NE(screen_json({.name = "bolletjes", .uses = find_display("bolletjes")->uses})
                .find("[\"left\",\"right\"],\"does\":\"schijven\""),
            std::string::npos);
  // With nothing but a name given, title, uses and other are still written, as empty strings and
  // an empty array.
  EXPECT_EQ(screen_json({.name = "help"}), "{\"name\":\"help\",\"title\":\"\",\"uses\":[],\"other\":\"\"}");
}

TEST(PageWords, TextIsTheRowsThatHoldLettersWithTheChosenOneAndQuotesAndLettersEscapedByCodePoint) {
  TextGrid grid;
  // Each tuple is a grid row, its text and its colour. The text in colour 0 is expected to be
  // missing from the JSON.
  for (const auto& [row, text, colour] : {std::tuple{5, "   NOVALIK", 15},
                                          {8, "  -> one", 7},
                                          {9, "  -> two", 11},
                                          {12, "say \"hi\" \\ caf\u00e9 \u20ac\u2018", 7},
                                          {14, "gone", 0}}) {
    int column = 1;
    const int at_row = row, in_colour = colour;  // a lambda may not take a structured binding
    // The column moves on once per character, not per byte, so é takes one cell although it is two
    // bytes in UTF-8.
    for_each_char(text, [&](char32_t c) { grid.put(at_row, column++, c, in_colour); });
  }
  EXPECT_EQ(text_json(grid, 11),
            "{\"lines\":[\"NOVALIK\",\"-> one\",\"-> two\",\"say \\\"hi\\\" \\\\ caf\\u00e9 "
            "\\u20ac\\u2018\"],\"chosen\":2,\"page\":1}");
  // No text has colour -1, so nothing is chosen. The page number is still 1, so reading the grid
  // does not raise it; the clear below does.
  EXPECT_EQ(text_json(grid, -1).substr(text_json(grid, -1).find("\"chosen\"")), "\"chosen\":-1,\"page\":1}");
  grid.clear();
  EXPECT_EQ(text_json(grid, 11), "{\"lines\":[],\"chosen\":-1,\"page\":2}");
}

}  // namespace
}  // namespace novalik
