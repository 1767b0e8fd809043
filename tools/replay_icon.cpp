// The icon picture: a square from the middle of the screen, resampled by area, brightened.
#include "tools/replay_icon.hpp"

#include <algorithm>
#include <cmath>

#include "options/option_values.hpp"
#include "pictures/png_writer.hpp"

namespace novalik {

namespace {

// The range is checked on the parsed value before the cast, so a long number is refused instead of
// being cut down to an int that happens to fit.
std::optional<int> number_in(std::string_view text, int low, int high) {
  const auto value = parse_digits(text);
  if (!value || *value < low || *value > high) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace

std::optional<IconShape> parse_icon_shape(std::string_view text) {
  const auto first = text.find(',');
  // Without a first comma, `second` becomes npos as well, so the one test below refuses text with
  // no comma and text with just one.
  const auto second = first == std::string_view::npos ? first : text.find(',', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto size = number_in(text.substr(0, first), 1, 1024);
  const auto side = number_in(text.substr(first + 1, second - first - 1), 1, screen_height);
  const auto brightest = number_in(text.substr(second + 1), 1, 100);
  if (!size || !side || !brightest) return std::nullopt;
  return IconShape{*size, *side, *brightest};
}

std::vector<std::uint32_t> icon_pixels(const Framebuffer& screen, const IconShape& shape) {
  // Integer division: a side of 200 starts at column 220 and row 140, and an odd side has its
  // spare pixel to the right and below.
  const int x0 = (screen_width - shape.side) / 2;
  const int y0 = (screen_height - shape.side) / 2;
  const double step = static_cast<double>(shape.side) / shape.size;  // screen pixels an icon pixel spans
  // With BRIGHTEST 60 the gain is 1.667, so a channel of 153 reaches 255.
  const double gain = 100.0 / shape.brightest;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(shape.size) * static_cast<std::size_t>(shape.size));
  for (int iy = 0; iy < shape.size; ++iy) {
    for (int ix = 0; ix < shape.size; ++ix) {
      // Each screen pixel counts by how much of it lies under the icon pixel.
      double sum[3] = {0, 0, 0};
      const double left = ix * step, right = left + step, top = iy * step, bottom = top + step;
      // The `shape.side` bound matters when rounding puts `bottom` a hair past the square; without
      // it a side of 480 could read a row below the screen.
      for (int y = static_cast<int>(top); y < bottom && y < shape.side; ++y) {
        // The overlap in rows: with a step of 1.5, the icon pixel from 1.5 to 3.0 takes half of
        // row 1 and the whole of row 2.
        const double wy = std::min<double>(y + 1, bottom) - std::max<double>(y, top);
        const std::uint8_t* row = screen.row(y0 + y);
        for (int x = static_cast<int>(left); x < right && x < shape.side; ++x) {
          const double w = wy * (std::min<double>(x + 1, right) - std::max<double>(x, left));
          const std::uint32_t rgb = palette_rgb[row[x0 + x] & 15];
          sum[0] += w * static_cast<double>((rgb >> 16) & 0xFF);
          sum[1] += w * static_cast<double>((rgb >> 8) & 0xFF);
          sum[2] += w * static_cast<double>(rgb & 0xFF);
        }
      }
      std::uint32_t pixel = 0;
      for (const double channel : sum) {
        // The weights add up to step * step, so the division gives the mean. The cap must come
        // before the packing, or a stretched channel would spill into its neighbour's bits.
        const double level = std::min(255.0, std::round(channel / (step * step) * gain));
        pixel = (pixel << 8) | static_cast<std::uint32_t>(level);
      }
      out[static_cast<std::size_t>(iy) * static_cast<std::size_t>(shape.size) + static_cast<std::size_t>(ix)] = pixel;
    }
  }
  return out;
}

bool write_icon(const Framebuffer& screen, const IconShape& shape, const std::string& path, std::string* problem) {
  return write_png_rgb(icon_pixels(screen, shape), shape.size, shape.size, path, problem);
}

}  // namespace novalik
