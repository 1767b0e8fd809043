// The root window of the X display, for a screensaver drawn on the desktop itself (--root).
#include "hosts/sdl/x11_root.hpp"

#include <X11/Xlib.h>

namespace novalik::x11 {

unsigned long root_window() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 0;
  const Window root = DefaultRootWindow(display);
  XCloseDisplay(display);
  return root;
}

}  // namespace novalik::x11
