// The star displays in menu order, one row each: the menu, its labels, the screensaver, the
// replay tool, the digest and the page's key line all read this table, so a new display is one
// more row.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/host.hpp"
#include "core/keys.hpp"
#include "core/lang.hpp"
#include "displays/displays.hpp"

namespace novalik {

struct Display {
  std::string_view name;   // as `novalik-replay --run` spells it; the menu shows it after " -> "
  std::string_view title;  // what it shows, for a host that describes the screen
  void (*run)(Console&, ProgramValues&);
  double steps_per_second;                 // how fast the host runs the display's loop
  std::span<const KeyUse> uses;            // the setting keys it reads and what they change
  std::span<const std::string_view> keys;  // those keys in that order, from `uses`; any other key leaves
};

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

// The keys a use list names, in its order, as one array with the program's lifetime.
template <const auto& uses>
inline constexpr auto keys_of_uses = [] {
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const KeyUse& use : uses) n += use.keys.size();
    return n;
  }();
  std::array<std::string_view, count> keys{};
  std::size_t i = 0;
  for (const KeyUse& use : uses) {
    for (const std::string_view key : use.keys) keys[i++] = key;
  }
  return keys;
}();

// A table row: the keys come from the uses, so the two cannot disagree.
template <const auto& uses>
constexpr Display display_row(std::string_view name, std::string_view title, void (*run)(Console&, ProgramValues&),
                              double steps_per_second) {
  return {name, title, run, steps_per_second, uses, keys_of_uses<uses>};
}

// Bolletjes takes several disc steps per refresh so the field shimmers; the others one a refresh.
inline constexpr Display display_table[] = {
    display_row<bolletjes_uses>("bolletjes", N_("Bolletjes: sterren als flonkerende schijven"), run_bolletjes, 500),
    display_row<flonkering_uses>("flonkering", N_("Flonkering: sterren als flonkerende kruisjes"), run_flonkering, 60),
    display_row<rotatie_uses>("rotatie", N_("Rotatie: een draaiende sterrensfeer"), run_rotatie, 60),
    display_row<window_uses>("zijraam", N_("Zijraam: raam op voorbijschuivende sterrenhemel"), run_zijraam, 60),
    display_row<window_uses>("cockpit", N_("Cockpit: raam op toesnellende sterrenhemel"), run_cockpit, 60),
};

// Its line in the menu.
std::string menu_label(const Display& display);

// Every display's name, in menu order, separated by ", ".
std::string display_names();
// The display named `name`, or nullptr.
const Display* find_display(std::string_view name);
// Whether `display` reads `key` as one of its settings.
bool uses_key(const Display& display, std::string_view key);

// Runs `display` with the host holding its loop to the display's step rate.
void run_display(Console& con, const Display& display, ProgramValues& program);

}  // namespace novalik
