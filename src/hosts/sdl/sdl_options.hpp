// What the window host is asked for on the command line, and how opening a window fails.
#pragma once

#include <stdexcept>

#include "hosts/common/terminal_lines.hpp"
#include "options/desktop_options.hpp"

namespace novalik {

// The window host takes the desktop options' window part as it was read.
using SdlOptions = WindowOptions;

}  // namespace novalik
