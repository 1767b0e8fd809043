// Writes the screen as a 640x480 PNG in the PC palette.
#pragma once

#include <string>

#include "platform/framebuffer.hpp"

namespace novalik {

// Returns false (and writes nothing lasting) when the file cannot be written.
bool write_png(const Framebuffer& screen, const std::string& path);

}  // namespace novalik
