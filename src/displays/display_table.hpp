// The star displays in menu order, one row each: the menu, the screensaver, the replay tool
// and the digest all read this table, so a new display is one more row.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/keys.hpp"
#include "displays/displays.hpp"

namespace novalik {

struct Display {
  std::string_view name;  // as `novalik-replay --run` spells it
  int menu_label;         // its entry in ProgramValues::menu_labels
  void (*run)(Console&, ProgramValues&);
  double steps_per_second;                 // how fast the host runs the display's loop
  std::span<const std::string_view> keys;  // the setting keys it reads; any other key leaves
  // For a host that names the keys: what the up and down arrows change, and what space does.
  std::string_view vertical;
  std::string_view space;
};

inline constexpr std::string_view arrow_keys[] = {key_up, key_down, key_left, key_right};
// The arrows, then trails on or off and the clearing key.
inline constexpr std::string_view steering_keys[] = {key_up, key_down, key_left, key_right, key_full_stop, key_space};

// Bolletjes takes several disc steps per refresh so the field shimmers; the others one a refresh.
inline constexpr Display display_table[] = {
    {"bolletjes", 0, run_bolletjes, 500, arrow_keys, "schijven", ""},
    {"flonkering", 1, run_flonkering, 60, arrow_keys, "flonkering", ""},
    {"rotatie", 2, run_rotatie, 60, steering_keys, "rotatiestap", "wissen"},
    {"zijraam", 3, run_zijraam, 60, steering_keys, "snelheid", "raam"},
    {"cockpit", 4, run_cockpit, 60, steering_keys, "snelheid", "raam"},
};

// Every display's name, in menu order, separated by ", ".
std::string display_names();
// The display named `name`, or nullptr.
const Display* find_display(std::string_view name);
// The display behind menu entry `menu_label`, or nullptr.
const Display* display_at_label(int menu_label);
// Whether `display` reads `key` as one of its settings.
bool uses_key(const Display& display, std::string_view key);

// Runs `display` with the host holding its loop to the display's step rate.
void run_display(Console& con, const Display& display, ProgramValues& program);

}  // namespace novalik
