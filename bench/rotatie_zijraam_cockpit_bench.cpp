// Cost of one frame of the turning disc, side window and cockpit, unpaced on the replay host.
#include "replay_runs.hpp"

namespace {

using novalik::bench::presses;

void run_frames(benchmark::State& state, const std::string& display, const std::string& keys) {
  novalik::bench::run_polls(state, display, keys, "frame");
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
