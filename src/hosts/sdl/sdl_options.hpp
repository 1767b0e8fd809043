// What the window host is asked for on the command line, and how opening a window fails.
#pragma once

#include <stdexcept>

#include "options/desktop_options.hpp"

namespace novalik {

// The window host takes the desktop options' window part as it was read.
using SdlOptions = WindowOptions;

// Thrown when no window can be opened; what() is SDL's reason.
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace novalik
