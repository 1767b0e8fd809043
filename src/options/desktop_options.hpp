// The desktop program's command line: what it asks for, read without touching the machine.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/lang.hpp"

namespace novalik {

struct DesktopOptions {
  bool help = false;     // print the usage and exit
  bool version = false;  // print the version and exit
  bool fullscreen = false;
  int scale = 0;       // 0: the largest that fits the desktop
  double speed = 1.0;  // multiplies every display's step rate
  bool mute = false;
  bool stats = false;
  bool fps = false;  // the frame rate shown in a corner of the window
  bool screensaver = false;
  double cycle_s = 60;                // with `screensaver`: how long each display runs
  std::vector<std::string> displays;  // with `screensaver`: those that take part, in menu order
  bool shuffle = false;               // with `screensaver`: a new random order each round
  unsigned long window_id = 0;        // an X window to draw into; 0: a window of our own
  // With `screensaver` and no `window_id`: draw into the root window of the display.
  bool root_window = false;
  std::optional<double> seed;  // a fixed random seed instead of the clock
  std::optional<Lang> lang;    // the texts' language; else the user's, from the environment
};

// A command line the program refuses; `message` names the option and the value.
struct UsageError {
  std::string message;
};

// The usage text that --help prints, made from the table of options.
std::string desktop_usage();

// Reads the arguments after the program name. `daemon_window` is the XSCREENSAVER_WINDOW
// variable's value, or nullptr when it is not set: a screensaver daemon names its window there.
// Throws UsageError.
DesktopOptions parse_desktop_options(const std::vector<std::string>& args, const char* daemon_window);

// An X window id: decimal, or hexadecimal after "0x"; never 0, which names no window.
std::optional<unsigned long> parse_window_id(const std::string& text);

}  // namespace novalik
