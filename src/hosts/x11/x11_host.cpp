// The real window, keyboard, speaker and clock on X: the pieces wired together.
#include "hosts/x11/x11_host.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "core/fitting_scale.hpp"
#include "core/keys.hpp"
#include "core/screen_title.hpp"
#include "core/text.hpp"
#include "core/wall_clock.hpp"
#include "hosts/common/quit_signals.hpp"
#include "hosts/x11/alsa_device.hpp"
#include "hosts/x11/x11_keys.hpp"

// Last: Xlib's macros (None, Status, Bool, ...) would clash with the names above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace novalik {

namespace {

// More rectangles of changed pixels than this and one whole redraw is cheaper.
constexpr int whole_update_rects = 12000;
// The desktop's own screensaver is held off this often while the program runs in its window.
constexpr double hold_off_s = 30;
// A screensaver ends when the pointer has moved farther than this, in screen pixels, from
// where it was at the start; a nudged desk does not end it.
constexpr int pointer_travel_px = 8;

::Display* dpy(const X11Window& window) { return static_cast<::Display*>(window.connection().display); }

constexpr double never_s = std::numeric_limits<double>::infinity();

double steady_s() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

X11Host::X11Host(const WindowOptions& options, bool root)
    : PacedHost(options.speed, options.stats),
      options_(options),
      window_(options, root),
      presenter_(X11Presenter::open(window_.connection())),
      audio_(options.mute, make_alsa_device),
      events_(window_.connection(), quit_signal_fd()) {
  if (presenter_ == nullptr) {
    // The daemon's window went after it was looked at: the end of the run, not a failure.
    if (window_.gone()) throw Terminated{};
    // TRANSLATORS: On the terminal, why no window opens.
    throw WindowError(N_("de visual van het X-beeldscherm is geen true colour of direct colour"), {});
  }
  // Gone between the look and the watch.
  if (window_.gone()) throw Terminated{};
  ::Display* display = dpy(window_);
  // A held key repeats as presses alone, without the releases X would make up between them,
  // so a held Shift stays one press.
  Bool supported = False;
  XkbSetDetectableAutoRepeat(display, True, &supported);
  if (options.screensaver && !window_.foreign()) {
    pointer_start_known_ = window_.pointer(pointer_start_x_, pointer_start_y_);
  }
  loop().pacer() = TimerPacer(1.0 / 60);
  // Someone watches the program's own window, as a film is watched; a screensaver is the
  // desktop's own while it runs.
  holds_off_ = !options.screensaver && !window_.foreign();
  place();
}

void X11Host::show_screen(const ScreenShown& screen) { window_.set_title(screen_title(screen)); }

double X11Host::now_s() { return steady_s(); }

float X11Host::clock_seconds() { return seconds_since_midnight(std::chrono::system_clock::now()); }

void X11Host::place() {
  const int width = window_.width();
  const int height = window_.height();
  at_.scale = fitting_scale(width, height);
  at_.origin_x = (width - screen_width * at_.scale) / 2;
  at_.origin_y = (height - screen_height * at_.scale) / 2;
  full_redraw_ = true;
}

void X11Host::draw_fps() {
  fps_.presented(now_s());
  const std::string& text = fps_.text();
  // Glyphs as large as the picture's pixels, on a black box that covers what lies beneath.
  const int scale = at_.scale;
  const int pad = 2 * scale;
  const int box_w = static_cast<int>(text.size()) * cell_width * scale + 2 * pad;
  const int box_h = cell_height * scale + 2 * pad;
  const int top = window_.height() - box_h;
  for (auto& rects : fps_rects_) rects.clear();
  const auto rect = [](int x, int y, int w, int h) {
    return WindowRect{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::uint16_t>(w),
                      static_cast<std::uint16_t>(h)};
  };
  fps_rects_[0].push_back(rect(0, top, box_w, box_h));
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = font_glyphs[static_cast<unsigned char>(text[i])];
    for (int row = 0; row < cell_height; ++row) {
      for (int bit = 0; bit < cell_width; ++bit) {
        if ((glyph[row] & (0x80 >> bit)) == 0) continue;
        fps_rects_[15].push_back(
            rect(pad + (static_cast<int>(i) * cell_width + bit) * scale, top + pad + row * scale, scale, scale));
      }
    }
  }
  presenter_->fill(rects_by_colour(fps_rects_));
}

bool X11Host::present(Framebuffer& screen) {
  if (!show(screen)) return false;
  if (options_.fps) draw_fps();
  return true;
}

bool X11Host::show(Framebuffer& screen) {
  // A window smaller than the picture (a preview) shows the picture's centre, at scale 1.
  const VisibleArea visible{std::max(0, -at_.origin_x), std::max(0, -at_.origin_y),
                            std::min(screen_width, (window_.width() - at_.origin_x) / at_.scale),
                            std::min(screen_height, (window_.height() - at_.origin_y) / at_.scale)};
  if (!full_redraw_ && !screen.all_dirty()) {
    if (!screen.any_dirty()) return true;
    const int rects = changed_pixels_.collect(screen, visible, at_);
    if (rects >= 0 && rects <= whole_update_rects) {
      presenter_->fill(changed_pixels_.rects());
      screen.clear_dirty();
      return true;
    }
  }
  // A window too small for even part of the picture shows nothing until it grows.
  if (!presenter_->redraw(screen, visible, at_, window_.width(), window_.height())) return false;
  screen.clear_dirty();
  full_redraw_ = false;
  return true;
}

void X11Host::check_gone() {
  if (window_.gone()) throw Terminated{};
}

bool X11Host::key_pressed(const XEvent& event, KeyBuffer& keys) {
  XKeyEvent key = event.xkey;
  KeySym sym = NoSymbol;
  char text[16];
  // The layout's symbol with the modifiers held: Shift's and AltGr's levels, Num Lock's keypad.
  XLookupString(&key, text, sizeof text, &sym, nullptr);
  const bool repeat = keys_down_.test(key.keycode & 0xFF);
  keys_down_.set(key.keycode & 0xFF);
  const KeyRole role = x11_key_role(sym);
  // Alt+Enter, Shift+letter: the modifier held meanwhile is not pressed alone.
  modifiers_.key_down(role, repeat);
  if (role != KeyRole::other) return false;
  const KeyAction action = map_x11_key(sym, (key.state & ControlMask) != 0, (key.state & Mod1Mask) != 0);
  switch (action.kind) {
    case KeyAction::Kind::key:
      keys.push(action.text);  // dropped when the buffer is full, as on the PC
      return true;
    case KeyAction::Kind::toggle_fullscreen:
      window_.toggle_fullscreen();
      return false;
    case KeyAction::Kind::modifier_only:
    case KeyAction::Kind::ignore:
      return false;
  }
  return false;
}

bool X11Host::key_released(const XEvent& event) {
  XKeyEvent key = event.xkey;
  keys_down_.reset(key.keycode & 0xFF);
  KeySym sym = NoSymbol;
  char text[16];
  XLookupString(&key, text, sizeof text, &sym, nullptr);
  return modifiers_.key_up(x11_key_role(sym));
}

bool X11Host::handle(const XEvent& event, KeyBuffer& keys) {
  ::Display* display = dpy(window_);
  const bool own_saver = options_.screensaver && !window_.foreign();
  switch (event.type) {
    case KeyPress:
      if (own_saver) throw Terminated{};
      return key_pressed(event, keys);
    case KeyRelease:
      return !own_saver && key_released(event);
    case ButtonPress:
      if (own_saver) throw Terminated{};
      modifiers_.key_down(KeyRole::other);  // a click while a modifier is held makes it no lone press
      if (event.xbutton.button == Button1) {
        keys.push(key_enter);
      } else if (event.xbutton.button == Button4 || event.xbutton.button == Button5) {
        keys.push(event.xbutton.button == Button4 ? key_up : key_down);  // a wheel step
      } else {
        return false;
      }
      return true;
    case MotionNotify:
      if (own_saver) {
        if (!pointer_start_known_) {
          pointer_start_x_ = event.xmotion.x_root;
          pointer_start_y_ = event.xmotion.y_root;
          pointer_start_known_ = true;
        }
        const int dx = event.xmotion.x_root - pointer_start_x_;
        const int dy = event.xmotion.y_root - pointer_start_y_;
        if (dx * dx + dy * dy > pointer_travel_px * pointer_travel_px) throw Terminated{};
      }
      return false;
    case FocusIn:
    case FocusOut:
      // Keys still down when focus leaves send their releases elsewhere.
      modifiers_.reset();
      keys_down_.reset();
      return false;
    case ConfigureNotify:
      if (event.xconfigure.window == window_.connection().window &&
          (event.xconfigure.width != window_.width() || event.xconfigure.height != window_.height())) {
        window_.resized(event.xconfigure.width, event.xconfigure.height);
        place();
      }
      return false;
    case Expose:
      if (event.xexpose.count == 0) full_redraw_ = true;
      return false;
    case DestroyNotify:
      if (event.xdestroywindow.window == window_.connection().window) {
        window_.destroyed();
        throw Terminated{};
      }
      return false;
    case MappingNotify:
      XRefreshKeyboardMapping(const_cast<XMappingEvent*>(&event.xmapping));
      return false;
    case ClientMessage: {
      const XClientMessageEvent& message = event.xclient;
      if (message.message_type != XInternAtom(display, "WM_PROTOCOLS", True) || message.format != 32) return false;
      const auto protocol = static_cast<Atom>(message.data.l[0]);
      if (protocol == XInternAtom(display, "WM_DELETE_WINDOW", True)) throw Terminated{};
      if (protocol == XInternAtom(display, "_NET_WM_PING", True)) {
        // The window manager asks whether the program still answers.
        XEvent reply = event;
        reply.xclient.window = DefaultRootWindow(display);
        XSendEvent(display, reply.xclient.window, False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
      }
      return false;
    }
    default:
      return false;
  }
}

bool X11Host::pump(KeyBuffer& keys) {
  ::Display* display = dpy(window_);
  bool woke = false;
  // One read of the connection, then every event it holds.
  for (int n = XEventsQueued(display, QueuedAfterReading); n > 0; n = XEventsQueued(display, QueuedAlready)) {
    XEvent event;
    XNextEvent(display, &event);
    woke |= handle(event, keys);
  }
  // Drawing into a daemon's window that has gone fails with an X error, noted on the way.
  check_gone();
  return woke;
}

void X11Host::hold_off_screensaver() {
  if (!holds_off_) return;
  const double now = now_s();
  if (now < hold_off_at_s_) return;
  XResetScreenSaver(dpy(window_));
  hold_off_at_s_ = now + hold_off_s;
}

bool X11Host::arrived(Arrived what, KeyBuffer& keys, Framebuffer& screen) {
  if (what == Arrived::quit) throw Terminated{};
  hold_off_screensaver();
  if (what == Arrived::nothing) {
    check_gone();
    return false;
  }
  const bool woke = pump(keys);
  if (full_redraw_) loop().show(screen);
  return woke;
}

bool X11Host::sleep_until(double deadline_s, KeyBuffer& keys, Framebuffer& screen, bool key_ends) {
  for (;;) {
    // One wait until the deadline, on the input and the quit signals at once.
    const double left_s = deadline_s - now_s();
    const Arrived what = events_.wait(std::max(0.0, left_s));
    // A key answers at once, however far the next step is (a tiny --speed).
    if (arrived(what, keys, screen) && key_ends) return true;
    audio_.settle(now_s());
    // A wait cut to its longest part goes on until the deadline.
    if ((what == Arrived::nothing && left_s <= longest_wait_s) || now_s() >= deadline_s) return false;
  }
}

bool X11Host::wait_input(KeyBuffer& keys, Framebuffer& screen) {
  // No timeout: a program waiting for a key wakes only for input, so it costs no CPU. The
  // speaker closes once the last tune has sounded out; only until then is there a timeout.
  // The desktop's screensaver, held off, wakes it twice a minute.
  const double wake_s = std::min(audio_.close_due_s(), holds_off_ ? hold_off_at_s_ : never_s);
  const Arrived what = events_.wait(std::isfinite(wake_s) ? std::max(0.0, wake_s - now_s()) : wake_s);
  audio_.settle(now_s());
  return arrived(what, keys, screen);
}

}  // namespace novalik
