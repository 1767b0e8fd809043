// What the window host takes from its environment before SDL starts: which video driver to
// try, and no session bus launched on the program's behalf.
#pragma once

#include <string>

namespace novalik {

// Only desktop drivers are tried, unless SDL_VIDEODRIVER names one; throws WindowError when
// no display is reachable. A foreign window means X.
void choose_video_driver(bool foreign_window);
// Keeps the D-Bus library from autolaunching a bus for this process when none is reachable.
void no_bus_autolaunch();
// " (DISPLAY=…)" for an error line, when the driver was chosen here.
std::string display_context();

}  // namespace novalik
