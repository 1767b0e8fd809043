// The X connection and the window drawn in: one of the program's own, or a daemon's.
#include "hosts/x11/x11_window.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/fitting_scale.hpp"
#include "hosts/x11/window_icon.hpp"

// Last: Xlib's macros (None, Status, Bool, ...) would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace novalik {

namespace {

constexpr long own_events = KeyPressMask | KeyReleaseMask | ButtonPressMask | PointerMotionMask | StructureNotifyMask |
                            ExposureMask | FocusChangeMask;
// A daemon's window: its size, its end and its exposures; the input is the daemon's.
constexpr long foreign_events = StructureNotifyMask | ExposureMask;

// Xlib calls its error handler with no user pointer, and allows no request from inside it:
// it notes the error, and the window's existence is asked after outside it.
bool error_seen = false;
XErrorEvent first_error{};

int note_error(::Display* /*display*/, XErrorEvent* error) {
#ifdef NOVALIK_LOG_X_ERRORS
  // A measuring build's record of every error, to tell which requests a gone window fails.
  std::fprintf(stderr, "x-error code %d request %d.%d resource 0x%lx\n", error->error_code, error->request_code,
               error->minor_code, error->resourceid);
#endif
  if (!error_seen) first_error = *error;
  error_seen = true;
  return 0;
}

// Xlib ends the process when this returns, so it does not return.
int connection_lost(::Display* display) {
  const char* name = display != nullptr ? XDisplayString(display) : nullptr;
  // TRANSLATORS: On the terminal, as the program ends: {1} is the X display's name.
  say(filled(tr(terminal_lang(), N_("de verbinding met het X-beeldscherm \"{1}\" is verbroken")),
             {name != nullptr ? name : ""}));
  // Other threads (sound) may still run: no exit handlers.
  std::_Exit(1);
}

std::string window_id(unsigned long window) {
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", window);
  return id;
}

::Display* dpy(const X11Connection& x) { return static_cast<::Display*>(x.display); }

// The desktop's work area (without panels), or the whole screen.
XRectangle work_area(::Display* display) {
  const int screen = DefaultScreen(display);
  XRectangle area{0, 0, static_cast<unsigned short>(DisplayWidth(display, screen)),
                  static_cast<unsigned short>(DisplayHeight(display, screen))};
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, RootWindow(display, screen), XInternAtom(display, "_NET_WORKAREA", False), 0, 4,
                         False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      type == XA_CARDINAL && format == 32 && count >= 4) {
    const auto* values = reinterpret_cast<const long*>(data);
    if (values[2] > 0 && values[3] > 0) {
      area = {static_cast<short>(values[0]), static_cast<short>(values[1]), static_cast<unsigned short>(values[2]),
              static_cast<unsigned short>(values[3])};
    }
  }
  if (data != nullptr) XFree(data);
  return area;
}

void set_cardinal(::Display* display, Window window, const char* name, long value) {
  XChangeProperty(display, window, XInternAtom(display, name, False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
}

// The icon a window manager shows for the window. Xlib takes 32-bit property values as longs.
void set_icon(::Display* display, Window window) {
  const std::vector<long> values(window_icon_values, window_icon_values + window_icon_length);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

// An invisible pointer, as screensavers show.
void hide_pointer(::Display* display, Window window) {
  static const char empty[1] = {0};
  const Pixmap blank = XCreateBitmapFromData(display, window, empty, 1, 1);
  XColor black{};
  const Cursor cursor = XCreatePixmapCursor(display, blank, blank, &black, &black, 0, 0);
  XDefineCursor(display, window, cursor);
  XFreeCursor(display, cursor);
  XFreePixmap(display, blank);
}

}  // namespace

X11Window::X11Window(const WindowOptions& options, bool root) {
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = XDisplayName(nullptr);
    // TRANSLATORS: On the terminal, why no window opens: {1} is the X display's name.
    throw WindowError(N_("kan het X-beeldscherm \"{1}\" niet bereiken"), {name != nullptr ? name : ""});
  }
  XSetErrorHandler(note_error);
  XSetIOErrorHandler(connection_lost);
  x_ = {display, 0, ConnectionNumber(display)};
  try {
    if (options.foreign_window != 0) {
      open_foreign(options.foreign_window);
    } else if (root) {
      open_foreign(DefaultRootWindow(display));
    } else {
      open_own(options);
    }
  } catch (const WindowError&) {
    XCloseDisplay(display);
    throw;
  }
}

X11Window::~X11Window() {
  // Closing the connection destroys the program's own window and everything made on it.
  XCloseDisplay(dpy(x_));
}

void X11Window::open_foreign(unsigned long window) {
  ::Display* display = dpy(x_);
  foreign_ = true;
  x_.window = window;
  XWindowAttributes attributes{};
  error_seen = false;
  const Status found = XGetWindowAttributes(display, window, &attributes);
  // TRANSLATORS: On the terminal, why no window opens: {1} is an X window id, as 0x400007.
  if (found == 0 || error_seen) throw WindowError(N_("geen X-venster {1}"), {window_id(window)});
  // It exists, but drawing into it would fail: refused here instead, in one line.
  if (attributes.c_class == InputOnly)
    // TRANSLATORS: On the terminal, why no window opens: {1} is an X window id, as 0x400007.
    throw WindowError(N_("X-venster {1} neemt alleen invoer: er kan niet in getekend worden"), {window_id(window)});
  width_ = attributes.width;
  height_ = attributes.height;
  // The mask is this connection's own; the daemon's stays as it is.
  XSelectInput(display, window, foreign_events);
  XSync(display, False);
  // Gone between the look and the watch: the end of the run, not a failure to open.
  if (error_seen) gone_ = true;
  error_seen = false;
}

void X11Window::open_own(const WindowOptions& options) {
  ::Display* display = dpy(x_);
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  const XRectangle area = work_area(display);
  const int fits = fitting_scale(area.width, area.height);
  scale_ = options.scale <= 0 ? fits : options.scale;
  if (options.scale > fits) {
    // A window larger than the desktop shows part of the picture and costs its memory for nothing.
    say_scale_cut(options.says, options.scale, area.width, area.height, fits);
    scale_ = fits;
  }
  width_ = screen_width * scale_;
  height_ = screen_height * scale_;
  const int x = area.x + (area.width - width_) / 2;
  const int y = area.y + (area.height - height_) / 2;

  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display, screen);
  attributes.border_pixel = 0;
  attributes.event_mask = own_events;
  x_.window = XCreateWindow(display, root, x, y, static_cast<unsigned>(width_), static_cast<unsigned>(height_), 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWBorderPixel | CWEventMask,
                            &attributes);
  const Window window = x_.window;

  XSizeHints* size = XAllocSizeHints();
  size->flags = PPosition | PSize | PMinSize;
  size->x = x;
  size->y = y;
  size->width = width_;
  size->height = height_;
  size->min_width = screen_width;
  size->min_height = screen_height;
  XClassHint* names = XAllocClassHint();
  names->res_name = const_cast<char*>("novalik");
  names->res_class = const_cast<char*>("novalik");
  XWMHints* hints = XAllocWMHints();
  hints->flags = InputHint | StateHint;
  hints->input = True;
  hints->initial_state = NormalState;
  XSetWMProperties(display, window, nullptr, nullptr, nullptr, 0, size, hints, names);
  XFree(size);
  XFree(names);
  XFree(hints);
  Atom protocols[] = {XInternAtom(display, "WM_DELETE_WINDOW", False), XInternAtom(display, "_NET_WM_PING", False)};
  XSetWMProtocols(display, window, protocols, 2);
  set_cardinal(display, window, "_NET_WM_PID", getpid());
  set_icon(display, window);
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) {
    XTextProperty machine{reinterpret_cast<unsigned char*>(host), XA_STRING, 8, std::char_traits<char>::length(host)};
    XSetWMClientMachine(display, window, &machine);
  }
  set_title("NOVALIK");
  if (options.screensaver) hide_pointer(display, window);

  if (options.fullscreen) {
    if (window_manager_running()) {
      // Asked for before the window shows, so it opens fullscreen.
      Atom state = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
      XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&state), 1);
      full_ = true;
    } else {
      set_bare_fullscreen(true);
    }
  }
  XMapWindow(display, window);
  XFlush(display);
}

bool X11Window::pointer(int& x, int& y) const {
  ::Display* display = dpy(x_);
  Window root = 0;
  Window child = 0;
  int wx = 0;
  int wy = 0;
  unsigned mask = 0;
  return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &wx, &wy, &mask) != 0;
}

bool X11Window::gone() {
  if (gone_ || !error_seen) return gone_;
  error_seen = false;
  const XErrorEvent error = first_error;
  if (foreign_) {
    // An error on a resource made for the daemon's window (a GC, a picture's pixmap) comes
    // after the window has gone; whether it has is asked here, on the same connection.
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(dpy(x_), x_.window, &attributes) == 0 || error_seen) {
      error_seen = false;
      gone_ = true;
      return true;
    }
  }
  char text[128] = {};
  XGetErrorText(dpy(x_), error.error_code, text, sizeof text);
  // TRANSLATORS: On the terminal, as the program ends: {1} is the X server's own words for the
  // error, {2}.{3} the request's numbers.
  say(filled(tr(terminal_lang(), N_("X-fout: {1} in verzoek {2}.{3}")),
             {text, std::to_string(error.request_code), std::to_string(error.minor_code)}));
  std::_Exit(1);
}

}  // namespace novalik
