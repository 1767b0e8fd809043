// Writes the screen as a 640x480 PNG in the PC palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/framebuffer.hpp"

namespace novalik {

// Writes `path` whole or leaves it as it was, as write_whole_file says ("-" is standard
// output). Returns false with the reason in `problem`.
bool write_png(const Framebuffer& screen, const std::string& path, std::string* problem = nullptr);

// Writes a `width` x `height` true-colour picture (0xRRGGBB a pixel, row after row) the same way.
bool write_png_rgb(const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& path,
                   std::string* problem = nullptr);

}  // namespace novalik
