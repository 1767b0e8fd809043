// PNG output of the screen: 4-bit indexed, in the PC palette, written whole or not at all.
#include "output/png_writer.hpp"

#include <png.h>

#include <array>
#include <cstdio>
#include <vector>

#include "output/whole_file.hpp"

namespace novalik {

namespace {

// libpng reports errors by longjmp; a silent handler keeps failures to our one result.
void png_fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Passed instead of null, which would leave libpng's own handler printing warnings on standard
// error.
void png_ignore(png_structp, png_const_charp) {}

// Holds only trivially destructible locals, since libpng's errors longjmp out of it.
bool write_image(std::FILE* file, const Framebuffer& screen) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_ignore);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    // No info struct exists yet, so only the write struct is freed.
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Returns 0 on the first pass; when a libpng call below fails, png_fail jumps back here with 1
  // and both structs are freed. `png` and `info` must not be assigned after this point, or their
  // values would be indeterminate after the jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  // Palette type at 4 bits allows 16 colours, so the palette has to be set before png_write_info
  // writes the header chunks.
  png_set_IHDR(png, info, screen_width, screen_height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // palette_rgb holds 0xRRGGBB and the cast keeps the low byte: 0xAA5500 gives red 0xAA, green
    // 0x55, blue 0x00.
    colours[i].red = static_cast<png_byte>(palette_rgb[i] >> 16);
    colours[i].green = static_cast<png_byte>(palette_rgb[i] >> 8);
    colours[i].blue = static_cast<png_byte>(palette_rgb[i]);
  }
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  std::array<png_byte, screen_width / 2> packed{};
  for (int y = 0; y < screen_height; ++y) {
    const std::uint8_t* row = screen.row(y);
    // PNG puts the left pixel of a pair in the high four bits: colours 3 and 12 pack to 0x3C. The
    // masks keep a value above 15 from spilling into its neighbour.
    for (int x = 0; x < screen_width; x += 2)
      packed[static_cast<std::size_t>(x / 2)] = static_cast<png_byte>(((row[x] & 15) << 4) | (row[x + 1] & 15));
    png_write_row(png, packed.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// As write_image, for 8-bit RGB rows made from `pixels`; the row buffer is the caller's, as
// nothing with a destructor may live here.
bool write_rgb_image(std::FILE* file, const std::vector<std::uint32_t>& pixels, int width, int height,
                     std::vector<png_byte>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_ignore);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A second setjmp is needed here, as each write struct carries its own jump buffer.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Widened before multiplying, so a large picture's index does not overflow int.
      const std::uint32_t rgb = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
      // Pixel x takes bytes 3x to 3x + 2, so `row` must hold three times the width. The top byte
      // of the pixel is dropped: 0xFF102030 writes 10 20 30.
      row[3 * static_cast<std::size_t>(x)] = static_cast<png_byte>(rgb >> 16);
      row[3 * static_cast<std::size_t>(x) + 1] = static_cast<png_byte>(rgb >> 8);
      row[3 * static_cast<std::size_t>(x) + 2] = static_cast<png_byte>(rgb);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png_rgb(const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& path,
                   std::string* problem) {
  // The signs are checked first, because a negative size cast to size_t would become huge. A 3 by
  // 2 picture must come with exactly 6 pixels.
  if (width < 1 || height < 1 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    if (problem) *problem = "the picture's size does not match its pixels";
    return false;
  }
  // Made out here so that its destructor still runs when libpng jumps out of a write.
  std::vector<png_byte> row(3 * static_cast<std::size_t>(width));
  return write_whole_file(
      path, [&](std::FILE* file) { return write_rgb_image(file, pixels, width, height, row); }, problem);
}

bool write_png(const Framebuffer& screen, const std::string& path, std::string* problem) {
  return write_whole_file(
      path, [&](std::FILE* file) { return write_image(file, screen); }, problem);
}

}  // namespace novalik
