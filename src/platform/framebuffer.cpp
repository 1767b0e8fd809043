// placeholder raster operations
#include "platform/framebuffer.hpp"

namespace novalik {

// Fills the whole pixel store and marks everything changed with one flag, which clear_dirty drops
// together with the dirty_ marks and their count; set_pixel ignores points off the screen.
void Framebuffer::fill(std::uint8_t colour) {
  pixels_.fill(colour);
  all_dirty_ = true;
}
void Framebuffer::clear_dirty() {
  dirty_.fill(0);
  dirty_count_ = 0;
  all_dirty_ = false;
}
void set_pixel(Framebuffer& fb, int x, int y, int colour) {
  if (on_screen(x, y)) fb.put(x, y, draw_colour(colour));
}
void draw_line(Framebuffer&, int, int, int, int, int) {}
void draw_box(Framebuffer&, int, int, int, int, int) {}
void draw_circle(Framebuffer&, int, int, float, int) {}
void flood_fill(Framebuffer&, int, int, int, int) {}

}  // namespace novalik
