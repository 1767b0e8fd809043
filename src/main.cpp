// The program's entry: options, the window, and the star-field program on it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.hpp"
#include "platform/music.hpp"
#include "platform/numeric.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "shell/program.hpp"
#include "shell/screensaver.hpp"

namespace {

constexpr const char* version = "1.0.0";

// The limits and defaults stand here as plain text, so a change to max_cycle_s, default_cycle_s or
// a range in parse_options must be made here too.
constexpr const char* usage =
    "Usage: novalik [OPTION]...\n"
    "Animated star fields in a 640x480 window. Arrow keys steer; other keys return to the menu.\n"
    "\n"
    "  --fullscreen     start on the whole screen (Alt+Enter or F11 toggles it)\n"
    "  --scale N        draw every pixel N times N (1 to 16); default: the largest that fits\n"
    "  --speed FACTOR   run the animations FACTOR times as fast (above 0, up to 100)\n"
    "  --mute           no sound; tunes keep their time\n"
    "  --seed N         a fixed random seed instead of the clock, for a repeatable field\n"
    "  --screensaver    the five displays in turn, without menu or sound; a key, a click\n"
    "                   or a move of the mouse ends it\n"
    "  --cycle SECONDS  with --screensaver: how long each display runs (default 60)\n"
    "  --window-id ID   as --screensaver, drawn into the X window ID (decimal or 0x hex);\n"
    "                   the XSCREENSAVER_WINDOW variable does the same for --screensaver\n"
    "  --stats          on exit, print how steadily frames were shown\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

// What the command line asked for. The optionals stay empty when nothing was given, which lets
// parse_options refuse a stray --cycle and lets run supply the default length.
struct Options {
  novalik::SdlOptions sdl;
  std::optional<double> seed;
  std::optional<double> cycle_s;
  std::optional<unsigned long> window_id;
};

constexpr double default_cycle_s = 60;
// The message for a bad --cycle writes this limit out as 3600.
constexpr double max_cycle_s = 3600;

// Thrown by parse_options and caught in main, which adds the hint about --help and exits with 2.
struct UsageError {
  std::string message;
};

// An X window id: decimal, or hexadecimal after "0x"; never 0, which names no window.
std::optional<unsigned long> parse_window_id(const std::string& text) {
  // A bare "0x" is too short to count as hexadecimal; it is then read as decimal and refused at
  // the x.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  // Ten digits are enough for the largest 32-bit id, 4294967295, and even ten hexadecimal ones
  // need only 40 bits, so v cannot overflow before the range check below.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  unsigned long long v = 0;
  for (const char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return std::nullopt;
    // With 0x400007, the 4 is multiplied by 16 five times to 4194304, and the final 7 makes
    // 4194311.
    v = v * (hex ? 16 : 10) + static_cast<unsigned>(d);
  }
  if (v == 0 || v > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<unsigned long>(v);
}

// Reads the arguments from left to right, a later repeat replacing an earlier value, then checks
// what depends on several options together. With exit_now set, the help or version has been
// printed and the options returned are not meant to be run. Bad input throws UsageError.
Options parse_options(int argc, char** argv, bool& exit_now) {
  Options options;
  exit_now = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::optional<std::string> inline_value;
    // Splits at the first equals sign, so "--scale=2" becomes "--scale" with the value "2", and a
    // value may itself contain further equals signs.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inline_value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    const bool takes_value =
        arg == "--scale" || arg == "--speed" || arg == "--seed" || arg == "--cycle" || arg == "--window-id";
    if (inline_value && !takes_value) throw UsageError{"option " + arg + " takes no value"};
    std::string value;
    if (takes_value) {
      if (inline_value) {
        value = *inline_value;
      } else if (i + 1 < argc) {
        // The next argument is taken whatever it looks like, so "--seed -5" works; advancing i
        // keeps it from being read as an option.
        value = argv[++i];
      } else {
        throw UsageError{"option " + arg + " needs a value"};
      }
    }

    if (arg == "--help") {
      std::fputs(usage, stdout);
      // Returns at once: arguments after this one are not looked at, while a mistake before it has
      // already thrown.
      exit_now = true;
      return options;
    }
    if (arg == "--version") {
      std::printf("novalik %s\n", version);
      exit_now = true;
      return options;
    }
    if (arg == "--fullscreen") {
      options.sdl.fullscreen = true;
    } else if (arg == "--mute") {
      options.sdl.mute = true;
    } else if (arg == "--stats") {
      options.sdl.stats = true;
    } else if (arg == "--screensaver") {
      options.sdl.screensaver = true;
    } else if (arg == "--cycle") {
      const auto v = novalik::parse_decimal(value);
      if (!v || *v <= 0 || *v > max_cycle_s) {
        throw UsageError{"--cycle needs a number of seconds above 0 and up to 3600, not \"" + value + "\""};
      }
      options.cycle_s = *v;
    } else if (arg == "--window-id") {
      options.window_id = parse_window_id(value);
      if (!options.window_id)
        throw UsageError{"--window-id needs an X window id such as 4194311 or 0x400007, not \"" + value + "\""};
      // Drawing into a given window implies the screensaver, so --cycle is accepted with
      // --window-id alone.
      options.sdl.screensaver = true;
    } else if (arg == "--scale") {
      const auto v = novalik::parse_decimal(value);
      // Comparing with the floor refuses fractions such as 1.5, and the range is checked before
      // the conversion to int below.
      if (!v || *v != std::floor(*v) || *v < 1 || *v > 16) {
        throw UsageError{"--scale needs a whole number from 1 to 16, not \"" + value + "\""};
      }
      options.sdl.scale = static_cast<int>(*v);
    } else if (arg == "--speed") {
      const auto v = novalik::parse_decimal(value);
      if (!v || *v <= 0 || *v > 100)
        throw UsageError{"--speed needs a number above 0 and up to 100, not \"" + value + "\""};
      options.sdl.speed = *v;
    } else if (arg == "--seed") {
      const auto v = novalik::parse_decimal(value);
      if (!v) throw UsageError{"--seed needs a number, not \"" + value + "\""};
      options.seed = *v;
    } else {
      throw UsageError{(arg.rfind('-', 0) == 0 ? "unknown option \"" : "unexpected argument \"") + arg + "\""};
    }
  }
  // Checked after the loop so that the order of --cycle and --screensaver does not matter.
  if (options.cycle_s && !options.sdl.screensaver) throw UsageError{"--cycle applies only with --screensaver"};
  if (options.sdl.screensaver) {
    // A screensaver daemon names the window it gives its hacks in this variable.
    const char* daemon_window = std::getenv("XSCREENSAVER_WINDOW");
    // An id from the command line wins over the variable, and an empty variable counts as unset.
    if (!options.window_id && daemon_window != nullptr && *daemon_window != '\0') {
      options.window_id = parse_window_id(daemon_window);
      if (!options.window_id) {
        throw UsageError{std::string("XSCREENSAVER_WINDOW holds no X window id: \"") + daemon_window + "\""};
      }
    }
    // 0 can stand for no window given, as parse_window_id never returns it.
    options.sdl.foreign_window = options.window_id.value_or(0);
    options.sdl.mute = true;  // the screensaver plays no tunes, so it takes no sound device
  }
  return options;
}

// Only prints, to standard error; the exit status is left to the caller.
void fail(const std::string& message) { std::fprintf(stderr, "novalik: %s\n", message.c_str()); }

// Opens the host, runs the screensaver or the menu program on it, and turns the way that ended
// into an exit status: 0 for Terminated, 1 for a failure. The host is declared outside the second
// try so that it outlives any exception from the program and can still report its statistics.
int run(const Options& options) {
  std::unique_ptr<novalik::SdlHost> host;
  try {
    host = std::make_unique<novalik::SdlHost>(options.sdl);
  } catch (const novalik::WindowError& e) {
    fail(std::string("cannot open a window: ") + e.what());
    return 1;
  }
  int status = 0;
  try {
    // The console holds the whole screen; it lives on the heap rather than the stack.
    if (options.sdl.screensaver) {
      novalik::ScreensaverHost saver(*host, options.cycle_s.value_or(default_cycle_s));
      // The console draws through the saver, which wraps the host; declared after it, the console
      // is destroyed first.
      auto con = std::make_unique<novalik::Console>(saver);
      novalik::run_screensaver(*con, saver, options.seed);
    }
    auto con = std::make_unique<novalik::Console>(*host);
    novalik::run_program(*con, options.seed);
  } catch (const novalik::Terminated&) {
    status = 0;
  } catch (const novalik::ServiceError& e) {
    fail(e.message);
    status = 1;
  } catch (const novalik::MusicError& e) {
    fail(e.message);
    status = 1;
  } catch (const std::exception& e) {
    fail(e.what());
    status = 1;
  }
  // Must come before the reset, which destroys the host; the report is printed after a failed run
  // as well.
  if (options.sdl.stats) std::fprintf(stderr, "%s\n", host->stats_report().c_str());
  host.reset();  // closes the sound device and the window before the process ends
  return status;
}

}  // namespace

// Exits with 2 for a command line that cannot be used, which keeps it apart from the 1 that run
// returns for a failure.
int main(int argc, char** argv) {
  Options options;
  try {
    bool exit_now = false;
    options = parse_options(argc, argv, exit_now);
    if (exit_now) return 0;
  } catch (const UsageError& e) {
    fail(e.message + " (see --help)");
    return 2;
  }
  return run(options);
}
