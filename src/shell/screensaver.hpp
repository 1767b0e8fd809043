// The screensaver: the displays in turn, their settings changed now and then by their own keys.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "core/console.hpp"
#include "core/forwarding_host.hpp"
#include "core/host.hpp"
#include "core/random.hpp"
#include "displays/display_starts.hpp"
#include "displays/display_table.hpp"

namespace novalik {

// Wraps the real host and types keys for the display that runs: first a few presses that
// vary its entry settings before anything is shown, then every few seconds one of its
// setting keys, and Escape once its cycle is over. The keys are chosen from a random source
// of its own, so the displays draw the same random values as they would unattended.
class ScreensaverHost : public ForwardingHost {
 public:
  static constexpr double min_change_s = 2;  // a setting change comes 2 to 5 seconds after the last
  static constexpr double max_change_s = 5;
  static constexpr int min_warm_up = 3;  // presses before the first frame
  static constexpr int max_warm_up = 6;

  ScreensaverHost(Host& inner, double cycle_s) : ForwardingHost(inner), cycle_s_(cycle_s) {}

  void seed(double seed_value) { random_.seed(seed_value); }
  // A display starts now and uses `keys`; its cycle runs from here. Without `warm_up` it
  // opens on its start settings as they are.
  void begin_display(std::vector<std::string_view> keys, bool warm_up = true);

  void poll(KeyBuffer& keys, Framebuffer& screen) override;
  // A key ends the saver, not a display: the screen is named with that alone, not the
  // display's own keys.
  void show_screen(const ScreenShown& screen) override;

 private:
  double next_interval_s();
  std::string_view pick(const std::vector<std::string_view>& from);

  double cycle_s_;
  RandomSource random_;
  std::vector<std::string_view> keys_;
  std::vector<std::string_view> warm_up_keys_;  // the keys but "fewer", so no field starts thinned
  int warm_up_left_ = 0;
  float cycle_start_ = 0;
  double next_change_s_ = 0;  // seconds into the cycle
};

// What the screensaver shows, and how.
struct ScreensaverSettings {
  double cycle_s = 60;                   // each display's time on screen
  std::vector<const Display*> displays;  // those that take part, in menu order; empty: all
  bool shuffle = false;                  // a new random order each round instead of the menu's
  DisplayStarts starts;                  // where the displays start
  Lang lang = Lang::nl;                  // the language of the screen's names
};

// Runs the displays in turn on `host`, each entered afresh for one cycle, forever, with the
// readouts hidden; it ends only by exception (Terminated, ServiceError, or the replay host's
// end). A fixed `seed` replaces the clock reading as the random seed; `trace`, when given,
// receives every service call.
[[noreturn]] void run_screensaver(Host& host, const ScreensaverSettings& settings,
                                  std::optional<double> seed = std::nullopt, std::ostream* trace = nullptr);

// The order of one round: `displays` shuffled by `random`, never opening with `previous`
// (the last display of the round before) when another can.
std::vector<const Display*> shuffled_round(std::vector<const Display*> displays, RandomSource& random,
                                           const Display* previous);

}  // namespace novalik
