// What the window hosts' entries do alike: the command line, the program or the screensaver
// on a host, and the one-line fatal report.
#include "hosts/common/program_main.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "core/console.hpp"
#include "displays/display_table.hpp"
#include "hosts/common/terminal_lines.hpp"
#include "options/version.hpp"
#include "shell/program.hpp"
#include "shell/screensaver.hpp"

namespace novalik {

namespace {

ScreensaverSettings saver_settings(const DesktopOptions& options, Lang lang) {
  ScreensaverSettings settings;
  settings.lang = lang;
  settings.cycle_s = options.cycle_s;
  settings.shuffle = options.shuffle;
  settings.starts = options.starts;
  for (const std::string& name : options.displays) settings.displays.push_back(find_display(name));
  return settings;
}

}  // namespace

void cannot_open_window(Lang says, std::string_view why) {
  // TRANSLATORS: On the terminal, the error line when no window opens: {1} is why.
  say(filled(tr(says, N_("kan geen venster openen: {1}")), {why}));
}

std::optional<int> read_command_line(int argc, char** argv, DesktopOptions& options) {
  try {
    options = parse_desktop_options({argv + 1, argv + argc}, std::getenv("XSCREENSAVER_WINDOW"),
                                    [](const char* name) -> const char* { return std::getenv(name); });
  } catch (const UsageError& e) {
    // TRANSLATORS: On the terminal, a refused command line's error line: {1} is why it is refused.
    say(filled(tr(e.says, N_("{1} (zie --help)")), {e.message}));
    return 2;
  }
  chosen_terminal_lang = options.says;
  if (options.help) {
    std::fputs(desktop_usage(options.says).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("novalik %s\n", program_version);
    return 0;
  }
  return std::nullopt;
}

int run_on_host(Host& host, const DesktopOptions& options) {
  if (options.every_display_left_out) {
    // TRANSLATORS: A line on the terminal as the screensaver starts.
    say(std::string(tr(options.says, N_("elke weergave was weggelaten, dus doen ze allemaal mee"))));
  }
  if (!options.starts_settled.empty()) say(options.starts_settled);
  const Lang lang = options.lang
                        ? *options.lang
                        : lang_from_environment([](const char* name) -> const char* { return std::getenv(name); });
  try {
    if (options.screensaver) run_screensaver(host, saver_settings(options, lang), options.seed);
    // The console holds the whole screen; it lives on the heap rather than the stack.
    auto con = std::make_unique<Console>(host);
    con->set_lang(lang);
    run_program(*con, options.seed, options.starts);
  } catch (const Terminated&) {
    return 0;
  } catch (const ServiceError& e) {
    say(e.message);
    return 1;
  } catch (const std::exception& e) {
    say(e.what());
    return 1;
  }
  return 0;
}

}  // namespace novalik
