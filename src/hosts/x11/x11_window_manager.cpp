// The window manager's side of the program's own window: its title, and fullscreen with or
// without a window manager to ask.
#include <string>

#include "hosts/x11/x11_window.hpp"

// Last: Xlib's macros (None, Status, Bool, ...) would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace novalik {

namespace {

::Display* dpy(const X11Connection& x) { return static_cast<::Display*>(x.display); }

}  // namespace

// Writes the title twice, as UTF-8 in _NET_WM_NAME and as Latin-1 in WM_NAME. The window must
// exist already, so open_own calls this only after creating it; a daemon's window keeps its own
// title.
void X11Window::set_title(const std::string& utf8) {
  if (foreign_) return;
  ::Display* display = dpy(x_);
  XChangeProperty(display, x_.window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  // The old property is Latin-1, for window managers that read only it.
  std::string latin1;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      latin1 += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      // U+0080 to U+00FF take two bytes in UTF-8, led by C2 or C3, whose low two bits are the top
      // bits of the Latin-1 byte. For é, C3 A9: 3 << 6 is C0, A9 & 3F is 29, together E9.
      latin1 += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else if (c >= 0xC0) {
      // One question mark stands for the whole character, so its continuation bytes are skipped
      // here. A continuation byte met without a lead matches no branch and is dropped.
      latin1 += '?';
      while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  XChangeProperty(display, x_.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
}

bool X11Window::window_manager_running() const {
  ::Display* display = dpy(x_);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                         0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data);
  // A missing property also returns Success, but with no type and no items, so the type and the
  // count decide.
  const bool running = status == Success && type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return running;
}

// Leaves fullscreen the way it was entered: the bare kind is undone first, without asking whether
// a window manager has started since.
void X11Window::toggle_fullscreen() {
  if (foreign_) return;
  if (bare_full_) {
    set_bare_fullscreen(false);
    return;
  }
  if (!full_ && !window_manager_running()) {
    set_bare_fullscreen(true);
    return;
  }
  ::Display* display = dpy(x_);
  // Flipped on asking, without waiting for an answer; the message below then carries the new
  // state.
  full_ = !full_;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = x_.window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = full_ ? 1 : 0;  // add or remove
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
  event.xclient.data.l[3] = 1;  // asked for by an application
  // Window managers listen on the root window with these masks. A mapped window's state is changed
  // by this message; open_own, before mapping, writes the property itself.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Turning off uses the place saved by turning on, so the two calls must alternate;
// toggle_fullscreen keeps to that through bare_full_.
void X11Window::set_bare_fullscreen(bool on) {
  ::Display* display = dpy(x_);
  if (on) {
    Window child = 0;
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, x_.window, &attributes);
    // The attributes give a position relative to the parent window; translating the window's
    // corner gives its place on the screen.
    XTranslateCoordinates(display, x_.window, DefaultRootWindow(display), 0, 0, &windowed_[0], &windowed_[1], &child);
    windowed_[2] = attributes.width;
    windowed_[3] = attributes.height;
    const int screen = DefaultScreen(display);
    XMoveResizeWindow(display, x_.window, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)));
  } else {
    XMoveResizeWindow(display, x_.window, windowed_[0], windowed_[1], static_cast<unsigned>(windowed_[2]),
                      static_cast<unsigned>(windowed_[3]));
  }
  bare_full_ = on;
}

}  // namespace novalik
