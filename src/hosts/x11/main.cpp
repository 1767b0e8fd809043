// The program's entry: options, then the X11 host on an X display, or the SDL host's program
// (Wayland and elsewhere) in this process's place, so SDL is never loaded on X.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "hosts/common/host_choice.hpp"
#include "hosts/common/program_main.hpp"
#include "hosts/common/quit_signals.hpp"
#include "hosts/x11/x11_host.hpp"

namespace {

using novalik::N_;

// The SDL host's program: beside this one in a build, in ../libexec/novalik/ once installed.
// Found from this program's own file, never along PATH or from the environment.
std::string sdl_program() {
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return {};
  self[length] = '\0';
  std::string dir(self);
  dir.erase(dir.rfind('/') + 1);
  for (const char* relative : {"novalik-sdl", "../libexec/novalik/novalik-sdl"}) {
    std::string path = dir + relative;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

int run_sdl(char** argv, novalik::Lang says) {
  const std::string path = sdl_program();
  if (path.empty()) {
    novalik::cannot_open_window(
        says,
        // TRANSLATORS: On the terminal, why no window opens, after "cannot open a window: ".
        novalik::tr(says, N_("er is geen X-beeldscherm, en de host voor andere beeldschermen (novalik-sdl) is niet "
                             "geïnstalleerd")));
    return 1;
  }
  execv(path.c_str(), argv);
  // TRANSLATORS: On the terminal, why no window opens, after "cannot open a window: ": {1} is a program's file, {2}
  // the system's reason.
  const std::string_view cannot_start = N_("kan {1} niet starten: {2}");
  novalik::cannot_open_window(says, novalik::filled(novalik::tr(says, cannot_start), {path, std::strerror(errno)}));
  return 1;
}

int run_x11(const novalik::DesktopOptions& options) {
  std::unique_ptr<novalik::X11Host> host;
  try {
    host = std::make_unique<novalik::X11Host>(static_cast<const novalik::WindowOptions&>(options), options.root_window);
  } catch (const novalik::WindowError& e) {
    novalik::cannot_open_window(options.says, e.in(options.says));
    return 1;
  } catch (const novalik::Terminated&) {
    return 0;  // the daemon's window went while it was being opened
  }
  novalik::quit_signals_to_events(true);
  return novalik::run_then_close(std::move(host), options);
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything slow (reaching the display can take long): a signal ends the program with
  // status 0 from the first moment on.
  novalik::start_quit_signals();
  novalik::DesktopOptions options;
  if (const auto status = novalik::read_command_line(argc, argv, options)) return *status;
  const bool daemon_window = options.foreign_window != 0 || options.root_window;
  if (novalik::choose_host([](const char* name) -> const char* { return std::getenv(name); }, daemon_window) ==
      novalik::HostKind::sdl) {
    return run_sdl(argv, options.says);
  }
  return run_x11(options);
}
