// PNG output of the screen: 4-bit indexed, in the PC palette, written whole or not at all.
#include "pictures/png_writer.hpp"

#include <png.h>

#include <array>
#include <cstdio>
#include <vector>

#include "pictures/whole_file.hpp"

namespace novalik {

namespace {

// libpng reports errors by longjmp; a silent handler keeps failures to our one result.
void png_fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_ignore(png_structp, png_const_charp) {}

// What one picture needs besides its rows: its size, its kind and, when indexed, its colours.
struct Layout {
  png_uint_32 width;
  png_uint_32 height;
  int bit_depth;
  int colour_type;
  const std::array<png_color, 16>* palette;  // nullptr for true colour
};

// Fills `row` with picture row y, packed as the layout says.
using RowMaker = void (*)(const void* source, int y, png_byte* row);

// Holds only trivially destructible locals, since libpng's errors longjmp out of it; the row
// buffer is the caller's for that reason.
bool write_image(std::FILE* file, const Layout& layout, const void* source, RowMaker make_row, png_byte* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_ignore);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, layout.width, layout.height, layout.bit_depth, layout.colour_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (layout.palette != nullptr) {
    png_set_PLTE(png, info, layout.palette->data(), static_cast<int>(layout.palette->size()));
  }
  png_write_info(png, info);
  for (int y = 0; y < static_cast<int>(layout.height); ++y) {
    make_row(source, y, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Two pixels a byte, in the palette's order.
void screen_row(const void* source, int y, png_byte* packed) {
  const std::uint8_t* row = static_cast<const Framebuffer*>(source)->row(y);
  for (int x = 0; x < screen_width; x += 2) {
    packed[x / 2] = static_cast<png_byte>(((row[x] & 15) << 4) | (row[x + 1] & 15));
  }
}

struct RgbPicture {
  const std::vector<std::uint32_t>& pixels;
  int width;
};

void rgb_row(const void* source, int y, png_byte* row) {
  const auto& picture = *static_cast<const RgbPicture*>(source);
  const std::uint32_t* from = picture.pixels.data() + std::ptrdiff_t{y} * picture.width;
  for (int x = 0; x < picture.width; ++x) {
    *row++ = static_cast<png_byte>(from[x] >> 16);
    *row++ = static_cast<png_byte>(from[x] >> 8);
    *row++ = static_cast<png_byte>(from[x]);
  }
}

}  // namespace

bool write_png_rgb(const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& path,
                   std::string* problem) {
  if (width < 1 || height < 1 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    if (problem) *problem = "the picture's size does not match its pixels";
    return false;
  }
  std::vector<png_byte> row(3 * static_cast<std::size_t>(width));
  const RgbPicture picture{pixels, width};
  const Layout layout{static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                      nullptr};
  return write_whole_file(
      path, [&](std::FILE* file) { return write_image(file, layout, &picture, rgb_row, row.data()); }, problem);
}

bool write_png(const Framebuffer& screen, const std::string& path, std::string* problem) {
  std::array<png_color, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i].red = static_cast<png_byte>(palette_rgb[i] >> 16);
    colours[i].green = static_cast<png_byte>(palette_rgb[i] >> 8);
    colours[i].blue = static_cast<png_byte>(palette_rgb[i]);
  }
  std::array<png_byte, screen_width / 2> packed{};
  const Layout layout{screen_width, screen_height, 4, PNG_COLOR_TYPE_PALETTE, &colours};
  return write_whole_file(
      path, [&](std::FILE* file) { return write_image(file, layout, &screen, screen_row, packed.data()); }, problem);
}

}  // namespace novalik
