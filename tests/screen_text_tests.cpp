// The screen's text as the console hands it to its host before each wait for a key.
#include <gtest/gtest.h>

#include <vector>

#include "core/console.hpp"
#include "hosts/replay/replay_host.hpp"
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
  EXPECT_EQ(first.row_text(14), "              -> END");
  EXPECT_TRUE(first.row_has_colour(8, 11));
  EXPECT_FALSE(first.row_has_colour(9, 11));
  EXPECT_TRUE(host.shown[1].row_has_colour(9, 11));
  EXPECT_TRUE(host.shown[3].row_has_colour(14, 11));
  EXPECT_FALSE(host.shown[3].row_has_colour(8, 11));
  // The question, and once it is answered with Enter, printed over in black: gone from the text too.
  EXPECT_EQ(host.shown[4].row_text(25), "            Bent u zeker ?");
  EXPECT_EQ(host.shown[4].row_text(28), "     >>> ENTER = Niet stoppen <<<");
  EXPECT_EQ(host.shown[5].row_text(25), "");
  EXPECT_EQ(host.shown[5].row_text(28), "     >>> Kies en selecteer optie met pijltoetsen <<<");
  EXPECT_EQ(host.shown[5].row_text(0), "");
  EXPECT_EQ(host.shown[5].row_text(31), "");
}

TEST(ScreenText, HelpPagesReadAsPrintedAndAClearedScreenHasNoText) {
  TextRecordingHost host(parse_key_list("10:a,20:b"));
  Console con(host);
  show_help(con);
  ASSERT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(host.shown[0].row_text(1), "Welkom in de NOVALIK !                               >1/2");
  EXPECT_EQ(host.shown[0].row_text(28), "              >>> druk een toets <<<");
  EXPECT_EQ(host.shown[1].row_text(4), "Zijraam");
  // Page 1's longer lines are cleared with its screen.
  EXPECT_EQ(host.shown[1].row_text(23), "");
  con.clear_screen();
  for (int row = 1; row <= 30; ++row) EXPECT_EQ(con.text().row_text(row), "") << row;
}

}  // namespace
}  // namespace novalik
