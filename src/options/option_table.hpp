// The table of the desktop program's options, which the reading and --help share.
#pragma once

#include <cstdio>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "displays/display_table.hpp"
#include "options/desktop_options.hpp"

namespace novalik::options {

// The values an option takes: the check, its --help line and its error line read the same one.
struct Range {
  double low;
  bool above_low;  // the low end itself is refused
  double high;

  bool holds(double v) const { return (above_low ? v > low : v >= low) && v <= high; }
  std::string text() const {
    const auto number = [](double v) {
      char out[32];
      std::snprintf(out, sizeof out, "%g", v);
      return std::string(out);
    };
    return above_low ? "above " + number(low) + " and up to " + number(high) : number(low) + " to " + number(high);
  }
};

// What has been read so far, with what the checks after the last option need to know.
struct Reading {
  DesktopOptions options;
  bool cycle_given = false;
  bool window_given = false;
  bool choice_given = false;  // --displays, --without or --shuffle
  bool root = false;
  bool own_window = false;
  std::vector<bool> taking_part = std::vector<bool>(std::size(display_table), true);
};

struct OptionRow {
  std::string_view name;
  std::string_view hack_name;  // the form screensaver hacks take, one dash; "" for none
  std::string_view argument;   // what --help calls its value; "" for a switch
  // Its --help text; "{range}" stands for the range's text, "{displays}" for the display names.
  std::string_view help;
  const Range* range;
  void (*apply)(Reading&, const std::string& value);
};

// One row an option, in the order --help lists them.
extern const std::span<const OptionRow> option_table;

}  // namespace novalik::options
