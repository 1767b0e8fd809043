// The readers the option rows name: each takes an option's value into the options being read,
// or refuses it in one line. Shared by the rows and nothing else.
#pragma once

#include <string>

#include "options/option_row.hpp"

namespace novalik::options {

inline constexpr Range scale_range{1, false, 16}, speed_range{0, true, 100}, cycle_range{0, true, 3600};

void read_scale(Reading& r, const std::string& value);
void read_speed(Reading& r, const std::string& value);
void read_seed(Reading& r, const std::string& value);
void read_cycle(Reading& r, const std::string& value);
void read_displays(Reading& r, const std::string& value);
void read_without(Reading& r, const std::string& value);
void read_lang(Reading& r, const std::string& value);
void read_window_id(Reading& r, const std::string& value);
// Where a display's setting starts, the value its readout shows: the row names the setting.
void read_start(Reading& r, const OptionRow& row, const std::string& value);

}  // namespace novalik::options
