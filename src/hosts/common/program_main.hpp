// What the window hosts' entries do alike: the command line, the program or the screensaver
// on a host, and the one-line fatal report.
#pragma once

#include <optional>
#include <string>

#include "core/host.hpp"
#include "options/desktop_options.hpp"

namespace novalik {

// One line on stderr, "novalik: " first; what it quotes from outside is made printable.
void fail(const std::string& message);

// Reads the command line (and XSCREENSAVER_WINDOW) into `options`; an exit status when the
// run ends here (--help, --version, a refused command line).
std::optional<int> read_command_line(int argc, char** argv, DesktopOptions& options);

// Runs the screensaver or the program on `host` until it ends; the exit status.
int run_on_host(Host& host, const DesktopOptions& options);

}  // namespace novalik
