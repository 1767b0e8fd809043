// Writes the screen as a 640x480 PNG in the PC palette.
#pragma once

#include <string>

#include "core/framebuffer.hpp"

namespace novalik {

// Writes `path` whole or leaves it as it was, as write_whole_file says ("-" is standard
// output). Returns false with the reason in `problem`.
bool write_png(const Framebuffer& screen, const std::string& path, std::string* problem = nullptr);

}  // namespace novalik
