// Helpers for scenario tests: a scripted run of a routine on the replay host, as trace lines.
#pragma once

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

}  // namespace novalik::testing
