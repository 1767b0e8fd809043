// The headless runner behind novalik-replay: options, one scripted run, its end.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/lang.hpp"
#include "displays/display_starts.hpp"
#include "hosts/replay/replay_host.hpp"
#include "tools/gif_recorder.hpp"
#include "tools/random_values.hpp"
#include "tools/replay_icon.hpp"

namespace novalik {

struct ReplayOptions {
  std::string run;  // program, menu, help, or a display name
  std::shared_ptr<RandomFile>
      random_file;  // --random: values drawn from the file as the run goes; else the own generator
  std::vector<ScriptedKey> keys;
  double clock_start = 36000;
  double tick = 0.01;
  long long max_polls = 100000;
  bool trace = false;
  std::string png_path;
  std::optional<IconShape> icon;  // --png writes the final screen's middle as this icon instead
  std::string gif_path;           // an animated GIF of the run, one frame per refresh
  long long gif_frames = 0;       // refreshes to film before the run ends; 0: until it ends otherwise
  Lang lang = Lang::nl;           // never the locale's: a trace is the same on every machine
  DisplayStarts starts;           // where the displays start
};

// A bad command line: `message` is the one line that says why.
struct OptionError {
  std::string message;
};

// What --help prints: every option the tool takes, from its rows and the program's.
std::string replay_usage();
// Parses the command line (without argv[0]); throws OptionError.
ReplayOptions parse_replay_options(const std::vector<std::string>& args);
// Parses a --keys list such as "1:up,3:enter,9:x"; throws OptionError.
std::vector<ScriptedKey> parse_key_list(const std::string& list);
// How a --keys list names the key `text` ("up", "space", "."), so a parsed name reads back.
std::string key_list_name(std::string_view text);

struct ReplayResult {
  int exit_status = 0;
  std::string end;  // "returned", "terminate", "keys", "max-polls"; "random" when values ran out
  std::unique_ptr<ReplayHost> host;
  std::unique_ptr<GifRecorder> recorder;  // with --gif: films what the console draws
  std::unique_ptr<Console> console;       // the final screen and cursor
};

// One run; the trace (when asked for) goes to `trace_out`, including the end line. `prepare`, when
// given, sets up the console before anything is drawn or traced, for what a command line does not say.
ReplayResult run_replay(const ReplayOptions& options, std::ostream* trace_out,
                        const std::function<void(Console&)>& prepare = {});

// The names --run takes.
bool is_run_name(const std::string& name);

}  // namespace novalik
