// The program's entry: options, the window, and the star-field program on it.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/printable.hpp"
#include "displays/display_table.hpp"
#include "hosts/sdl/quit_signals.hpp"
#include "hosts/sdl/sdl_host.hpp"
#include "hosts/sdl/x11_root.hpp"
#include "hosts/sdl/x11_window.hpp"
#include "options/desktop_options.hpp"
#include "options/version.hpp"
#include "shell/program.hpp"
#include "shell/screensaver.hpp"

namespace {

// Every fatal line goes out here; what it quotes from outside (DISPLAY, SDL's reasons) is made printable.
void fail(const std::string& message) { std::fprintf(stderr, "novalik: %s\n", novalik::printable(message).c_str()); }

novalik::ScreensaverSettings saver_settings(const novalik::DesktopOptions& options, novalik::Lang lang) {
  novalik::ScreensaverSettings settings;
  settings.lang = lang;
  settings.cycle_s = options.cycle_s;
  settings.shuffle = options.shuffle;
  settings.starts = options.starts;
  for (const std::string& name : options.displays) settings.displays.push_back(novalik::find_display(name));
  return settings;
}

int run(const novalik::DesktopOptions& options) {
  std::unique_ptr<novalik::SdlHost> host;
  novalik::x11::end_on_lost_connection();
  novalik::SdlOptions sdl = static_cast<const novalik::WindowOptions&>(options);  // the window part alone
  if (options.root_window) {
    sdl.foreign_window = novalik::x11::root_window();
    if (sdl.foreign_window == 0) {
      fail("cannot open a window: --root needs an X display, and DISPLAY names none that opens");
      return 1;
    }
  }
  try {
    host = std::make_unique<novalik::SdlHost>(sdl);
  } catch (const novalik::WindowError& e) {
    fail(std::string("cannot open a window: ") + e.what());
    return 1;
  }
  novalik::quit_signals_to_events(true);
  int status = 0;
  const novalik::Lang lang =
      options.lang ? *options.lang
                   : novalik::lang_from_environment([](const char* name) -> const char* { return std::getenv(name); });
  try {
    if (options.screensaver) novalik::run_screensaver(*host, saver_settings(options, lang), options.seed);
    // The console holds the whole screen; it lives on the heap rather than the stack.
    auto con = std::make_unique<novalik::Console>(*host);
    con->set_lang(lang);
    novalik::run_program(*con, options.seed, options.starts);
  } catch (const novalik::Terminated&) {
    status = 0;
  } catch (const novalik::ServiceError& e) {
    fail(e.message);
    status = 1;
  } catch (const std::exception& e) {
    fail(e.what());
    status = 1;
  }
  if (options.stats) std::fprintf(stderr, "%s\n", host->stats_report().c_str());
  novalik::quit_signals_to_events(false);
  // A sound driver stuck in an open, a write or a close cannot be shut down: the process ends
  // as it is. Only the program's own streams are flushed; the driver's own file may be locked
  // by its thread, blocked in a write for good.
  if (!host->close_sound()) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
  }
  host.reset();  // closes the window before the process ends
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything slow (reaching the display can take long): a signal ends the program with
  // status 0 from the first moment on.
  novalik::start_quit_signals();
  novalik::DesktopOptions options;
  try {
    options = novalik::parse_desktop_options({argv + 1, argv + argc}, std::getenv("XSCREENSAVER_WINDOW"));
  } catch (const novalik::UsageError& e) {
    fail(e.message + " (see --help)");
    return 2;
  }
  if (options.help) {
    std::fputs(novalik::desktop_usage().c_str(), stdout);
    return 0;
  }
  if (options.every_display_left_out) {
    std::fputs("novalik: every display was left out, so all of them take part\n", stderr);
  }
  if (!options.starts_settled.empty()) std::fprintf(stderr, "novalik: %s\n", options.starts_settled.c_str());
  if (options.version) {
    std::printf("novalik %s\n", novalik::program_version);
    return 0;
  }
  return run(options);
}
