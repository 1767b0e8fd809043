// The X connection and the window drawn in: one of the program's own, or a daemon's (the
// screensaver's --root, --window-id, XSCREENSAVER_WINDOW).
#pragma once

#include <stdexcept>
#include <string>

#include "hosts/common/terminal_lines.hpp"
#include "options/desktop_options.hpp"

namespace novalik {

// The connection and window as the presenter and the event wait take them. Xlib's types stay
// opaque here, so its macros stay in the few files that need them.
struct X11Connection {
  void* display = nullptr;  // Display*
  unsigned long window = 0;
  int fd = -1;  // the connection's socket
};

class X11Window {
 public:
  // Opens the display DISPLAY names and the window; WindowError when either cannot be had.
  // With `root`, the root window (or the daemon's window in `options.foreign_window`).
  X11Window(const WindowOptions& options, bool root);
  ~X11Window();
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  X11Connection connection() const { return x_; }
  bool foreign() const { return foreign_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The first window's scale: the largest whole one that fits the desktop's work area, or --scale.
  int scale() const { return scale_; }

  // The title, UTF-8 (a window of the program's own only).
  void set_title(const std::string& utf8);
  // Fullscreen on or off: through the window manager's _NET_WM_STATE, or without one by
  // covering the screen itself and going back where it was after.
  void toggle_fullscreen();
  // The pointer's place on the screen, for a screensaver that ends when it travels.
  bool pointer(int& x, int& y) const;
  // Notes a new size (a ConfigureNotify's).
  void resized(int width, int height) {
    width_ = width;
    height_ = height;
  }

  // True once X has reported an error that the daemon's window going explains: it was
  // destroyed, and drawing on it (or on what was made for it) failed. Looks at the window's
  // existence only when an error came. Any other error ends the program with one line.
  bool gone();
  // The daemon's window was destroyed (its DestroyNotify came).
  void destroyed() { gone_ = true; }

 private:
  void open_own(const WindowOptions& options);
  void open_foreign(unsigned long window);
  bool window_manager_running() const;
  void set_bare_fullscreen(bool on);

  X11Connection x_;
  bool foreign_ = false;
  int width_ = 0;
  int height_ = 0;
  int scale_ = 1;
  bool full_ = false;
  bool bare_full_ = false;  // covering the screen by its own size, with no window manager
  int windowed_[4] = {};    // where the window was before that: x, y, width, height
  bool gone_ = false;
};

}  // namespace novalik
