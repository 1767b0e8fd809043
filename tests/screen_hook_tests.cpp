// The shell tells its host which screen shows and the keys it acts on, outside the trace.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/screen_title.hpp"
#include "displays/display_table.hpp"
#include "hosts/replay/replay_host.hpp"
#include "shell/program.hpp"

namespace novalik {
namespace {

using namespace std::string_literals;

// Writes each screen into the trace's own stream, so the tests see where it falls among the calls.
class ScreenRecordingHost : public ReplayHost {
 public:
  ScreenRecordingHost(std::vector<ScriptedKey> keys, std::ostream& out) : ReplayHost(std::move(keys)), out_(out) {}
  void show_screen(const ScreenShown& screen) override {
    out_ << "# screen " << screen.name;
    for (const std::string_view k : screen.keys)
      out_ << ' ' << (k[0] == '\0' ? "\\0" + std::string(k.substr(1)) : k == "\r" ? "\\r" : std::string(k));
    out_ << '\n';
  }

 private:
  std::ostream& out_;
};

std::vector<std::string> run_program_lines(std::vector<ScriptedKey> keys) {
  std::ostringstream out;
  ScreenRecordingHost host(std::move(keys), out);
  Console con(host);
  con.set_trace(&out);
  try {
    run_program(con, 1.0);
  } catch (const Terminated&) {
    out << "end terminate\n";
  } catch (const RunEnded& e) {
    out << "end " << e.reason << '\n';
  }
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Both help pages, down twice to Rotatie, into it and out, up three times to END and Enter: the
// exit question, ten polls a key apart.
std::vector<ScriptedKey> to_the_question() {
  return {{10, " "},     {20, " "},     {30, "\0P"s},  {40, "\0P"s},  {50, "\r"},
          {500, "\x1b"}, {510, "\0H"s}, {520, "\0H"s}, {530, "\0H"s}, {540, "\r"}};
}

// Each screen line with the call that follows it, so a misplaced call shows in the failure.
std::vector<std::string> screens_with_next_call(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].rfind("# screen ", 0) == 0) out.push_back(lines[i].substr(9) + " | " + lines[i + 1]);
  }
  return out;
}

TEST(ScreenHook, EachScreenIsAnnouncedAsItIsDrawnWithTheKeysItActsOn) {
  // Then Enter (stay), Enter, x (stop); ten polls apart, so none is thrown away as typed ahead.
  std::vector<ScriptedKey> keys = to_the_question();
  keys.insert(keys.end(), {{550, "\r"}, {560, "\r"}, {570, "x"}});
  const std::vector<std::string> lines = run_program_lines(keys);
  ASSERT_EQ(lines.back(), "end terminate");
  const std::vector<std::string> want = {
      "help | open_screen",
      "help | clear_screen",  // page 2, whose key leads on to the menu
      "menu \\0H \\0P \\r \\0K \\0M | open_screen",
      "rotatie \\0H \\0P \\0K \\0M .   | clear_screen",
      "menu \\0H \\0P \\r \\0K \\0M | open_screen",
      "confirm \\r | play_tune \"l21o3c\"",
      "menu \\0H \\0P \\r \\0K \\0M | wait_key",
      "confirm \\r | play_tune \"l21o3c\"",
  };
  EXPECT_EQ(screens_with_next_call(lines), want);
}

// The window's title for each screen: every word from what the shell and the display table say.
TEST(ScreenTitle, NamesTheScreenAndWhatEachOfItsKeysDoes) {
  class TitleHost : public ReplayHost {
   public:
    using ReplayHost::ReplayHost;
    std::vector<std::string> titles;
    void show_screen(const ScreenShown& screen) override { titles.push_back(screen_title(screen)); }
  };
  // Then x at the question.
  std::vector<ScriptedKey> keys = to_the_question();
  keys.push_back({550, "x"});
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
