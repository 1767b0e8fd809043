// How each of the desktop program's option values is read into the options, or refused in one
// line naming the option and the value.
#include "options/option_readers.hpp"

#include <algorithm>
#include <string>

#include "displays/display_table.hpp"
#include "options/option_values.hpp"

namespace novalik::options {

namespace {

std::size_t known_display(const Reading& r, std::string_view option, const std::string& name) {
  const Display* display = find_display(name);
  if (display == nullptr) {
    // TRANSLATORS: On the terminal, a command line's error line: {1} is the option (--displays or --without), {2}
    // the name given, in quotes, {3} the display names it takes, separated by commas.
    refuse(r.says, N_("{1} kent geen weergave {2} ({3})"), {option, in_quotes(name), display_names()});
  }
  return static_cast<std::size_t>(display - display_table);
}

}  // namespace

void read_scale(Reading& r, const std::string& value) {
  const auto v = parse_digits(value);
  if (!v || !scale_range.holds(static_cast<double>(*v))) {
    // TRANSLATORS: On the terminal, a command line's error line: {1} is the range, as "1 to 16", {2} the value given,
    // in quotes.
    refuse(r.says, N_("--scale vraagt een heel getal van {1}, niet {2}"), {scale_range.text(r.says), in_quotes(value)});
  }
  r.options.scale = static_cast<int>(*v);
}

void read_speed(Reading& r, const std::string& value) {
  const auto v = parse_decimal(value);
  if (!v || !speed_range.holds(*v)) {
    // TRANSLATORS: On the terminal, a command line's error line: {1} is the range, as "above 0 and up to 100", {2}
    // the value given, in quotes.
    refuse(r.says, N_("--speed vraagt een getal {1}, niet {2}"), {speed_range.text(r.says), in_quotes(value)});
  }
  r.options.speed = *v;
}

void read_seed(Reading& r, const std::string& value) {
  const auto v = parse_decimal(value);
  // TRANSLATORS: On the terminal, a command line's error line: {1} is the value given, in quotes.
  if (!v) refuse(r.says, N_("--seed vraagt een getal, niet {1}"), {in_quotes(value)});
  r.options.seed = *v;
}

void read_cycle(Reading& r, const std::string& value) {
  const auto v = parse_decimal(value);
  if (!v || !cycle_range.holds(*v)) {
    // TRANSLATORS: On the terminal, a command line's error line: {1} is the range, as "above 0 and up to 3600", {2}
    // the value given, in quotes.
    refuse(r.says, N_("--cycle vraagt een aantal seconden {1}, niet {2}"),
           {cycle_range.text(r.says), in_quotes(value)});
  }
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
    if (name.empty()) {
      // TRANSLATORS: On the terminal, a command line's error line: {1} is the value given, in quotes.
      refuse(r.says, N_("--displays vraagt namen gescheiden door komma's, niet {1}"), {in_quotes(value)});
    }
    r.taking_part[known_display(r, "--displays", name)] = true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  r.choice_given = true;
}

void read_without(Reading& r, const std::string& value) {
  r.taking_part[known_display(r, "--without", value)] = false;
  r.choice_given = true;
}

void read_lang(Reading& r, const std::string& value) {
  r.options.lang = lang_named(value);
  // TRANSLATORS: On the terminal, in novalik-replay's too, a command line's error line: {1} is the language codes it
  // takes, separated by commas, {2} the value given, in quotes.
  if (!r.options.lang) refuse(r.says, N_("--lang vraagt een van {1}, niet {2}"), {lang_codes(), in_quotes(value)});
}

// Where a display's setting starts, the value its readout shows: the row names the setting.
void read_start(Reading& r, const OptionRow& row, const std::string& value) {
  const Setting& setting = *row.setting;
  double chosen = 1;
  if (setting.kind == SettingKind::decimal) {
    const auto v = parse_decimal(value);
    if (!v || !row.range->holds(*v)) {
      // TRANSLATORS: On the terminal, in novalik-replay's too, a command line's error line: {1} is the option, {2} its
      // range, as "1 to 5", {3} the value given, in quotes.
      refuse(r.says, N_("{1} vraagt een getal van {2}, niet {3}"),
             {row.name, row.range->text(r.says), in_quotes(value)});
    }
    chosen = *v;
  } else if (setting.kind == SettingKind::whole) {
    const auto v = parse_digits(value);
    if (!v || !row.range->holds(static_cast<double>(*v))) {
      // TRANSLATORS: On the terminal, in novalik-replay's too, a command line's error line: {1} is the option, {2} its
      // range, as "1 to 5", {3} the value given, in quotes.
      refuse(r.says, N_("{1} vraagt een heel getal van {2}, niet {3}"),
             {row.name, row.range->text(r.says), in_quotes(value)});
    }
    chosen = static_cast<double>(*v);
  }
  r.options.starts.choose(row.display->name, setting.name, chosen);
}

void read_window_id(Reading& r, const std::string& value) {
  const auto id = parse_window_id(value);
  if (!id) {
    // TRANSLATORS: On the terminal, a command line's error line: {1} is the value given, in quotes.
    refuse(r.says, N_("--window-id vraagt een X-venster-id zoals 4194311 of 0x400007, niet {1}"), {in_quotes(value)});
  }
  r.options.foreign_window = *id;
  r.window_given = true;
  r.options.screensaver = true;
}

}  // namespace novalik::options
