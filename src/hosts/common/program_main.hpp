// What the window hosts' entries do alike: the command line, the program or the screensaver
// on a host, and the one-line fatal report.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/host.hpp"
#include "hosts/common/quit_signals.hpp"
#include "options/desktop_options.hpp"

namespace novalik {

// The line that says no window opens, and `why`, in `says`.
void cannot_open_window(Lang says, std::string_view why);

// Reads the command line (and XSCREENSAVER_WINDOW) into `options`; an exit status when the
// run ends here (--help, --version, a refused command line).
std::optional<int> read_command_line(int argc, char** argv, DesktopOptions& options);

// Runs the screensaver or the program on `host` until it ends; the exit status.
int run_on_host(Host& host, const DesktopOptions& options);

// Runs on a window host whose quit signals already reach it, then ends as every window host
// ends: the statistics asked for, the signals back to ending the process, the window closed.
template <class WindowHost>
int run_then_close(std::unique_ptr<WindowHost> host, const DesktopOptions& options) {
  const int status = run_on_host(*host, options);
  if (options.stats) std::fprintf(stderr, "%s\n", host->stats_report().c_str());
  quit_signals_to_events(false);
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

}  // namespace novalik
