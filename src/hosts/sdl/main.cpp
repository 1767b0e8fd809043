// The SDL host's entry (Wayland and other systems): options, the window, and the program on it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "hosts/common/program_main.hpp"
#include "hosts/common/quit_signals.hpp"
#include "hosts/sdl/sdl_host.hpp"

namespace {

using novalik::N_;

// On the signal thread: a blocking wait on SDL's event queue wakes for an event.
void push_quit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

int run(const novalik::DesktopOptions& options) {
  if (options.root_window) {
    // TRANSLATORS: On the terminal, why no window opens, after "cannot open a window: ".
    const std::string_view x_only = N_("--root tekent alleen op X, en deze host draait niet op X");
    novalik::cannot_open_window(options.says, novalik::tr(options.says, x_only));
    return 1;
  }
  std::unique_ptr<novalik::SdlHost> host;
  try {
    host = std::make_unique<novalik::SdlHost>(static_cast<const novalik::WindowOptions&>(options));
  } catch (const novalik::WindowError& e) {
    novalik::cannot_open_window(options.says, e.in(options.says));
    return 1;
  }
  novalik::quit_signals_to_events(true, push_quit);
  return novalik::run_then_close(std::move(host), options);
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything slow (reaching the display can take long): a signal ends the program with
  // status 0 from the first moment on.
  novalik::start_quit_signals();
  novalik::DesktopOptions options;
  if (const auto status = novalik::read_command_line(argc, argv, options)) return *status;
  return run(options);
}
