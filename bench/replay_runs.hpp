// Whole runs of a display on the replay host, timed per poll: the cost of one step or frame.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "scenario.hpp"
#include "tools/replay_runner.hpp"

namespace novalik::bench {

using testing::presses;

// One run of `state.range(0)` polls per iteration, reported per poll as `unit`; the entry
// and the keys that raise the counts are a small share of the run.
inline void run_polls(benchmark::State& state, const std::string& display, const std::string& keys, const char* unit) {
  ReplayOptions options;
  options.run = display;
  options.keys = parse_key_list(keys);
  options.max_polls = state.range(0);
  for (auto _ : state) {
    ReplayResult result = run_replay(options, nullptr);
    benchmark::DoNotOptimize(result.console->framebuffer().at(0, 0));
  }
  state.counters[unit] =
      benchmark::Counter(static_cast<double>(options.max_polls + 1),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace novalik::bench
