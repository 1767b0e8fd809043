// The shell tells its host which screen shows and the keys it acts on, outside the trace.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "hosts/replay/replay_host.hpp"
#include "scenario.hpp"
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

// Every help page, down twice to Rotatie, into it and out, up three times to END and Enter: the
// exit question, ten polls a key apart.
std::vector<ScriptedKey> to_the_question() {
  std::vector<ScriptedKey> keys;
  int poll = 10;
  for (int page = 0; page < testing::help_pages(); ++page, poll += 10) keys.push_back({poll, " "});
  keys.insert(keys.end(), {{poll, "\0P"s},
                           {poll + 10, "\0P"s},
                           {poll + 20, "\r"},
                           {500, "\x1b"},
                           {510, "\0H"s},
                           {520, "\0H"s},
                           {530, "\0H"s},
                           {540, "\r"}});
  return keys;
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
  // Each help page after the first announced again, as its key leads on: the last one's to the menu.
  std::vector<std::string> want = {"help | open_screen"};
  for (int page = 2; page <= testing::help_pages(); ++page) want.emplace_back("help | clear_screen");
  want.insert(want.end(), {
                              "menu \\0H \\0P \\r \\0K \\0M | open_screen",
                              "rotatie \\0H \\0P \\0K \\0M .   | clear_screen",
                              "menu \\0H \\0P \\r \\0K \\0M | open_screen",
                              "confirm \\r | play_tune \"l21o3c\"",
                              "menu \\0H \\0P \\r \\0K \\0M | wait_key",
                              "confirm \\r | play_tune \"l21o3c\"",
                          });
  EXPECT_EQ(screens_with_next_call(lines), want);
}

}  // namespace
}  // namespace novalik
