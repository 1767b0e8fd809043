// What the window host takes from its environment before SDL starts: which video driver to
// try, no session bus launched on the program's behalf, and no compose table read.
#pragma once

#include <string>

namespace novalik {

// Only desktop drivers are tried, unless SDL_VIDEODRIVER names one; throws WindowError when
// no display is reachable.
void choose_video_driver();
// Keeps the D-Bus library from autolaunching a bus for this process when none is reachable.
void no_bus_autolaunch();
// Keeps libX11 from reading a compose table for the input method SDL opens.
void no_compose_table();
// " (DISPLAY=…)" for an error line, when the driver was chosen here.
std::string display_context();

}  // namespace novalik
