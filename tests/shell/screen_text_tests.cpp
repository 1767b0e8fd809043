// The screen's text as the console hands it to its host before each wait for a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "displays/display_table.hpp"
#include "hosts/replay/replay_host.hpp"
#include "scenario.hpp"
#include "shell/program.hpp"
#include "tools/replay_runner.hpp"

namespace novalik {
namespace {

// Records the text the console hands its host before each wait for a key.
class TextRecordingHost : public ReplayHost {
 public:
  using ReplayHost::ReplayHost;
  void text_shown(const TextGrid& text) override { shown.push_back(text); }
  std::vector<TextGrid> shown;
};

TEST(ScreenText, TheHostGetsTheScreensTextAtEachWaitWithTheHighlightAndTheQuestion) {
  // Down, then up twice to END, Enter (the question), Enter (stay), then the keys run out.
  TextRecordingHost host(parse_key_list("10:down,20:up,30:up,40:enter,50:enter"));
  Console con(host);
  ProgramValues program = initial_program_values();
  try {
    run_menu(con, program);
  } catch (const RunEnded&) {
  }
  // One wait for each key, and the one the keys ran out in.
  ASSERT_EQ(host.shown.size(), 6u);
  const TextGrid& first = host.shown[0];
  EXPECT_EQ(first.row_text(5), "               NOVALIK");
  EXPECT_EQ(first.row_text(8), "              -> bolletjes");
  const int end_row = 8 + static_cast<int>(std::size(display_table)) + 1;  // below the displays and the help pages
  EXPECT_EQ(first.row_text(end_row), "              -> END");
  EXPECT_TRUE(first.row_has_colour(8, 11));
  EXPECT_FALSE(first.row_has_colour(9, 11));
  EXPECT_TRUE(host.shown[1].row_has_colour(9, 11));
  EXPECT_TRUE(host.shown[3].row_has_colour(end_row, 11));
  EXPECT_FALSE(host.shown[3].row_has_colour(8, 11));
  // The question, and once it is answered with Enter, printed over in black: gone from the text too.
  EXPECT_EQ(host.shown[4].row_text(25), "            Bent u zeker ?");
  EXPECT_EQ(host.shown[4].row_text(28), "     >>> ENTER = Niet stoppen <<<");
  EXPECT_EQ(host.shown[5].row_text(25), "");
  EXPECT_EQ(host.shown[5].row_text(28), "     >>> Kies en selecteer optie met pijltoetsen <<<");
  EXPECT_EQ(host.shown[5].row_text(0), "");
  EXPECT_EQ(host.shown[5].row_text(31), "");
}

// Each page's rows as its trace printed them: `locate R C` then `print_line "TEXT"` puts TEXT at
// column C of row R and moves to the next row; a wait ends the page.
std::vector<std::vector<std::string>> printed_pages(const std::string& trace) {
  std::vector<std::vector<std::string>> pages(1, std::vector<std::string>(31));
  int row = 1;
  int col = 1;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line == "wait_key") {
      pages.emplace_back(31);
    } else if (line == "clear_screen") {
      row = col = 1;
    } else if (line.rfind("locate ", 0) == 0) {
      std::istringstream(line.substr(7)) >> row >> col;
    } else if (line.rfind("print_line \"", 0) == 0) {
      std::string& text = pages.back().at(static_cast<std::size_t>(row));
      text.resize(std::max(text.size(), static_cast<std::size_t>(col - 1)), ' ');
      text.replace(static_cast<std::size_t>(col - 1), std::string::npos, line.substr(12, line.size() - 13));
      while (!text.empty() && text.back() == ' ') text.pop_back();
      ++row;
      col = 1;
    }
  }
  pages.pop_back();  // after the last wait
  return pages;
}

TEST(ScreenText, HelpPagesReadAsPrintedAndAClearedScreenHasNoText) {
  int next = 0;
  TextRecordingHost host(parse_key_list(testing::help_keys(10, next)));
  const auto count = static_cast<std::size_t>(testing::help_pages());
  Console con(host);
  std::ostringstream trace;
  con.set_trace(&trace);
  show_help(con);
  con.set_trace(nullptr);
  const auto pages = printed_pages(trace.str());
  ASSERT_EQ(host.shown.size(), count);
  ASSERT_EQ(pages.size(), count);
  // A page's longer lines are cleared with its screen, so the next holds only its own.
  for (std::size_t page = 0; page < count; ++page) {
    for (int row = 1; row <= 30; ++row) {
      EXPECT_EQ(host.shown[page].row_text(row), pages[page][static_cast<std::size_t>(row)])
          << "page " << page + 1 << " row " << row;
    }
  }
  EXPECT_NE(pages[0][1], pages[1][1]);
  con.clear_screen();
  for (int row = 1; row <= 30; ++row) EXPECT_EQ(con.text().row_text(row), "") << row;
}

}  // namespace
}  // namespace novalik
