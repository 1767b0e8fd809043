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
#include "scenario.hpp"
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
  // Every help page, down twice to Rotatie, into it and out, up three times to END, Enter, then
  // x at the question; ten polls a key apart.
  std::vector<ScriptedKey> keys;
  int poll = 10;
  for (int page = 0; page < testing::help_pages(); ++page, poll += 10) keys.push_back({poll, " "});
  keys.insert(keys.end(), {{poll, "\0P"s}, {poll + 10, "\0P"s}, {poll + 20, "\r"}});
  poll += 470;
  for (const std::string& key : {"\x1b"s, "\0H"s, "\0H"s, "\0H"s, "\r"s, "x"s}) {
    keys.push_back({poll, key});
    poll += 10;
  }
  TitleHost host(keys);
  Console con(host);
  EXPECT_THROW(run_program(con, 1.0), Terminated);
  // A title for each help page, the last one's key leading to the menu.
  const int pages = testing::help_pages();
  std::vector<std::string> want;
  for (int page = 1; page <= pages; ++page) {
    want.push_back("NOVALIK · uitleg van de weergaven en hun toetsen, pagina " + std::to_string(page) + " van " +
                   std::to_string(pages) + " · toets: " + (page < pages ? "volgende pagina" : "menu"));
  }
  want.insert(want.end(),
              {
                  "NOVALIK · menu · ↑↓ kiezen · Enter ←→ selecteren",
                  "NOVALIK · Rotatie · ↑↓ rotatiestap · ←→ sterren · . sporen · spatie wissen · andere toets: menu",
                  "NOVALIK · menu · ↑↓ kiezen · Enter ←→ selecteren",
                  "NOVALIK · stoppen? · Enter niet stoppen · andere toets: stoppen",
              });
  EXPECT_EQ(host.titles, want);
}

TEST(ScreenTitle, EachDisplayNamesItselfAndItsKeysFromTheTable) {
  const std::pair<std::string_view, std::string_view> want[] = {
      {"bolletjes", "NOVALIK · Bolletjes · ↑↓ grootte · ←→ schijven · andere toets: menu"},
      {"flonkering", "NOVALIK · Flonkering · ↑↓ flonkering · ←→ sterren · andere toets: menu"},
      {"zijraam", "NOVALIK · Zijraam · ↑↓ snelheid · ←→ sterren · . sporen · spatie raam · andere toets: menu"},
      {"cockpit", "NOVALIK · Cockpit · ↑↓ zoom · ←→ sterren · . sporen · spatie raam · andere toets: menu"},
  };
  for (const auto& [name, title] : want) {
    const Display& d = *find_display(name);
    EXPECT_EQ(screen_title({.name = d.name, .title = d.title, .uses = d.uses, .other = "menu"}), title) << name;
  }
}

}  // namespace
}  // namespace novalik
