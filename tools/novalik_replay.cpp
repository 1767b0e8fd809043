// novalik-replay: runs the program's own routines headless, scripted, and traced.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "displays/display_table.hpp"
#include "options/option_values.hpp"
#include "pictures/png_writer.hpp"
#include "tools/replay_runner.hpp"

namespace {

// One display a line in menu order, for scripts to split at the tabs: its --run name, its steps
// a second, and the setting keys it reads as --keys names, separated by commas.
std::string display_list() {
  std::ostringstream out;
  for (const novalik::Display& display : novalik::display_table) {
    out << display.name << '\t' << display.steps_per_second << '\t';
    for (std::size_t i = 0; i < display.keys.size(); ++i)
      out << (i == 0 ? "" : ",") << novalik::key_list_name(display.keys[i]);
    out << '\n';
  }
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
#ifdef __EMSCRIPTEN__
  // That C library flushes stdout at every line, and each flush is a call out into Node.
  std::setvbuf(stdout, nullptr, _IOFBF, std::size_t{1} << 16);
#endif
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << novalik::replay_usage();
    return 0;
  }
  if (args.size() == 1 && args[0] == "--list-displays") {
    std::cout << display_list();
    return 0;
  }
  novalik::ReplayOptions options;
  try {
    options = novalik::parse_replay_options(args);
  } catch (const novalik::OptionError& e) {
    std::cerr << "novalik-replay: " << e.message << '\n';
    return 2;
  }
  novalik::ReplayResult result;
  try {
    result = novalik::run_replay(options, &std::cout);
  } catch (const novalik::ServiceError& e) {
    std::cout.flush();
    std::cerr << "novalik-replay: " << e.message << '\n';
    return 1;
  } catch (const novalik::OptionError& e) {
    // Only a --random file that changed after it was checked gets here.
    std::cout.flush();
    std::cerr << "novalik-replay: " << e.message << '\n';
    return 2;
  }
  std::cout.flush();
  if (result.exit_status == 3) {
    std::cerr << "novalik-replay: random values exhausted\n";
    return 3;
  }
  std::string problem;
  const auto& screen = result.console->framebuffer();
  if (!options.png_path.empty() &&
      !(options.icon ? novalik::write_icon(screen, *options.icon, options.png_path, &problem)
                     : novalik::write_png(screen, options.png_path, &problem))) {
    std::cerr << "novalik-replay: cannot write " << novalik::in_quotes(options.png_path) << ": " << problem << '\n';
    return 1;
  }
  if (result.recorder && !result.recorder->finish(result.console->framebuffer(), &problem)) {
    std::cerr << "novalik-replay: cannot write " << novalik::in_quotes(options.gif_path) << ": " << problem << '\n';
    return 1;
  }
  return result.exit_status;
}
