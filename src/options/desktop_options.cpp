// The desktop program's command line.
#include "options/desktop_options.hpp"

#include <algorithm>

#include "displays/display_table.hpp"
#include "options/option_values.hpp"

namespace novalik {

const char* const desktop_usage =
    "Usage: novalik [OPTION]...\n"
    "Animated star fields in a 640x480 window. Arrow keys steer; in Rotatie, Zijraam and\n"
    "Cockpit also . and space; other keys return to the menu.\n"
    "\n"
    "  --fullscreen     start on the whole screen (Alt+Enter or F11 toggles it)\n"
    "  --scale N        draw every pixel N times N (1 to 16); default: the largest that fits\n"
    "  --speed FACTOR   run the animations FACTOR times as fast (above 0, up to 100; keys answer at once)\n"
    "  --mute           no sound; tunes keep their time\n"
    "  --seed N         a fixed random seed instead of the clock, for a repeatable field\n"
    "  --screensaver    the displays in turn, without menu, readouts or sound; a key, a\n"
    "                   click or a move of the mouse ends it\n"
    "  --cycle SECONDS  with --screensaver: how long each display runs (above 0, up to\n"
    "                   3600; default 60)\n"
    "  --displays LIST  with --screensaver: the displays that take part, such as\n"
    "                   rotatie,cockpit (default: all, in menu order)\n"
    "  --without NAME   with --screensaver: leave out one display; may be repeated\n"
    "  --shuffle        with --screensaver: the displays in a new random order each round\n"
    "  --window-id ID   as --screensaver, drawn into the X window ID (decimal or 0x hex);\n"
    "                   the XSCREENSAVER_WINDOW variable does the same for --screensaver\n"
    "  --stats          on exit, print how steadily frames were shown\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

namespace {

constexpr double max_cycle_s = 3600;
constexpr int max_scale = 16;

[[noreturn]] void refuse(const std::string& message) { throw UsageError{message}; }

bool takes_value(const std::string& option) {
  return option == "--scale" || option == "--speed" || option == "--seed" || option == "--cycle" ||
         option == "--window-id" || option == "--displays" || option == "--without";
}

const Display& known_display(const std::string& option, const std::string& name) {
  const Display* display = find_display(name);
  if (display == nullptr) refuse(option + " knows no display " + in_quotes(name) + " (" + display_names() + ")");
  return *display;
}

// Which of the table's displays take part, by its order, as their names in menu order.
std::vector<std::string> chosen_displays(const std::vector<bool>& taking_part) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < taking_part.size(); ++i) {
    if (taking_part[i]) names.emplace_back(display_table[i].name);
  }
  return names;
}

}  // namespace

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
  DesktopOptions options;
  bool cycle_given = false;
  bool window_given = false;
  bool choice_given = false;  // --displays, --without or --shuffle
  constexpr std::size_t display_count = std::size(display_table);
  std::vector<bool> taking_part(display_count, true);
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inline_value;
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inline_value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    if (inline_value && !takes_value(arg)) refuse("option " + clipped(arg) + " takes no value");
    std::string value;
    if (takes_value(arg)) {
      if (inline_value) {
        value = *inline_value;
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        refuse("option " + arg + " needs a value");
      }
    }

    // The first of --help and --version wins, whatever follows it.
    if (arg == "--help") {
      options.help = true;
      return options;
    }
    if (arg == "--version") {
      options.version = true;
      return options;
    }
    if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--screensaver") {
      options.screensaver = true;
    } else if (arg == "--cycle") {
      const auto v = parse_decimal(value);
      if (!v || *v <= 0 || *v > max_cycle_s) {
        refuse("--cycle needs a number of seconds above 0 and up to 3600, not " + in_quotes(value));
      }
      options.cycle_s = *v;
      cycle_given = true;
    } else if (arg == "--displays") {
      // The list says which take part; the round keeps the menu's order unless shuffled.
      std::fill(taking_part.begin(), taking_part.end(), false);
      std::size_t start = 0;
      for (;;) {
        const auto comma = value.find(',', start);
        const std::string name = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (name.empty()) refuse("--displays needs names separated by commas, not " + in_quotes(value));
        taking_part[static_cast<std::size_t>(&known_display(arg, name) - display_table)] = true;
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      choice_given = true;
    } else if (arg == "--without") {
      taking_part[static_cast<std::size_t>(&known_display(arg, value) - display_table)] = false;
      choice_given = true;
    } else if (arg == "--shuffle") {
      options.shuffle = true;
      choice_given = true;
    } else if (arg == "--window-id") {
      const auto id = parse_window_id(value);
      if (!id) refuse("--window-id needs an X window id such as 4194311 or 0x400007, not " + in_quotes(value));
      options.window_id = *id;
      window_given = true;
      options.screensaver = true;
    } else if (arg == "--scale") {
      const auto v = parse_digits(value);
      if (!v || *v < 1 || *v > max_scale) refuse("--scale needs a whole number from 1 to 16, not " + in_quotes(value));
      options.scale = static_cast<int>(*v);
    } else if (arg == "--speed") {
      const auto v = parse_speed(value);
      if (!v) refuse("--speed needs a number above 0 and up to 100, not " + in_quotes(value));
      options.speed = *v;
    } else if (arg == "--seed") {
      const auto v = parse_decimal(value);
      if (!v) refuse("--seed needs a number, not " + in_quotes(value));
      options.seed = *v;
    } else {
      refuse((arg.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") + in_quotes(arg));
    }
  }
  if (cycle_given && !options.screensaver) refuse("--cycle applies only with --screensaver");
  if (choice_given && !options.screensaver) refuse("--displays, --without and --shuffle apply only with --screensaver");
  options.displays = chosen_displays(taking_part);
  if (options.displays.empty()) refuse("no display is left to take part in the screensaver");
  if (options.screensaver) {
    if (!window_given && daemon_window != nullptr && *daemon_window != '\0') {
      const auto id = parse_window_id(daemon_window);
      if (!id) refuse("XSCREENSAVER_WINDOW holds no X window id: " + in_quotes(daemon_window));
      options.window_id = *id;
    }
    options.mute = true;  // the screensaver plays no tunes, so it takes no sound device
  }
  return options;
}

}  // namespace novalik
