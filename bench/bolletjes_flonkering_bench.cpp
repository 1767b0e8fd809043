// Cost of one step of the disc and twinkle displays, unpaced on the replay host.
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

// One run of `polls` steps per iteration; the entry and the keys that raise the counts are a
// small share of it, so the step counter below is within a few per cent of one step's cost.
void run_steps(benchmark::State& state, const std::string& display, const std::string& keys) {
  ReplayOptions options;
  options.run = display;
  options.keys = novalik::parse_key_list(keys);
  options.max_polls = state.range(0);
  for (auto _ : state) {
    novalik::ReplayResult result = novalik::run_replay(options, nullptr);
    benchmark::DoNotOptimize(result.console->framebuffer().at(0, 0));
  }
  state.counters["step"] = benchmark::Counter(static_cast<double>(options.max_polls + 1),
                                              benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void BM_bolletjes_entry_settings(benchmark::State& state) { run_steps(state, "bolletjes", ""); }
// 500 discs.
void BM_bolletjes_500_discs(benchmark::State& state) { run_steps(state, "bolletjes", presses("right", 250, 1)); }
// 500 discs and up held all the time, so most discs grow to radius 50 and cover the screen.
void BM_bolletjes_500_discs_up_held(benchmark::State& state) {
  run_steps(state, "bolletjes", presses("right", 250, 1) + "," + presses("up", 40000, 251));
}

void BM_flonkering_entry_settings(benchmark::State& state) { run_steps(state, "flonkering", ""); }
// 501 stars, 201 twinkling.
void BM_flonkering_500_stars_200_twinkling(benchmark::State& state) {
  run_steps(state, "flonkering", presses("right", 300, 1) + "," + presses("up", 175, 301));
}

BENCHMARK(BM_bolletjes_entry_settings)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bolletjes_500_discs)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bolletjes_500_discs_up_held)->Arg(40250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_flonkering_entry_settings)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_flonkering_500_stars_200_twinkling)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
