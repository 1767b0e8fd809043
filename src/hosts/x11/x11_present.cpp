// Presenting changed pixels straight to an X window.
#include "hosts/x11/x11_present.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "core/framebuffer.hpp"
#include "core/palette.hpp"

// Last: Xlib's macros (None, Status, Bool, ...) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace novalik {

namespace {

static_assert(sizeof(WindowRect) == sizeof(XRectangle) && offsetof(WindowRect, x) == offsetof(XRectangle, x) &&
              offsetof(WindowRect, y) == offsetof(XRectangle, y) &&
              offsetof(WindowRect, w) == offsetof(XRectangle, width) &&
              offsetof(WindowRect, h) == offsetof(XRectangle, height));

}  // namespace

std::unique_ptr<X11Presenter> X11Presenter::open(const X11Connection& x) {
  auto* display = static_cast<::Display*>(x.display);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, x.window, &attributes) == 0 || attributes.visual == nullptr ||
      (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor)) {
    return nullptr;
  }
  std::unique_ptr<X11Presenter> presenter(new X11Presenter);
  presenter->x_ = x;
  // Pixels are composed from the visual's masks (a direct-colour window's colour map is taken
  // to be the identity, as the default one is).
  const Visual& visual = *attributes.visual;
  presenter->pixels_ =
      palette_pixels({static_cast<std::uint32_t>(visual.red_mask), static_cast<std::uint32_t>(visual.green_mask),
                      static_cast<std::uint32_t>(visual.blue_mask)});
  presenter->visual_ = attributes.visual;
  presenter->depth_ = attributes.depth;
  XGCValues values{};
  values.graphics_exposures = False;
  for (std::size_t c = 0; c < presenter->colour_gcs_.size(); ++c) {
    values.foreground = presenter->pixels_[c];
    presenter->colour_gcs_[c] = XCreateGC(display, x.window, GCGraphicsExposures | GCForeground, &values);
    if (presenter->colour_gcs_[c] == nullptr) return nullptr;
  }
  return presenter;
}

X11Presenter::~X11Presenter() {
  drop_image();
  auto* display = static_cast<::Display*>(x_.display);
  for (void* gc : colour_gcs_) {
    if (gc != nullptr) XFreeGC(display, static_cast<GC>(gc));
  }
}

void X11Presenter::drop_image() {
  if (image_ == nullptr) return;
  auto* image = static_cast<XImage*>(image_);
  image->data = nullptr;  // strip_ owns the pixels
  XDestroyImage(image);
  image_ = nullptr;
}

bool X11Presenter::make_image(int width) {
  if (image_ != nullptr && image_width_ == width) return true;
  drop_image();
  auto* display = static_cast<::Display*>(x_.display);
  // The height is set per strip; this one only fixes the layout of a row.
  XImage* image = XCreateImage(display, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0,
                               nullptr, static_cast<unsigned>(width), 1, 32, 0);
  if (image == nullptr || image->bits_per_pixel % 8 != 0 || image->bits_per_pixel > 32) {
    if (image != nullptr) XDestroyImage(image);
    return false;
  }
  // The rows are written in this machine's byte order; Xlib turns them round for a server of the other.
  image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image_ = image;
  image_width_ = width;
  expander_ = PixelExpander(pixels_, image->bits_per_pixel / 8);
  return true;
}

bool X11Presenter::redraw(const Framebuffer& screen, const VisibleArea& visible, Placement at, int window_w,
                          int window_h) {
  const int scale = at.scale;
  const int left = at.origin_x + visible.x0 * scale;
  const int top = at.origin_y + visible.y0 * scale;
  const int width = (visible.x1 - visible.x0) * scale;
  const int bottom = at.origin_y + visible.y1 * scale;
  if (width <= 0 || bottom <= top || !make_image(width)) return false;
  auto* display = static_cast<::Display*>(x_.display);
  // Black's GC serves the pictures too: a copy and an image take no foreground.
  auto* gc = static_cast<GC>(colour_gcs_[0]);
  auto* image = static_cast<XImage*>(image_);
  // Round the picture, black.
  const auto rect = [](int x, int y, int w, int h) {
    return XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(std::max(w, 0)),
                      static_cast<unsigned short>(std::max(h, 0))};
  };
  XRectangle borders[] = {rect(0, 0, window_w, top), rect(0, bottom, window_w, window_h - bottom),
                          rect(0, top, left, bottom - top),
                          rect(left + width, top, window_w - left - width, bottom - top)};
  XFillRectangles(display, x_.window, gc, borders, 4);
  // The picture in strips of whole screen rows, each grown to the scale: the memory stays
  // that of one strip at any window size. The strips go to a pixmap of the server's first,
  // copied to the window in one request, so no one sees half a picture.
  const Pixmap picture = XCreatePixmap(display, x_.window, static_cast<unsigned>(width),
                                       static_cast<unsigned>(bottom - top), static_cast<unsigned>(depth_));
  const int row_bytes = image->bytes_per_line * scale;
  const int rows = std::clamp(strip_bytes / row_bytes, 1, visible.y1 - visible.y0);
  strip_.resize(static_cast<std::size_t>(row_bytes) * static_cast<std::size_t>(rows));
  image->data = reinterpret_cast<char*>(strip_.data());
  for (int y0 = visible.y0; y0 < visible.y1; y0 += rows) {
    const int n = std::min(rows, visible.y1 - y0);
    for (int y = y0; y < y0 + n; ++y) {
      expander_.expand(screen.row(y) + visible.x0, visible.x1 - visible.x0,
                       strip_.data() + static_cast<std::ptrdiff_t>(y - y0) * row_bytes, image->bytes_per_line, scale);
    }
    image->height = n * scale;
    XPutImage(display, picture, gc, image, 0, 0, 0, (y0 - visible.y0) * scale, static_cast<unsigned>(width),
              static_cast<unsigned>(n * scale));
  }
  XCopyArea(display, picture, x_.window, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(bottom - top),
            left, top);
  XFreePixmap(display, picture);
  return true;
}

void X11Presenter::fill(const RectsByColour& by_colour) {
  auto* display = static_cast<::Display*>(x_.display);
  for (std::size_t c = 0; c < by_colour.size(); ++c) {
    const std::span<const WindowRect> rects = by_colour[c];
    if (rects.empty()) continue;
    // Xlib splits a list longer than one request allows.
    XFillRectangles(display, x_.window, static_cast<GC>(colour_gcs_[c]),
                    const_cast<XRectangle*>(reinterpret_cast<const XRectangle*>(rects.data())),
                    static_cast<int>(rects.size()));
  }
}

}  // namespace novalik
