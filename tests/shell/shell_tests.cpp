// Start-up, the help pages and the menu, run as scripted scenarios on the replay host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displays/display_table.hpp"
#include "scenario.hpp"
#include "shell/program.hpp"

namespace novalik {
namespace {

using testing::help_header;
using testing::help_keys;
using testing::help_pages;
using testing::run_scenario;
using testing::Scenario;

// The label drawn last in the highlight colour, or "" when none was.
std::string highlighted_label(const Scenario& s) {
  std::string label;
  for (std::size_t i = 0; i + 2 < s.lines.size(); ++i) {
    if (s.lines[i] == "set_text_colour 11" && s.lines[i + 1].rfind("locate ", 0) == 0 && s.lines[i + 1].size() > 7 &&
        s.lines[i + 1].substr(s.lines[i + 1].size() - 3) == " 14") {
      label = s.lines[i + 2];
    }
  }
  return label;
}

TEST(StartUp, SeedsFromTheClockThenShowsTheHelpPagesOnceThenTheMenu) {
  int next = 0;
  const Scenario s = run_scenario("program", help_keys(10, next));
  ASSERT_GE(s.lines.size(), 8u);
  EXPECT_EQ(s.lines[0], "open_screen");
  EXPECT_EQ(s.lines[1], "clock_seconds -> 36000");
  EXPECT_EQ(s.lines[2], "seed_random 36000");
  EXPECT_EQ(s.lines[3], "open_screen");
  EXPECT_EQ(s.lines[4], "clear_screen");
  EXPECT_EQ(s.lines[5], "set_text_colour 11");
  EXPECT_EQ(s.lines[6], "play_tune \"p18l18o3cef+g+>c\"");
  const int pages = help_pages();
  ASSERT_GE(pages, 2);
  for (int page = 1; page <= pages; ++page) EXPECT_EQ(s.count(help_header(page, pages)), 1) << page;
  // Then the menu: its tune, and entry 0 highlighted.
  EXPECT_GT(s.find("play_tune \"p18l18o3ef+g+>c\""), s.find("print_line \">>> druk een toets <<<\""));
  EXPECT_EQ(highlighted_label(s), "print_line \" -> bolletjes\"");
  EXPECT_EQ(s.lines.back(), "end keys");
}

TEST(StartUp, ProgramValues) {
  const ProgramValues program = initial_program_values();
  EXPECT_EQ(program.pi, 3.14159274101257324f);
  // Exactly, with the leading space and arrow the menu prints: the displays, then the two others.
  std::vector<std::string> labels;
  for (const Display& d : display_table) labels.push_back(" -> " + std::string(d.name));
  labels.insert(labels.end(), {" -> omtrent NOVALIK...", " -> END"});
  EXPECT_EQ(labels.front(), " -> bolletjes");
  ASSERT_EQ(std::size(program.menu_labels), std::size(labels));
  for (std::size_t i = 0; i < std::size(labels); ++i) EXPECT_EQ(program.menu_labels[i], labels[i]) << i;
  EXPECT_EQ(program.last_choice, 0.0f);
}

// Rows of the final text screen as (colour, text), rebuilt from the trace.
struct Row {
  int colour = -1;
  std::string text;
};
std::vector<Row> text_rows(const Scenario& s, std::size_t from, std::size_t to) {
  std::vector<Row> rows(31);
  int colour = 11, row = 1;
  for (std::size_t i = from; i < to && i < s.lines.size(); ++i) {
    const std::string& l = s.lines[i];
    if (l == "clear_screen") row = 1, rows.assign(31, Row{});
    if (l.rfind("set_text_colour ", 0) == 0) colour = std::stoi(l.substr(16));
    if (l.rfind("locate ", 0) == 0) row = std::stoi(l.substr(7));
    if (l.rfind("print_line \"", 0) == 0) {
      rows[static_cast<std::size_t>(row)] = {colour, l.substr(12, l.size() - 13)};
      ++row;
    }
  }
  return rows;
}

// The first two pages hold the five displays of the menu's start, as they always have; a display
// added after them goes on a page of its own, and the pages' counters follow.
TEST(Help, PagesShowTheirLinesInTheirColoursAndEachWaitsForAKey) {
  // Page 1 ends on an arrow, each page after it on a letter.
  const int pages = help_pages();
  std::string keys = "10:up";
  for (int page = 2; page <= pages; ++page) keys += "," + std::to_string(page * 10) + ":x";
  const Scenario s = run_scenario("help", keys);
  EXPECT_EQ(s.lines.back(), "end returned");
  const auto header = [&](int page) {
    return help_header(page, pages).substr(12, help_header(page, pages).size() - 13);
  };
  const int page_2 = s.find("clear_screen", 4);
  ASSERT_GT(page_2, 0);
  const int page_3 = s.find("clear_screen", static_cast<std::size_t>(page_2) + 1);
  // Page 1 waits for one key (taken whole) before page 2 is drawn.
  testing::expect_lines_at(s, static_cast<std::size_t>(page_2) - 2, {"wait_key", "poll_key -> \"\\u0000H\""},
                           "before page 2");
  const auto one = text_rows(s, 0, static_cast<std::size_t>(page_2));
  const auto two =
      text_rows(s, static_cast<std::size_t>(page_2), page_3 > 0 ? static_cast<std::size_t>(page_3) : s.lines.size());
  const std::string header_1 = header(1), header_2 = header(2);
  const std::tuple<int, int, const char*> page_1_rows[] = {
      {1, 11, header_1.c_str()},
      {4, 15, "Beschrijving van de opties en hun actieve toetsen:"},
      {6, 11, "Bolletjes"},
      {10, 7, "-> Verticale pijltoetsen voor grotere of kleinere schijven"},
      {13, 11, "Flonkering"},
      {17, 7, "-> Verticale pijltoetsen voor meer of minder flonkerende sterren"},
      {20, 11, "Rotatie"},
      {23, 7, "-> Hor. pijltoetsen voor meer of minder sterren (vol scherm = 500 sterren)"},
      {25, 7, "-> Toggel '.' om sterren wel of niet te tracen (=niet wissen)"},
      {26, 7, "-> SPATIE om scherm te wissen"},
      {27, 7, ""},
      {28, 3, ">>> druk een toets <<<"},
  };
  for (const auto& [row, colour, text] : page_1_rows) {
    EXPECT_EQ(one[static_cast<std::size_t>(row)].colour, colour) << "page 1 row " << row;
    EXPECT_EQ(one[static_cast<std::size_t>(row)].text, text) << "page 1 row " << row;
  }
  const std::tuple<int, int, const char*> page_2_rows[] = {
      {1, 11, header_2.c_str()},
      {4, 11, "Zijraam"},
      {5, 7, "Raam op voorbijschuivende sterrenhemel"},
      {8, 7, "-> Verticale pijltoetsen voor sneller of trager schuiven"},
      {10, 7, "-> Toggel SPATIE om raam wel of niet te tekenen; ook schermwisser"},
      {13, 11, "Cockpit"},
      {14, 7, "Raam op toesnellende sterrenhemel"},
      {17, 7, "-> Verticale pijltoetsen voor sneller of trager zoomen"},
      {19, 7, "-> Toggel SPATIE om raam wel of niet te tekenen; ook schermwisser"},
      {28, 3, ">>> druk een toets <<<"},
  };
  for (const auto& [row, colour, text] : page_2_rows) {
    EXPECT_EQ(two[static_cast<std::size_t>(row)].colour, colour) << "page 2 row " << row;
    EXPECT_EQ(two[static_cast<std::size_t>(row)].text, text) << "page 2 row " << row;
  }
  // The credit, on the last page only.
  EXPECT_EQ(s.count("print_line \"Een programma van het NOVALIK-team. Veel kijkplezier!\""), 1);
  if (pages == 2) {
    EXPECT_EQ(two[25].colour, 10);
    EXPECT_FALSE(two[25].text.empty());
  }
  EXPECT_EQ(s.count_prefix("play_tune"), 1);  // the pages after the first open silently
  EXPECT_GE(s.count("print_line \"-> Horizontale pijltoetsen voor meer of minder sterren\""), 4);
  // Neither page scrolls: the cursor ends on row 29.
  EXPECT_EQ(s.result.console->cursor_row(), 29);
}

TEST(Menu, DrawsItsScreenPlaysItsTuneThenHighlightsTheLastChoice) {
  const Scenario s = run_scenario("menu", "");
  const std::vector<std::string> start = {
      "open_screen", "clear_screen",           "set_text_colour 15", "locate 5 16", "print_line \"NOVALIK\"",
      "locate 6 16", "print_line \"*******\"", "set_text_colour 7",  "locate 8 14", "print_line \" -> bolletjes\""};
  ASSERT_GE(s.lines.size(), start.size());
  EXPECT_EQ(std::vector<std::string>(s.lines.begin(), s.lines.begin() + 10), start);
  const int instruction = s.find("print_line \"     >>> Kies en selecteer optie met pijltoetsen <<<\"");
  ASSERT_GT(instruction, 0);
  testing::expect_lines_at(s, static_cast<std::size_t>(instruction) - 2, {"locate 28 1", "set_text_colour 3"},
                           "before the instruction");
  // While the tune plays all labels are grey; the highlight comes after it.
  EXPECT_LT(s.find("play_tune \"p18l18o3ef+g+>c\""), s.find("set_text_colour 11"));
  EXPECT_EQ(highlighted_label(s), "print_line \" -> bolletjes\"");
  EXPECT_EQ(s.lines.back(), "end keys");
}

// A press of `key` for every menu entry, ten polls apart: once round the menu.
std::string round_of(const std::string& key) {
  std::string keys;
  for (std::size_t i = 1; i <= std::size(display_table) + 2; ++i)
    keys += (keys.empty() ? "" : ",") + std::to_string(i * 10) + ":" + key;
  return keys;
}

TEST(Menu, HighlightMovesAndWrapsAtBothEnds) {
  const std::pair<std::string, const char*> cases[] = {
      {"10:up", " -> END"},
      {"10:up,20:down", " -> bolletjes"},
      {"10:down,20:down", " -> rotatie"},
      {"10:up,20:up", " -> omtrent NOVALIK..."},
      {"10:H,20:P,30:x", " -> bolletjes"},  // letters alone are not arrows
      // Up from the top piled up with another Up just after the first redraw: the wrap is not
      // drawn, and the next move starts from the top again.
      {"2:up,2:up", " -> bolletjes"},
      {"2:up,2:up,20:up", " -> END"},
      {"2:up,2:up,20:down", " -> flonkering"},
      {"10:up,10:up,20:up", " -> omtrent NOVALIK..."},  // drawn when the pile-up comes later
      {round_of("up"), " -> bolletjes"},                // once round upwards
      {round_of("down"), " -> bolletjes"},
  };
  for (const auto& [keys, label] : cases) {
    const Scenario s = run_scenario("menu", keys);
    EXPECT_EQ(highlighted_label(s), std::string("print_line \"") + label + "\"") << keys;
  }
}

TEST(Menu, LeftRightAndEnterSelectTheHighlightedEntry) {
  for (const char* select : {"enter", "left", "right"}) {
    // The entry before END runs the help pages (a key each), then the menu returns.
    int next = 0;
    const Scenario s = run_scenario("menu", std::string("10:up,20:up,30:") + select + "," + help_keys(40, next));
    EXPECT_EQ(s.count(help_header(help_pages(), help_pages())), 1) << select;
    EXPECT_EQ(s.lines.back(), "end returned") << select;
  }
}

TEST(Menu, AfterARoutineReturnsItsEntryIsHighlighted) {
  int next = 0;
  std::string keys = help_keys(10, next);
  const int menu = next;
  keys +=
      "," + std::to_string(menu) + ":up," + std::to_string(menu + 10) + ":up," + std::to_string(menu + 20) + ":enter,";
  keys += help_keys(menu + 30, next);
  const Scenario s = run_scenario("program", keys);
  const int last_page = s.find(help_header(help_pages(), help_pages()), 40);
  const int second_menu = s.find("play_tune \"p18l18o3ef+g+>c\"", static_cast<std::size_t>(last_page));
  ASSERT_GT(second_menu, 0);
  EXPECT_EQ(highlighted_label(s), "print_line \" -> omtrent NOVALIK...\"");
}

TEST(Menu, ExitConfirmationEnterCancelsAnyOtherKeyEnds) {
  const Scenario cancel = run_scenario("menu", "10:up,20:enter,30:enter");
  const int confirm = cancel.find("play_tune \"l21o3c\"");
  ASSERT_GT(confirm, 0);
  const std::vector<std::string> opened = {"play_tune \"l21o3c\"",
                                           "set_text_colour 3",
                                           "locate 28 5",
                                           "print_line \" >>> ENTER = Niet stoppen <<<                       \"",
                                           "set_text_colour 15",
                                           "locate 25 5",
                                           "print_line \"        Bent u zeker ?\"",
                                           "wait_key",
                                           "poll_key -> \"\\u000d\"",
                                           "set_text_colour 0",
                                           "locate 25 5",
                                           "print_line \"        Bent u zeker ?\"",
                                           "locate 28 1",
                                           "set_text_colour 3",
                                           "print_line \"     >>> Kies en selecteer optie met pijltoetsen <<<\"",
                                           "play_tune \"l21o3cp21gp21>c\"",
                                           "wait_key",
                                           "end keys"};
  EXPECT_EQ(std::vector<std::string>(cancel.lines.begin() + confirm, cancel.lines.end()), opened);

  for (const char* answer : {"x", "esc", "up", "shift", "space"}) {
    const Scenario end = run_scenario("menu", std::string("10:up,20:enter,30:") + answer);
    ASSERT_GE(end.lines.size(), 3u);
    const std::vector<std::string> last_three(end.lines.end() - 3, end.lines.end());
    EXPECT_EQ(last_three, (std::vector<std::string>{"play_tune \"p18l18o4c<g+f+ec\"", "terminate", "end terminate"}))
        << answer;
  }
}

TEST(Menu, AnEnterTypedAheadInTheConfirmationCancelsWhateverIsPressedNext) {
  // Two Enters arrive together: the first opens the confirmation, the second answers it.
  const Scenario s = run_scenario("menu", "10:up,20:enter,20:enter,30:x");
  EXPECT_EQ(s.count("terminate"), 0);
  EXPECT_EQ(s.count("play_tune \"l21o3cp21gp21>c\""), 1);
}

TEST(Menu, ThrottleDropsAPileUpOfTheSameKey) {
  // The second Down is found waiting 0.01 s after the redraw and is thrown away with the move.
  EXPECT_EQ(highlighted_label(run_scenario("menu", "2:down,2:down")), "print_line \" -> bolletjes\"");
  // A different key found waiting is thrown away, but the move is drawn.
  EXPECT_EQ(highlighted_label(run_scenario("menu", "2:down,2:up")), "print_line \" -> flonkering\"");
  // The same key well after the last redraw is thrown away, the move drawn.
  EXPECT_EQ(highlighted_label(run_scenario("menu", "200:down,200:down")), "print_line \" -> flonkering\"");
}

TEST(Menu, ThrottleCountsAcrossMidnight) {
  testing::Script options;
  options.clock_start = 86399.9;
  // Redrawn at 86399.91; the pile-up comes at 0.5 after midnight, 0.59 s later, so it is drawn.
  EXPECT_EQ(highlighted_label(run_scenario("menu", "60:down,60:down", options)), "print_line \" -> flonkering\"");
}

TEST(Menu, FirstPassDrawsTheHighlightEvenJustAfterMidnight) {
  testing::Script options;
  options.clock_start = 0.02;
  EXPECT_EQ(highlighted_label(run_scenario("menu", "", options)), "print_line \" -> bolletjes\"");
}

TEST(Menu, AKeyTypedAheadIsTakenByTheFirstPassAndHasNoEffect) {
  const Scenario s = run_scenario("menu", "0:down");
  EXPECT_EQ(s.find("poll_key -> \"\\u0000P\""), s.find("play_tune \"p18l18o3ef+g+>c\"") + 1);
  EXPECT_EQ(highlighted_label(s), "print_line \" -> bolletjes\"");
}

TEST(Menu, ALoneShiftReadsAsNoKey) {
  const Scenario s = run_scenario("menu", "10:shift,20:down");
  EXPECT_EQ(highlighted_label(s), "print_line \" -> flonkering\"");
}

}  // namespace
}  // namespace novalik
