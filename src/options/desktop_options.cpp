// The desktop program's command line: one table of options, from which the reading, --help
// and the error lines all come.
#include "options/desktop_options.hpp"

#include <algorithm>

#include "options/option_table.hpp"
#include "options/option_values.hpp"

namespace novalik {

namespace {

using options::OptionRow;
using options::Range;
using options::Reading;

constexpr Range scale_range{1, false, 16};
constexpr Range speed_range{0, true, max_speed};
constexpr Range cycle_range{0, true, 3600};

[[noreturn]] void refuse(const std::string& message) { throw UsageError{message}; }

std::size_t known_display(std::string_view option, const std::string& name) {
  const Display* display = find_display(name);
  if (display == nullptr) {
    refuse(std::string(option) + " knows no display " + in_quotes(name) + " (" + display_names() + ")");
  }
  return static_cast<std::size_t>(display - display_table);
}

std::string not_in(const Range& range, const std::string& value) { return range.text() + ", not " + in_quotes(value); }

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

void read_window_id(Reading& r, const std::string& value) {
  const auto id = parse_window_id(value);
  if (!id) refuse("--window-id needs an X window id such as 4194311 or 0x400007, not " + in_quotes(value));
  r.options.window_id = *id;
  r.window_given = true;
  r.options.screensaver = true;
}

const OptionRow rows[] = {
    {"--fullscreen", "", "", "start on the whole screen (Alt+Enter or F11 toggles it)", nullptr,
     [](Reading& r, const std::string&) { r.options.fullscreen = true; }},
    {"--scale", "", "N",
     "draw every pixel N times N ({range}); default: the largest that fits the desktop, to which a larger N is cut",
     &scale_range, read_scale},
    {"--speed", "", "FACTOR", "run the animations FACTOR times as fast ({range}; keys answer at once)", &speed_range,
     read_speed},
    {"--mute", "", "", "no sound; tunes keep their time", nullptr,
     [](Reading& r, const std::string&) { r.options.mute = true; }},
    {"--seed", "", "N", "a fixed random seed instead of the clock, for a repeatable field", nullptr, read_seed},
    {"--lang", "", "CODE",
     "show the texts in Dutch (nl) or English (en); default: the first of the user's languages (LANGUAGE, LC_ALL, "
     "LC_MESSAGES, LANG) that NOVALIK speaks, English if none, Dutch where none is set or the locale is C",
     nullptr, read_lang},
    {"--screensaver", "", "",
     "the displays in turn, without menu, readouts or sound; a key, a click or a move of the mouse ends it", nullptr,
     [](Reading& r, const std::string&) { r.options.screensaver = true; }},
    {"--cycle", "", "SECONDS", "with --screensaver: how long each display runs ({range}; default 60)", &cycle_range,
     read_cycle},
    {"--displays", "", "LIST",
     "with --screensaver: the displays that take part, names separated by commas, such as rotatie,cockpit "
     "({displays}; default: all, in menu order)",
     nullptr, read_displays},
    {"--without", "", "NAME", "with --screensaver: leave out one display; may be repeated", nullptr, read_without},
    {"--shuffle", "", "",
     "with --screensaver: the displays in a new random order each round, never the same one twice in a row", nullptr,
     [](Reading& r, const std::string&) {
       r.options.shuffle = true;
       r.choice_given = true;
     }},
    {"--window-id", "-window-id", "ID",
     "as --screensaver, drawn into the X window ID (decimal or 0x hex); the XSCREENSAVER_WINDOW variable does the "
     "same for --screensaver",
     nullptr, read_window_id},
    {"--root", "-root", "",
     "as --screensaver, drawn into the window that XSCREENSAVER_WINDOW names, or else into the root window", nullptr,
     [](Reading& r, const std::string&) {
       r.root = true;
       r.options.screensaver = true;
     }},
    {"--window", "-window", "", "as --screensaver, in a window of its own even where XSCREENSAVER_WINDOW is set",
     nullptr,
     [](Reading& r, const std::string&) {
       r.own_window = true;
       r.options.screensaver = true;
     }},
    {"--fps", "-fps", "", "show the frame rate in a corner of the window", nullptr,
     [](Reading& r, const std::string&) { r.options.fps = true; }},
    {"--stats", "", "", "on exit, print how steadily frames were shown", nullptr,
     [](Reading& r, const std::string&) { r.options.stats = true; }},
    {"--help", "", "", "show this help and exit", nullptr,
     [](Reading& r, const std::string&) { r.options.help = true; }},
    {"--version", "", "", "show the version and exit", nullptr,
     [](Reading& r, const std::string&) { r.options.version = true; }},
};

const OptionRow* find_option(std::string_view arg) {
  for (const OptionRow& row : rows) {
    if (arg == row.name || (!row.hack_name.empty() && arg == row.hack_name)) return &row;
  }
  return nullptr;
}

}  // namespace

const std::span<const OptionRow> options::option_table = rows;

std::optional<unsigned long> parse_window_id(const std::string& text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  unsigned long long v = 0;
  for (const char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return std::nullopt;
    v = v * (hex ? 16 : 10) + static_cast<unsigned>(d);
  }
  if (v == 0 || v > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<unsigned long>(v);
}

DesktopOptions parse_desktop_options(const std::vector<std::string>& args, const char* daemon_window) {
  Reading r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inline_value;
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inline_value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    const OptionRow* row = find_option(arg);
    if (row == nullptr) {
      refuse((arg.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") + in_quotes(arg));
    }
    std::string value;
    if (row->argument.empty()) {
      if (inline_value) refuse("option " + std::string(row->name) + " takes no value");
    } else if (inline_value) {
      value = *inline_value;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      refuse("option " + arg + " needs a value");
    }
    row->apply(r, value);
    // The first of --help and --version wins, whatever follows it.
    if (r.options.help || r.options.version) return r.options;
  }
  DesktopOptions& options = r.options;
  if (r.cycle_given && !options.screensaver) refuse("--cycle applies only with --screensaver");
  if (r.choice_given && !options.screensaver)
    refuse("--displays, --without and --shuffle apply only with --screensaver");
  if (r.own_window && (r.root || r.window_given))
    refuse("--window draws in a window of its own: not with --root or --window-id");
  for (std::size_t i = 0; i < r.taking_part.size(); ++i) {
    if (r.taking_part[i]) options.displays.emplace_back(display_table[i].name);
  }
  if (options.displays.empty()) refuse("no display is left to take part in the screensaver");
  if (options.screensaver) {
    if (!r.window_given && !r.own_window && daemon_window != nullptr && *daemon_window != '\0') {
      const auto id = parse_window_id(daemon_window);
      if (!id) refuse("XSCREENSAVER_WINDOW holds no X window id: " + in_quotes(daemon_window));
      options.window_id = *id;
    }
    options.root_window = r.root && options.window_id == 0;
    options.mute = true;  // the screensaver plays no tunes, so it takes no sound device
  }
  return options;
}

}  // namespace novalik
