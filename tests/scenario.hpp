// Helpers for scenario tests: a scripted run of a routine on the replay host, as trace lines.
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tools/replay_runner.hpp"

namespace novalik::testing {

struct Scenario {
  ReplayOptions options;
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

// The values of every readout, rounded to whole numbers, in order.
inline std::vector<int> readouts(const Scenario& s) {
  std::vector<int> values;
  const std::string prefix = "print_number_field ";
  for (const std::string& line : s.lines) {
    if (line.rfind(prefix, 0) == 0)
      values.push_back(static_cast<int>(std::round(std::stod(line.substr(prefix.size())))));
  }
  return values;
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

// Runs `run` with the keys in `keys` ("N:KEY,..."), traced.
inline Scenario run_scenario(const std::string& run, const std::string& keys, ReplayOptions options = {}) {
  Scenario s;
  options.run = run;
  options.keys = parse_key_list(keys);
  options.trace = true;
  std::ostringstream trace;
  s.result = run_replay(options, &trace);
  s.options = std::move(options);
  std::istringstream in(trace.str());
  for (std::string line; std::getline(in, line);) s.lines.push_back(line);
  return s;
}

// `run` with scripted random values, the keys, a poll limit and a clock.
inline Scenario run_scripted(const std::string& run, std::vector<float> random, const std::string& keys,
                             long long max_polls, double clock = 36000, double tick = 0.01) {
  ReplayOptions options;
  options.random = std::move(random);
  options.max_polls = max_polls;
  options.clock_start = clock;
  options.tick = tick;
  return run_scenario(run, keys, options);
}

}  // namespace novalik::testing
