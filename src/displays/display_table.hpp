// The star displays in menu order, one row each: the menu, its labels, the screensaver, the
// replay tool, the digest and the page's key line all read this table, so a new display is one
// more row.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/host.hpp"
#include "core/keys.hpp"
#include "core/lang.hpp"
#include "displays/displays.hpp"

namespace novalik {

struct Display {
  std::string_view name;        // as `novalik-replay --run` spells it
  std::string_view menu_label;  // its line in the menu
  std::string_view title;       // what it shows, for a host that describes the screen
  void (*run)(Console&, ProgramValues&);
  double steps_per_second;                 // how fast the host runs the display's loop
  std::span<const std::string_view> keys;  // the setting keys it reads; any other key leaves
  std::span<const KeyUse> uses;            // what those keys change, in the order of `keys`
};

inline constexpr std::string_view arrow_keys[] = {key_up, key_down, key_left, key_right};
// The arrows, then trails on or off and the clearing key.
inline constexpr std::string_view steering_keys[] = {key_up, key_down, key_left, key_right, key_full_stop, key_space};

namespace display_keys {
inline constexpr std::string_view vertical[] = {key_up, key_down};
inline constexpr std::string_view horizontal[] = {key_left, key_right};
inline constexpr std::string_view trails[] = {key_full_stop};
inline constexpr std::string_view space[] = {key_space};
}  // namespace display_keys

// What each display's keys change, as a host names them beside the screen.
inline constexpr KeyUse bolletjes_uses[] = {{display_keys::vertical, N_("grootte")},
                                            {display_keys::horizontal, N_("schijven")}};
inline constexpr KeyUse flonkering_uses[] = {{display_keys::vertical, N_("flonkering")},
                                             {display_keys::horizontal, N_("sterren")}};
inline constexpr KeyUse rotatie_uses[] = {{display_keys::vertical, N_("rotatiestap")},
                                          {display_keys::horizontal, N_("sterren")},
                                          {display_keys::trails, N_("sporen")},
                                          {display_keys::space, N_("wissen")}};
inline constexpr KeyUse window_uses[] = {{display_keys::vertical, N_("snelheid")},
                                         {display_keys::horizontal, N_("sterren")},
                                         {display_keys::trails, N_("sporen")},
                                         {display_keys::space, N_("raam")}};

// Bolletjes takes several disc steps per refresh so the field shimmers; the others one a refresh.
inline constexpr Display display_table[] = {
    {"bolletjes", " -> bolletjes", N_("Bolletjes: sterren als flonkerende schijven"), run_bolletjes, 500, arrow_keys,
     bolletjes_uses},
    {"flonkering", " -> flonkering", N_("Flonkering: sterren als flonkerende kruisjes"), run_flonkering, 60, arrow_keys,
     flonkering_uses},
    {"rotatie", " -> rotatie", N_("Rotatie: een draaiende sterrensfeer"), run_rotatie, 60, steering_keys, rotatie_uses},
    {"zijraam", " -> zijraam", N_("Zijraam: raam op voorbijschuivende sterrenhemel"), run_zijraam, 60, steering_keys,
     window_uses},
    {"cockpit", " -> cockpit", N_("Cockpit: raam op toesnellende sterrenhemel"), run_cockpit, 60, steering_keys,
     window_uses},
};

// Every display's name, in menu order, separated by ", ".
std::string display_names();
// The display named `name`, or nullptr.
const Display* find_display(std::string_view name);
// Whether `display` reads `key` as one of its settings.
bool uses_key(const Display& display, std::string_view key);

// Runs `display` with the host holding its loop to the display's step rate.
void run_display(Console& con, const Display& display, ProgramValues& program);

}  // namespace novalik
