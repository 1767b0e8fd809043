// Where each display's settings start on entry, when the user chose it; unset, the display's own start.
#pragma once

#include <optional>
#include <string_view>

namespace novalik {

// Each value is the one the display's readout shows for that setting.
struct DisplayStarts {
  std::optional<int> bolletjes_discs;
  std::optional<int> bolletjes_radius;  // every disc's largest radius; unset, each disc's own random start
  std::optional<int> flonkering_stars;
  std::optional<int> flonkering_twinkles;
  std::optional<int> rotatie_stars;
  std::optional<double> rotatie_step;  // degrees
  bool rotatie_trails = false;
  std::optional<int> zijraam_stars;
  std::optional<int> zijraam_speed;
  bool zijraam_trails = false;
  bool zijraam_frame = false;
  std::optional<int> cockpit_stars;
  std::optional<int> cockpit_zoom;
  bool cockpit_trails = false;
  bool cockpit_frame = false;

  // Whether any setting of the display named `display` starts elsewhere than its own start.
  bool moves(std::string_view display) const {
    if (display == "bolletjes") return bolletjes_discs || bolletjes_radius;
    if (display == "flonkering") return flonkering_stars || flonkering_twinkles;
    if (display == "rotatie") return rotatie_stars || rotatie_step || rotatie_trails;
    if (display == "zijraam") return zijraam_stars || zijraam_speed || zijraam_trails || zijraam_frame;
    if (display == "cockpit") return cockpit_stars || cockpit_zoom || cockpit_trails || cockpit_frame;
    return false;
  }
};

}  // namespace novalik
