// Which window host runs: the X11 one on an X display, the SDL one on Wayland and elsewhere.
#pragma once

namespace novalik {

enum class HostKind { x11, sdl };

// `env` reads the environment (nullptr for a variable not set). A daemon's window (--root,
// --window-id, XSCREENSAVER_WINDOW) is on X whatever else is set. Otherwise SDL_VIDEODRIVER
// named on purpose means SDL; an X display (DISPLAY) means X11; anything else (Wayland alone,
// or no display at all, which the SDL host reports) means SDL.
HostKind choose_host(const char* (*env)(const char* name), bool daemon_window);

}  // namespace novalik
