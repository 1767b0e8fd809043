// The screensaver's key typist and its round of the displays.
#include "shell/screensaver.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/keys.hpp"
#include "core/numeric.hpp"
#include "shell/program.hpp"

namespace novalik {

void ScreensaverHost::begin_display(std::vector<std::string_view> keys, bool warm_up) {
  keys_ = std::move(keys);
  warm_up_keys_.clear();
  for (const std::string_view k : keys_) {
    if (k != key_left) warm_up_keys_.push_back(k);
  }
  warm_up_left_ = 0;
  if (warm_up && !warm_up_keys_.empty()) {
    const auto extra = static_cast<int>(random_.next_unit() * static_cast<float>(max_warm_up - min_warm_up + 1));
    warm_up_left_ = min_warm_up + std::min(extra, max_warm_up - min_warm_up);
  }
  cycle_start_ = inner().clock_seconds();
  next_change_s_ = next_interval_s();
}

double ScreensaverHost::next_interval_s() {
  return min_change_s + double{random_.next_unit()} * (max_change_s - min_change_s);
}

std::string_view ScreensaverHost::pick(const std::vector<std::string_view>& from) {
  const auto i = static_cast<std::size_t>(random_.next_unit() * static_cast<float>(from.size()));
  return from[i < from.size() ? i : from.size() - 1];
}

void ScreensaverHost::poll(KeyBuffer& keys, Framebuffer& screen) {
  // The warm-up presses bypass the real host: no pacing and no picture until they are read.
  if (warm_up_left_ > 0 && keys.empty()) {
    --warm_up_left_;
    keys.push(pick(warm_up_keys_));
    return;
  }
  // The cycle and the changes keep the clock's time: a step may last far longer than they at a
  // tiny --speed, so the step's wait ends when the next of them is due.
  if (!keys_.empty()) {
    const double in_cycle_s = elapsed_seconds(inner().clock_seconds(), cycle_start_);
    inner().wake_within(std::min(cycle_s_, next_change_s_) - in_cycle_s);
  }
  inner().poll(keys, screen);
  // One key at a time, as a person types: the display reads it before the next comes.
  if (!keys.empty() || keys_.empty()) return;
  const double in_cycle_s = elapsed_seconds(inner().clock_seconds(), cycle_start_);
  if (in_cycle_s >= cycle_s_) {
    keys.push(key_escape);
    return;
  }
  if (in_cycle_s < next_change_s_) return;
  keys.push(pick(keys_));
  next_change_s_ = in_cycle_s + next_interval_s();
}

void ScreensaverHost::show_screen(const ScreenShown& screen) {
  ScreenShown shown = screen;
  shown.keys = {};
  shown.uses = {};
  shown.other = tr(screen.lang, N_("stoppen"));
  inner().show_screen(shown);
}

std::vector<const Display*> shuffled_round(std::vector<const Display*> displays, RandomSource& random,
                                           const Display* previous) {
  for (std::size_t i = displays.size(); i > 1; --i) {
    const auto j = std::min(static_cast<std::size_t>(random.next_unit() * static_cast<float>(i)), i - 1);
    std::swap(displays[i - 1], displays[j]);
  }
  // A display twice in a row would look like one long cycle.
  if (displays.size() > 1 && displays.front() == previous) std::swap(displays.front(), displays.back());
  return displays;
}

void run_screensaver(Host& host, const ScreensaverSettings& settings, std::optional<double> seed, std::ostream* trace) {
  std::vector<const Display*> displays = settings.displays;
  if (displays.empty()) {
    for (const Display& d : display_table) displays.push_back(&d);
  }
  // The console draws through the typist, so every poll of a display can bring its keys.
  ScreensaverHost saver(host, settings.cycle_s);
  // The console holds the whole screen; it lives on the heap rather than the stack.
  const auto owned = std::make_unique<Console>(saver);
  Console& con = *owned;
  con.set_trace(trace);
  con.set_lang(settings.lang);
  con.hide_readouts(true);
  ProgramValues program = initial_program_values(settings.starts);
  con.open_screen();
  const double seed_value = seed ? *seed : double{con.clock_seconds()};
  con.seed_random(seed_value);
  // Other seeds start unrelated sequences, so neither the typist's choices nor the order
  // echo the stars.
  const double typist_seed = std::nextafter(seed_value, HUGE_VAL);
  saver.seed(typist_seed);
  RandomSource order;
  order.seed(std::nextafter(typist_seed, HUGE_VAL));
  const Display* previous = nullptr;
  for (;;) {
    const std::vector<const Display*> round = settings.shuffle ? shuffled_round(displays, order, previous) : displays;
    for (const Display* display : round) {
      // The colour the menu leaves behind, as a display entered from the menu finds it.
      con.set_text_colour(11);
      // Settings the user chose are shown as chosen at first; the changes every few seconds
      // still vary them from there.
      saver.begin_display({display->keys.begin(), display->keys.end()}, !settings.starts.moves(display->name));
      run_display(con, *display, program);
    }
    previous = round.back();
  }
}

}  // namespace novalik
