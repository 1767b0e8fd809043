// The floor a display's frames can cost on X: a bare Xlib program that sends the same changed
// pixels a 60 Hz frame as filled rectangles grouped by colour, with one flush and one poll a
// frame. usage: novalik-floor DISPLAY-NAME [SCALE]   (runs until killed)
#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/palette.hpp"
#include "floor_frames.hpp"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace {

using novalik::bench::FrameRects;

void send(Display* display, Window window, GC gc, const std::array<std::uint32_t, 16>& pixels,
          const FrameRects& rects) {
  for (std::size_t c = 0; c < rects.size(); ++c) {
    if (rects[c].empty()) continue;
    XSetForeground(display, gc, pixels[c]);
    XFillRectangles(display, window, gc,
                    reinterpret_cast<XRectangle*>(const_cast<novalik::WindowRect*>(rects[c].data())),
                    static_cast<int>(rects[c].size()));
  }
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: novalik-floor DISPLAY-NAME [SCALE]\n");
    return 2;
  }
  const int scale = argc > 2 ? std::atoi(argv[2]) : 2;
  if (scale < 1 || scale > 16) return 2;
  // Twenty seconds of frames, recorded before the window opens: the run costs only the sending.
  const novalik::bench::RecordedFrames recorded = novalik::bench::record_frames(argv[1], 60, 1200, {0, 0, scale});
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "novalik-floor: no X display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(640 * scale),
                          static_cast<unsigned>(480 * scale), 0, 0, BlackPixel(display, screen));
  XStoreName(display, window, "novalik-floor");
  XSelectInput(display, window, ExposureMask | KeyPressMask | StructureNotifyMask);
  XMapWindow(display, window);
  const Visual* visual = DefaultVisual(display, screen);
  const std::array<std::uint32_t, 16> pixels = novalik::palette_pixels({static_cast<std::uint32_t>(visual->red_mask),
                                                                        static_cast<std::uint32_t>(visual->green_mask),
                                                                        static_cast<std::uint32_t>(visual->blue_mask)});
  XGCValues values{};
  values.graphics_exposures = False;
  GC gc = XCreateGC(display, window, GCGraphicsExposures, &values);
  send(display, window, gc, pixels, recorded.first);

  using clock = std::chrono::steady_clock;
  const auto period = std::chrono::nanoseconds(1'000'000'000 / 60);
  auto next = clock::now() + period;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  for (std::size_t frame = 0;; frame = (frame + 1) % recorded.frames.size()) {
    send(display, window, gc, pixels, recorded.frames[frame]);
    const timespec timeout{0,
                           static_cast<long>(std::max<long long>(
                               0, std::chrono::duration_cast<std::chrono::nanoseconds>(next - clock::now()).count()))};
    if (ppoll(&connection, 1, &timeout, nullptr) > 0) {
      while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
      }
    }
    next += period;
    if (next < clock::now()) next = clock::now() + period;
  }
}
