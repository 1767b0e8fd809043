// Helpers for scenario tests: a scripted run of a routine on the replay host, as trace lines.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/replay_runner.hpp"

namespace novalik::testing {

// A run as a test scripts it: the tool's options, and what only a test gives it.
struct Script : ReplayOptions {
  std::optional<std::vector<float>> random;  // values from memory; else the own generator
  bool hide_readouts = false;                // as in the screensaver
};

// `script` run on the replay host, its trace (when asked for) to `trace_out`.
inline ReplayResult run_script(const Script& script, std::ostream* trace_out) {
  return run_replay(script, trace_out, [&](Console& con) {
    if (script.random) con.use_scripted_random(*script.random);
    con.hide_readouts(script.hide_readouts);
  });
}

struct Scenario {
  Script options;
  ReplayResult result;
  std::vector<std::string> lines;  // the trace, one call a line, the end line last

  // Index of the first line at or after `from` equal to `line`, or -1.
  int find(const std::string& line, std::size_t from = 0) const {
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i] == line) return static_cast<int>(i);
    }
    return -1;
  }
  int count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : lines) n += l == line;
    return n;
  }
  // Lines that start with `prefix`.
  int count_prefix(const std::string& prefix) const {
    int n = 0;
    for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

// The readout's blank: three spaces printed over the number.
inline const std::string blank_readout = "print_line \"   \"";

struct Pixel {
  int x, y, colour;
};

// The set_pixel calls among `lines`, in order.
inline std::vector<Pixel> pixels(const std::vector<std::string>& lines) {
  std::vector<Pixel> out;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string op;
    Pixel p{};
    if (in >> op && op == "set_pixel" && in >> p.x >> p.y >> p.colour) out.push_back(p);
  }
  return out;
}

// The stars among `lines`, in order: each pixel, and the centre of each coloured cross's bar.
inline std::vector<Pixel> drawn_stars(const std::vector<std::string>& lines) {
  std::vector<Pixel> stars;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string op;
    int x = 0, y = 0, a = 0, b = 0, c = 0;
    in >> op;
    if (op == "set_pixel" && in >> x >> y >> c) {
      stars.push_back({x, y, c});
    } else if (op == "draw_line" && in >> x >> y >> a >> b >> c && c != 0 && y == b) {
      stars.push_back({x + 1, y, c});
    }
  }
  return stars;
}

// The values of every readout, as traced, in order.
inline std::vector<double> readout_values(const Scenario& s) {
  std::vector<double> values;
  const std::string prefix = "print_number_field ";
  for (const std::string& line : s.lines) {
    if (line.rfind(prefix, 0) == 0) values.push_back(std::stod(line.substr(prefix.size())));
  }
  return values;
}

// What every readout shows: its value rounded to a whole number, halves away from zero.
inline std::vector<int> readouts(const Scenario& s) {
  std::vector<int> shown;
  for (double v : readout_values(s)) shown.push_back(static_cast<int>(std::round(v)));
  return shown;
}

// segments[k - 1] holds the lines from `from` (for k = 1) or after poll k - 1, up to and with
// poll k; what follows the last poll is left out.
inline std::vector<std::vector<std::string>> segments(const Scenario& s, std::size_t from = 0) {
  std::vector<std::vector<std::string>> out(1);
  for (std::size_t i = from; i < s.lines.size(); ++i) {
    out.back().push_back(s.lines[i]);
    if (s.lines[i].rfind("poll_key", 0) == 0) out.emplace_back();
  }
  out.pop_back();
  return out;
}

// Index of the line just after the last poll that returned a key, or 0 when none did.
inline std::size_t after_last_key(const Scenario& s) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    if (s.lines[i].rfind("poll_key -> \"", 0) == 0 && s.lines[i] != "poll_key -> \"\"") at = i + 1;
  }
  return at;
}

// Where the last key's own handling starts: after its poll, the readout's clock check and blank.
inline std::size_t handling_of_last_key(const Scenario& s) {
  std::size_t at = after_last_key(s);
  if (at < s.lines.size() && s.lines[at].rfind("clock_seconds", 0) == 0) ++at;
  if (at + 1 < s.lines.size() && s.lines[at] == "locate 1 1" && s.lines[at + 1] == blank_readout) at += 2;
  return at;
}

// Expects `want` at lines `at`, `at` + 1, ...; "*" matches any line.
inline void expect_lines_at(const Scenario& s, std::size_t at, const std::vector<std::string>& want,
                            const std::string& what) {
  ASSERT_LE(at + want.size(), s.lines.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (want[i] != "*") {
      EXPECT_EQ(s.lines[at + i], want[i]) << what << " line " << i;
    }
  }
}

// A poll limit and a start clock for run_scenario.
inline Script polls(long long max_polls, double clock = 36000) {
  Script o;
  o.max_polls = max_polls;
  o.clock_start = clock;
  return o;
}

// `a`, then `b`.
template <class T>
std::vector<T> concat(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// "N:KEY" items: `count` presses of `key` at consecutive polls from `first_poll`.
inline std::string presses(const std::string& key, int count, int first_poll = 1) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (list.empty() ? "" : ",") + std::to_string(first_poll + i) + ":" + key;
  return list;
}

// from, from ± 1, ..., to.
inline std::vector<int> counting(int from, int to) {
  std::vector<int> values;
  for (int v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1) values.push_back(v);
  return values;
}

// A random value u with round(u × scale + offset) == value, away from any half.
inline float unit_for(int value, double scale, double offset) {
  return value == offset ? 0.0f : static_cast<float>((value - offset - 0.25) / scale);
}

// What a runner program printed and the status it ended with.
struct RunnerOutput {
  std::vector<std::string> lines;
  std::string errors;
  int status = -1;  // -1: it did not exit by itself
};

inline std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs `argv` with its stdout and stderr in files of `stem`; no shell, so no argument is reinterpreted.
inline RunnerOutput run_runner(const std::vector<std::string>& argv, const std::string& stem) {
  const std::string out_path = stem + ".out";
  const std::string err_path = stem + ".err";
  std::vector<char*> c_argv;
  c_argv.reserve(argv.size() + 1);
  for (const std::string& a : argv) c_argv.push_back(const_cast<char*>(a.c_str()));
  c_argv.push_back(nullptr);
  RunnerOutput got;
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int none = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || none < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || dup2(none, 0) < 0) _exit(127);
    execv(c_argv[0], c_argv.data());
    _exit(127);
  }
  int wait_status = 0;
  if (child < 0 || waitpid(child, &wait_status, 0) != child) return got;
  if (WIFEXITED(wait_status)) got.status = WEXITSTATUS(wait_status);
  got.lines = file_lines(out_path);
  std::ifstream err(err_path);
  got.errors.assign(std::istreambuf_iterator<char>(err), {});
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  return got;
}

// The command-line form of a scenario's options, or nothing when it has parts the command line
// cannot give (hidden readouts, values already drawn from a --random file) or writes files.
inline std::optional<std::vector<std::string>> runner_arguments(const Script& options, const std::string& keys,
                                                                const std::string& random_path) {
  if (options.hide_readouts || options.random_file || !options.png_path.empty() || !options.gif_path.empty()) {
    return std::nullopt;
  }
  auto number = [](double v) {
    std::ostringstream text;
    text << std::setprecision(std::numeric_limits<double>::max_digits10) << v;
    return text.str();
  };
  std::vector<std::string> args = {"--run",  options.run,          "--clock",     number(options.clock_start),
                                   "--tick", number(options.tick), "--max-polls", std::to_string(options.max_polls),
                                   "--trace"};
  if (!keys.empty()) args.insert(args.end(), {"--keys", keys});
  if (options.lang != Lang::nl) args.insert(args.end(), {"--lang", std::string(lang_code(options.lang))});
  if (options.random) {
    std::ofstream values(random_path);
    values << std::setprecision(std::numeric_limits<float>::max_digits10);
    for (float v : *options.random) values << v << '\n';
    args.insert(args.end(), {"--random", random_path});
  }
  return args;
}

// With NOVALIK_SECOND_RUNNER naming another novalik-replay (the one for Node.js), each scenario
// is run through it too, with the same command line, and must give the same trace and status.
inline void expect_second_runner_agrees(const Scenario& s, const std::string& keys) {
  const char* runner = std::getenv("NOVALIK_SECOND_RUNNER");
  if (runner == nullptr || *runner == '\0') return;
  static int runs = 0;
  const std::string stem =
      ::testing::TempDir() + "second_runner_" + std::to_string(getpid()) + "_" + std::to_string(++runs);
  const auto args = runner_arguments(s.options, keys, stem + ".random");
  if (!args) return;
  std::vector<std::string> argv = {runner};
  argv.insert(argv.end(), args->begin(), args->end());
  std::string command;
  for (const std::string& a : argv) command += (command.empty() ? "" : " ") + a;
  if (s.options.random) command += "  (" + stem + ".random kept)";
  const RunnerOutput got = run_runner(argv, stem);
  bool same = got.status == s.result.exit_status && got.lines.size() == s.lines.size();
  std::size_t first = 0;
  while (first < std::min(got.lines.size(), s.lines.size()) && got.lines[first] == s.lines[first]) ++first;
  same = same && first == s.lines.size();
  if (!same) {
    ADD_FAILURE() << "the second runner differs: " << command << "\n  status " << got.status << ", here "
                  << s.result.exit_status << "; " << got.lines.size() << " lines, here " << s.lines.size()
                  << "; first difference at line " << first + 1 << ": \""
                  << (first < got.lines.size() ? got.lines[first] : "(none)") << "\", here \""
                  << (first < s.lines.size() ? s.lines[first] : "(none)") << "\"\n  its stderr: " << got.errors;
  } else if (s.options.random) {
    std::remove((stem + ".random").c_str());
  }
}

// Runs `run` with the keys in `keys` ("N:KEY,..."), traced.
inline Scenario run_scenario(const std::string& run, const std::string& keys, Script options = {}) {
  Scenario s;
  options.run = run;
  options.keys = parse_key_list(keys);
  options.trace = true;
  std::ostringstream trace;
  s.result = run_script(options, &trace);
  s.options = std::move(options);
  std::istringstream in(trace.str());
  for (std::string line; std::getline(in, line);) s.lines.push_back(line);
  expect_second_runner_agrees(s, keys);
  return s;
}

// `run` with scripted random values, the keys, a poll limit and a clock.
inline Scenario run_scripted(const std::string& run, std::vector<float> random, const std::string& keys,
                             long long max_polls, double clock = 36000, double tick = 0.01) {
  Script options;
  options.random = std::move(random);
  options.max_polls = max_polls;
  options.clock_start = clock;
  options.tick = tick;
  return run_scenario(run, keys, options);
}

// How many help pages there are: the waits of a help run given a key for more pages than any layout has.
inline int help_pages() {
  Script options;
  options.run = "help";
  for (int i = 1; i < 30; ++i) options.keys.push_back({i, "x"});
  options.trace = true;
  std::ostringstream trace;
  run_script(options, &trace);
  int waits = 0;
  std::istringstream in(trace.str());
  for (std::string line; std::getline(in, line);) waits += line == "wait_key" ? 1 : 0;
  return waits;
}

// Keys that turn every help page, "a", "b", ... from poll `first` on, `step` polls apart, as
// "N:KEY,..."; `next` becomes the poll after the last of them.
inline std::string help_keys(int first, int& next, int step = 10) {
  std::string keys;
  next = first;
  for (int page = 0; page < help_pages(); ++page, next += step)
    keys += (keys.empty() ? "" : ",") + std::to_string(next) + ":" + static_cast<char>('a' + page);
  return keys;
}

// The header line of help page `page` of `pages`, as the trace prints it.
inline std::string help_header(int page, int pages) {
  return "print_line \"Welkom in de NOVALIK !                               >" + std::to_string(page) + "/" +
         std::to_string(pages) + "\"";
}

}  // namespace novalik::testing
