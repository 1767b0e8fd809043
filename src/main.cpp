// The program's entry: options, the window, and the star-field program on it.
#include <cerrno>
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
#include "platform/sdl/sdl_host.hpp"
#include "shell/program.hpp"

namespace {

constexpr const char* version = "1.0.0";

constexpr const char* usage =
    "Usage: novalik [OPTION]...\n"
    "Animated star fields in a 640x480 window. Arrow keys steer; other keys return to the menu.\n"
    "\n"
    "  --fullscreen     start on the whole screen (Alt+Enter or F11 toggles it)\n"
    "  --scale N        draw every pixel N times N (1 to 16); default: the largest that fits\n"
    "  --speed FACTOR   run the animations FACTOR times as fast (above 0, up to 100)\n"
    "  --mute           no sound; tunes keep their time\n"
    "  --seed N         a fixed random seed instead of the clock, for a repeatable field\n"
    "  --stats          on exit, print how steadily frames were shown\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

struct Options {
  novalik::SdlOptions sdl;
  std::optional<double> seed;
};

struct UsageError {
  std::string message;
};

std::optional<double> parse_number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

Options parse_options(int argc, char** argv, bool& exit_now) {
  Options options;
  exit_now = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::optional<std::string> inline_value;
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inline_value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    const bool takes_value = arg == "--scale" || arg == "--speed" || arg == "--seed";
    if (inline_value && !takes_value) throw UsageError{"option " + arg + " takes no value"};
    std::string value;
    if (takes_value) {
      if (inline_value) {
        value = *inline_value;
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        throw UsageError{"option " + arg + " needs a value"};
      }
    }

    if (arg == "--help") {
      std::fputs(usage, stdout);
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
    } else if (arg == "--scale") {
      const auto v = parse_number(value);
      if (!v || *v != std::floor(*v) || *v < 1 || *v > 16) {
        throw UsageError{"--scale needs a whole number from 1 to 16, not \"" + value + "\""};
      }
      options.sdl.scale = static_cast<int>(*v);
    } else if (arg == "--speed") {
      const auto v = parse_number(value);
      if (!v || *v <= 0 || *v > 100) throw UsageError{"--speed needs a number above 0 and up to 100, not \"" + value + "\""};
      options.sdl.speed = *v;
    } else if (arg == "--seed") {
      const auto v = parse_number(value);
      if (!v) throw UsageError{"--seed needs a number, not \"" + value + "\""};
      options.seed = *v;
    } else {
      throw UsageError{(arg.rfind('-', 0) == 0 ? "unknown option \"" : "unexpected argument \"") + arg + "\""};
    }
  }
  return options;
}

void fail(const std::string& message) { std::fprintf(stderr, "novalik: %s\n", message.c_str()); }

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
  if (options.sdl.stats) std::fprintf(stderr, "%s\n", host->stats_report().c_str());
  host.reset();  // closes the sound device and the window before the process ends
  return status;
}

}  // namespace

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
