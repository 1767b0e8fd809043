// Cost of one step of the disc and twinkle displays, unpaced on the replay host.
#include "replay_runs.hpp"

namespace {

using novalik::bench::presses;

void run_steps(benchmark::State& state, const std::string& display, const std::string& keys) {
  novalik::bench::run_polls(state, display, keys, "step");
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
