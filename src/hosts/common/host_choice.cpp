// Which window host runs: the X11 one on an X display, the SDL one on Wayland and elsewhere.
#include "hosts/common/host_choice.hpp"

namespace novalik {

namespace {

bool set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

HostKind choose_host(const char* (*env)(const char* name), bool daemon_window) {
  if (daemon_window) return HostKind::x11;
  if (set(env("SDL_VIDEODRIVER"))) return HostKind::sdl;
  return set(env("DISPLAY")) ? HostKind::x11 : HostKind::sdl;
}

}  // namespace novalik
