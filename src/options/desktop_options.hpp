// The desktop program's command line: what it asks for, read without touching the machine.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/lang.hpp"
#include "displays/display_starts.hpp"

namespace novalik {

// The part of the desktop options that the window host is handed: the window, its input,
// sound and pace.
struct WindowOptions {
  bool fullscreen = false;
  int scale = 0;       // 0: the largest whole scale that fits the usable display area
  double speed = 1.0;  // multiplies every step rate
  bool mute = false;
  bool stats = false;  // keep present timings for the report on exit
  bool fps = false;    // the frame rate shown in a corner of the window
  // Input ends the run with Terminated, as a screensaver's does; in a foreign window it is ignored.
  bool screensaver = false;
  unsigned long foreign_window = 0;  // an X window to draw into instead of opening one; 0: none
  Lang says = english();             // the language of the lines written on the terminal
};

struct DesktopOptions : WindowOptions {
  bool help = false;                  // print the usage and exit
  bool version = false;               // print the version and exit
  double cycle_s = 60;                // with `screensaver`: how long each display runs
  std::vector<std::string> displays;  // with `screensaver`: those that take part, in menu order
  bool shuffle = false;               // with `screensaver`: a new random order each round
  // With `screensaver` and no `foreign_window`: draw into the root window of the display.
  bool root_window = false;
  std::optional<double> seed;  // a fixed random seed instead of the clock
  std::optional<Lang> lang;    // the texts' language; else the user's, from the environment
  DisplayStarts starts;        // where each display's settings start
  // With `screensaver`: every display was left out, so all of them take part instead.
  bool every_display_left_out = false;
  // With `screensaver`: start settings that only together were wrong, and what they became.
  std::string starts_settled;
};

// A command line the program refuses; `message` names the option and the value.
struct UsageError {
  std::string message;
  Lang says = english();  // the language it is in
};

// The usage text that --help prints in `lang`, made from the table of options.
std::string desktop_usage(Lang lang = english());

// The manual page's OPTIONS section, in roff, made from the same table.
std::string manual_options();

// A count in words, as the docs write it: "five"; from 13 on, the digits.
std::string count_word(std::size_t n);

// Reads the arguments after the program name. `daemon_window` is the XSCREENSAVER_WINDOW
// variable's value, or nullptr when it is not set: a screensaver daemon names its window there.
// The refusals and `says` are in --lang's language, else the terminal's from `variable` (a
// variable's value, or nullptr), English without it. Throws UsageError.
DesktopOptions parse_desktop_options(const std::vector<std::string>& args, const char* daemon_window,
                                     const char* (*variable)(const char* name) = nullptr);

// Reads the web page's settings, the address's ?name=value pairs in order (a switch as ?name,
// its value empty), into the options that apply to the page; a name that no page option has
// is left for others. Throws UsageError, its message in the page's words.
DesktopOptions parse_page_options(const std::vector<std::pair<std::string, std::string>>& settings);

// Refuses start settings that only together are wrong (twinkles above the stars), in `says`;
// throws UsageError.
void check_display_starts(const DesktopOptions& options, Lang says = english());

// An X window id: decimal, or hexadecimal after "0x"; never 0, which names no window.
std::optional<unsigned long> parse_window_id(const std::string& text);

}  // namespace novalik
