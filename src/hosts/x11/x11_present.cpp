// Presenting changed pixels straight to an X window, over SDL's own connection.
#include "hosts/x11/x11_present.hpp"

#include <cstddef>

#include "core/framebuffer.hpp"
#include "core/palette.hpp"

// Last: Xlib's macros (None, Status, Bool, ...) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace novalik {

namespace {

static_assert(sizeof(WindowRect) == sizeof(XRectangle) && offsetof(WindowRect, x) == offsetof(XRectangle, x) &&
              offsetof(WindowRect, y) == offsetof(XRectangle, y) &&
              offsetof(WindowRect, w) == offsetof(XRectangle, width) &&
              offsetof(WindowRect, h) == offsetof(XRectangle, height));

}  // namespace

X11Connection x11_connection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  Display* display = info.info.x11.display;
  return {display, info.info.x11.window, ConnectionNumber(display)};
}

std::unique_ptr<X11Presenter> X11Presenter::open(SDL_Window* window) {
  const X11Connection x = x11_connection(window);
  if (x.display == nullptr) return nullptr;
  auto* display = static_cast<Display*>(x.display);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, x.window, &attributes) == 0 || attributes.visual == nullptr ||
      (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor)) {
    return nullptr;
  }
  std::unique_ptr<X11Presenter> presenter(new X11Presenter);
  presenter->x_ = x;
  // Pixels are composed from the visual's masks, as in SDL's own surface for this window (a
  // direct-colour window gets an identity colour map from SDL).
  const Visual& visual = *attributes.visual;
  presenter->pixels_ =
      palette_pixels({static_cast<std::uint32_t>(visual.red_mask), static_cast<std::uint32_t>(visual.green_mask),
                      static_cast<std::uint32_t>(visual.blue_mask)});
  XGCValues values{};
  values.graphics_exposures = False;
  presenter->gc_ = XCreateGC(display, x.window, GCGraphicsExposures, &values);
  if (presenter->gc_ == nullptr) return nullptr;
  return presenter;
}

X11Presenter::~X11Presenter() {
  if (gc_ != nullptr) XFreeGC(static_cast<Display*>(x_.display), static_cast<GC>(gc_));
}

void X11Presenter::fill(const std::array<std::vector<WindowRect>, 16>& by_colour) {
  auto* display = static_cast<Display*>(x_.display);
  auto* gc = static_cast<GC>(gc_);
  bool any = false;
  for (std::size_t c = 0; c < by_colour.size(); ++c) {
    const std::vector<WindowRect>& rects = by_colour[c];
    if (rects.empty()) continue;
    XSetForeground(display, gc, pixels_[c]);
    // Xlib splits a list longer than one request allows.
    XFillRectangles(display, x_.window, gc, const_cast<XRectangle*>(reinterpret_cast<const XRectangle*>(rects.data())),
                    static_cast<int>(rects.size()));
    any = true;
  }
  if (any) XFlush(display);
}

}  // namespace novalik
