// The disc display's field as the benches draw it: 250 small discs at fixed places, and the
// step that clears one black up to black, makes it one larger (none past its largest) and
// draws its blue outline and the fill inside.
#pragma once

#include <cstdint>
#include <vector>

namespace novalik::bench {

// The next of a fixed sequence of places, the same in every run.
inline std::uint32_t next_seed(std::uint32_t& seed) { return seed = seed * 1664525U + 1013904223U; }

struct Disc {
  int x, y, colour, radius, largest;
};

// The field, each disc drawn through `circle(disc, colour)` and `fill(disc, colour, border)`.
template <typename Circle, typename Fill>
std::vector<Disc> draw_disc_field(std::uint32_t& seed, Circle circle, Fill fill) {
  std::vector<Disc> field(250);
  for (Disc& d : field) {
    d.x = static_cast<int>(next_seed(seed) >> 8) % 639 + 1;
    d.y = static_cast<int>(next_seed(seed) >> 8) % 449 + 1;
    d.colour = static_cast<int>(next_seed(seed) >> 8) % 15 + 1;
    d.largest = d.radius = static_cast<int>(next_seed(seed) >> 8) % 5 + 1;
    circle(d, 1);
    fill(d, d.colour, 1);
  }
  return field;
}

template <typename Circle, typename Fill>
void disc_step(std::vector<Disc>& field, std::uint32_t& seed, Circle circle, Fill fill) {
  Disc& d = field[(next_seed(seed) >> 8) % field.size()];
  fill(d, 0, 0);
  d.radius = (d.radius + 1) % d.largest;
  circle(d, 1);
  fill(d, d.colour, 1);
}

}  // namespace novalik::bench
