// Xlib beside SDL: the existence check, the event mask and the error handler of a foreign
// window, and the end of a lost connection.
#include "hosts/sdl/x11_window.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/printable.hpp"
#include "hosts/sdl/sdl_options.hpp"

// Last: Xlib's macros (None, Status, Bool, ...) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace novalik::x11 {

namespace {

// Xlib calls its error handler with no user pointer, so what it needs lives here.
Window watched = 0;
bool gone = false;
bool suspect = false;  // an error that may be the window's, not yet asked after
int (*previous_handler)(Display*, XErrorEvent*) = nullptr;
bool probe_failed = false;

int probe_handler(Display*, XErrorEvent*) {
  probe_failed = true;
  return 0;
}

// Whether an X error is the kind a call on a destroyed window gets.
bool window_error(const XErrorEvent* error) {
  return error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch;
}

// Once the daemon destroys its window, SDL's later calls on it fail (drawing, its wake-up
// events, its clean-up); those errors mean the end of the run, not a crash. Such an error may
// name another resource or none (a coordinate translation against the gone window names 0):
// it is ignored and the window asked after outside the handler. Any other error goes where it
// went before.
int watching_handler(Display* display, XErrorEvent* error) {
  if (watched != 0 && window_error(error)) {
    if (error->resourceid == watched) {
      gone = true;
    } else {
      suspect = true;
    }
    return 0;
  }
  return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

// Xlib ends the process when this returns, so it does not return.
int connection_lost(Display* display) {
  const char* name = display != nullptr ? XDisplayString(display) : nullptr;
  std::fprintf(stderr, "novalik: lost the connection to the X display \"%s\"\n",
               printable(name != nullptr ? name : "").c_str());
  // Other threads (sound) may still run: no exit handlers.
  std::_Exit(1);
}

}  // namespace

bool window_exists(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = XDisplayName(nullptr);
    throw WindowError(std::string("cannot reach the X display \"") + (name != nullptr ? name : "") + "\"");
  }
  probe_failed = false;
  auto* const before = XSetErrorHandler(probe_handler);
  XWindowAttributes attributes{};
  const Status found = XGetWindowAttributes(display, static_cast<Window>(window), &attributes);
  XSync(display, False);
  XSetErrorHandler(before);
  XCloseDisplay(display);
  const bool exists = found != 0 && !probe_failed;
  if (exists && attributes.c_class == InputOnly) {
    // It exists, but drawing into it fails with an X error; refused here instead, in one line.
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", window);
    throw WindowError(std::string("X window ") + id + " takes input only: it cannot be drawn in");
  }
  return exists;
}

void guard_errors(unsigned long window) {
  watched = static_cast<Window>(window);
  gone = false;
  suspect = false;
  if (previous_handler == nullptr) previous_handler = XSetErrorHandler(watching_handler);
}

void watch_window(SDL_Window* sdl_window, unsigned long window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdl_window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  watched = static_cast<Window>(window);
  // The mask is this connection's own; SDL's input masks stay as they are, and input is
  // ignored anyway.
  XWindowAttributes attributes{};
  long mask = 0;
  if (XGetWindowAttributes(display, watched, &attributes) != 0) mask = attributes.your_event_mask;
  XSelectInput(display, watched, mask | StructureNotifyMask | ExposureMask);
  XSync(display, False);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void end_on_lost_connection() { XSetIOErrorHandler(connection_lost); }

bool window_gone() {
  if (suspect && !gone) {
    suspect = false;
    // On a connection of its own: Xlib allows no request from inside the handler, and SDL's
    // connection may hold the failed calls' replies.
    try {
      gone = !window_exists(watched);
    } catch (const WindowError&) {
      gone = true;  // the display itself no longer opens
    }
  }
  return gone;
}

bool window_manager_running(SDL_Window* sdl_window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(sdl_window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data);
  const bool running = status == Success && type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return running;
}

bool note_event(const SDL_SysWMmsg* message) {
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message->msg.x11.event;
  if (event.type == DestroyNotify && event.xdestroywindow.window == watched) gone = true;
  return gone;
}

}  // namespace novalik::x11
