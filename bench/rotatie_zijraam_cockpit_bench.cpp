// Cost of one frame of the turning disc, side window and cockpit, unpaced on the replay host.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/replay_runner.hpp"

namespace {

using novalik::ReplayOptions;

std::string presses(const std::string& key, int count, int first_poll) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    list += (list.empty() ? "" : ",") + std::to_string(first_poll + i) + ":" + key;
  }
  return list;
}

// One run of `polls` frames per iteration, so the counter is the cost of one frame; the entry
// and the few frames before the keys have raised the count are a small share of the run.
void run_frames(benchmark::State& state, const std::string& display, const std::string& keys) {
  ReplayOptions options;
  options.run = display;
  options.keys = novalik::parse_key_list(keys);
  options.max_polls = state.range(0);
  for (auto _ : state) {
    novalik::ReplayResult result = novalik::run_replay(options, nullptr);
    benchmark::DoNotOptimize(result.console->framebuffer().at(0, 0));
  }
  state.counters["frame"] = benchmark::Counter(static_cast<double>(options.max_polls + 1),
                                               benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}

void BM_rotatie_entry_settings(benchmark::State& state) { run_frames(state, "rotatie", ""); }
// 501 stars: the whole screen covered.
void BM_rotatie_500_stars(benchmark::State& state) { run_frames(state, "rotatie", presses("right", 20, 1)); }

void BM_zijraam_entry_settings(benchmark::State& state) { run_frames(state, "zijraam", ""); }
// 501 stars at speeds up to 101, in the window, so many re-enter every frame.
void BM_zijraam_500_stars_fastest(benchmark::State& state) {
  run_frames(state, "zijraam", "1:space," + presses("right", 13, 2) + "," + presses("up", 85, 15));
}

void BM_cockpit_entry_settings(benchmark::State& state) { run_frames(state, "cockpit", ""); }
// 101 stars at the fastest zoom, in the window.
void BM_cockpit_100_stars_fastest(benchmark::State& state) {
  run_frames(state, "cockpit", "1:space," + presses("right", 15, 2) + "," + presses("up", 32, 17));
}

BENCHMARK(BM_rotatie_entry_settings)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_rotatie_500_stars)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zijraam_entry_settings)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_zijraam_500_stars_fastest)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cockpit_entry_settings)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cockpit_100_stars_fastest)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
