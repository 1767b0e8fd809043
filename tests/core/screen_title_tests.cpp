// The line a window's title shows for each screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/console.hpp"
#include "core/screen_title.hpp"
#include "displays/display_table.hpp"
#include "hosts/replay/replay_host.hpp"
#include "shell/program.hpp"

namespace novalik {
namespace {

using namespace std::string_literals;

// The window's title for each screen: every word from what the shell and the display table say.
TEST(ScreenTitle, NamesTheScreenAndWhatEachOfItsKeysDoes) {
  class TitleHost : public ReplayHost {
   public:
    using ReplayHost::ReplayHost;
    std::vector<std::string> titles;
    void show_screen(const ScreenShown& screen) override { titles.push_back(screen_title(screen)); }
  };
  // Then x at the question.
  // Both help pages, down twice to Rotatie, into it and out, up three times to END, Enter, then
  // x at the question; ten polls a key apart.
  const std::vector<ScriptedKey> keys = {{10, " "},     {20, " "},     {30, "\0P"s},  {40, "\0P"s},
                                         {50, "\r"},    {500, "\x1b"}, {510, "\0H"s}, {520, "\0H"s},
                                         {530, "\0H"s}, {540, "\r"},   {550, "x"}};
  TitleHost host(keys);
  Console con(host);
  EXPECT_THROW(run_program(con, 1.0), Terminated);
  const std::vector<std::string> want = {
      "NOVALIK · uitleg van de weergaven en hun toetsen, pagina 1 van 2 · toets: volgende pagina",
      "NOVALIK · uitleg van de weergaven en hun toetsen, pagina 2 van 2 · toets: menu",
      "NOVALIK · menu · ↑↓ kiezen · Enter ←→ selecteren",
      "NOVALIK · Rotatie · ↑↓ rotatiestap · ←→ sterren · . sporen · spatie wissen · andere toets: menu",
      "NOVALIK · menu · ↑↓ kiezen · Enter ←→ selecteren",
      "NOVALIK · stoppen? · Enter niet stoppen · andere toets: stoppen",
  };
  EXPECT_EQ(host.titles, want);
}

TEST(ScreenTitle, EachDisplayNamesItselfAndItsKeysFromTheTable) {
  const std::pair<std::string_view, std::string_view> want[] = {
      {"bolletjes", "NOVALIK · Bolletjes · ↑↓ grootte · ←→ schijven · andere toets: menu"},
      {"flonkering", "NOVALIK · Flonkering · ↑↓ flonkering · ←→ sterren · andere toets: menu"},
      {"zijraam", "NOVALIK · Zijraam · ↑↓ snelheid · ←→ sterren · . sporen · spatie raam · andere toets: menu"},
      {"cockpit", "NOVALIK · Cockpit · ↑↓ snelheid · ←→ sterren · . sporen · spatie raam · andere toets: menu"},
  };
  for (const auto& [name, title] : want) {
    const Display& d = *find_display(name);
    EXPECT_EQ(screen_title({.name = d.name, .title = d.title, .uses = d.uses, .other = "menu"}), title) << name;
  }
}

}  // namespace
}  // namespace novalik
