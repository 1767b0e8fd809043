// How each of the desktop program's option values is read into the options, or refused in one
// line naming the option and the value.
#include "options/option_readers.hpp"

#include <algorithm>
#include <string>

#include "displays/display_table.hpp"
#include "options/option_values.hpp"

namespace novalik::options {

namespace {

std::size_t known_display(std::string_view option, const std::string& name) {
  const Display* display = find_display(name);
  if (display == nullptr) {
    refuse(std::string(option) + " knows no display " + in_quotes(name) + " (" + display_names() + ")");
  }
  return static_cast<std::size_t>(display - display_table);
}

std::string not_in(const Range& range, const std::string& value) {
  return range.text().append(", not ").append(in_quotes(value));
}

}  // namespace

void read_scale(Reading& r, const std::string& value) {
  const auto v = parse_digits(value);
  if (!v || !scale_range.holds(static_cast<double>(*v))) {
    refuse("--scale needs a whole number from " + not_in(scale_range, value));
  }
  r.options.scale = static_cast<int>(*v);
}

void read_speed(Reading& r, const std::string& value) {
  const auto v = parse_decimal(value);
  if (!v || !speed_range.holds(*v)) refuse("--speed needs a number " + not_in(speed_range, value));
  r.options.speed = *v;
}

void read_seed(Reading& r, const std::string& value) {
  const auto v = parse_decimal(value);
  if (!v) refuse("--seed needs a number, not " + in_quotes(value));
  r.options.seed = *v;
}

void read_cycle(Reading& r, const std::string& value) {
  const auto v = parse_decimal(value);
  if (!v || !cycle_range.holds(*v)) refuse("--cycle needs a number of seconds " + not_in(cycle_range, value));
  r.options.cycle_s = *v;
  r.cycle_given = true;
}

void read_displays(Reading& r, const std::string& value) {
  // The list says which take part; the round keeps the menu's order unless shuffled.
  std::fill(r.taking_part.begin(), r.taking_part.end(), false);
  std::size_t start = 0;
  for (;;) {
    const auto comma = value.find(',', start);
    const std::string name = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (name.empty()) refuse("--displays needs names separated by commas, not " + in_quotes(value));
    r.taking_part[known_display("--displays", name)] = true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  r.choice_given = true;
}

void read_without(Reading& r, const std::string& value) {
  r.taking_part[known_display("--without", value)] = false;
  r.choice_given = true;
}

void read_lang(Reading& r, const std::string& value) {
  r.options.lang = lang_named(value);
  if (!r.options.lang) refuse("--lang needs one of " + lang_codes() + ", not " + in_quotes(value));
}

// Where a display's setting starts, the value its readout shows: the row names the setting.
void read_start(Reading& r, const OptionRow& row, const std::string& value) {
  const Setting& setting = *row.setting;
  double chosen = 1;
  if (setting.kind == SettingKind::decimal) {
    const auto v = parse_decimal(value);
    if (!v || !row.range->holds(*v))
      refuse(std::string(row.name) + " needs a number from " + not_in(*row.range, value));
    chosen = *v;
  } else if (setting.kind == SettingKind::whole) {
    const auto v = parse_digits(value);
    if (!v || !row.range->holds(static_cast<double>(*v))) {
      refuse(std::string(row.name) + " needs a whole number from " + not_in(*row.range, value));
    }
    chosen = static_cast<double>(*v);
  }
  r.options.starts.choose(row.display->name, setting.name, chosen);
}

void read_window_id(Reading& r, const std::string& value) {
  const auto id = parse_window_id(value);
  if (!id) refuse("--window-id needs an X window id such as 4194311 or 0x400007, not " + in_quotes(value));
  r.options.foreign_window = *id;
  r.window_given = true;
  r.options.screensaver = true;
}

}  // namespace novalik::options
