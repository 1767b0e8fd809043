// novalik-replay's --icon: the final screen's middle as a square icon picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/framebuffer.hpp"

namespace novalik {

struct IconShape {
  int size = 0;       // the icon's width and height in pixels
  int side = 0;       // the square taken from the middle of the screen
  int brightest = 0;  // this per cent of full brightness, and above, becomes full
};

// Reads "SIZE,SIDE,BRIGHTEST" (such as "48,200,60"): SIZE 1..1024, SIDE 1..480, BRIGHTEST 1..100.
std::optional<IconShape> parse_icon_shape(std::string_view text);

// The screen's middle SIDE x SIDE pixels averaged over each icon pixel's share of them (so it
// shrinks and grows alike), each channel then stretched; 0xRRGGBB row after row.
std::vector<std::uint32_t> icon_pixels(const Framebuffer& screen, const IconShape& shape);

// Writes the icon as a PNG the way --png writes the screen; false with the reason in `problem`.
bool write_icon(const Framebuffer& screen, const IconShape& shape, const std::string& path, std::string* problem);

}  // namespace novalik
