// Drawing into an X window that another program owns (a screensaver daemon's): the few Xlib calls SDL lacks.
#pragma once

#include <SDL.h>

namespace novalik::x11 {

// Whether `window` exists on the display named by DISPLAY; WindowError when that cannot be
// opened, or when the window takes input only.
bool window_exists(unsigned long window);

// From now on X errors about `window` are a note that it is gone, not the end of the
// process. Called before SDL starts, so SDL's own handler passes them on, also at its end.
void guard_errors(unsigned long window);

// Lets SDL, through its own connection, see the window's size changes and its destruction.
void watch_window(SDL_Window* sdl_window, unsigned long window);

// True once the watched window has been destroyed, seen by an event or an error (an error
// naming another resource is checked against the window's existence).
bool window_gone();

// A lost X connection (the server killed or gone) ends the process with one line of our own
// and status 1; Xlib would print its own and exit. Any time before the connection is lost.
void end_on_lost_connection();

// Whether a window manager runs on the display of `sdl_window` (an EWMH one announces itself on
// the root window). Without one, no one acts on SDL's fullscreen request. False off X11.
bool window_manager_running(SDL_Window* sdl_window);

// Notes a raw X event; true when it reports the watched window destroyed.
bool note_event(const SDL_SysWMmsg* message);

}  // namespace novalik::x11
