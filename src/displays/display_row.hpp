// What a row of the display table holds: everything the rest of the program knows about a
// display. The menu, the options and --help, the manual, the screensaver and its settings page,
// the page's key line and the tools all read it from there, so nothing lists the displays twice.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/console.hpp"
#include "core/host.hpp"
#include "core/keys.hpp"
#include "core/lang.hpp"
#include "displays/program_values.hpp"

// Texts that only the desktop's --help, manual and descriptions show: the page's build leaves
// them out, as it would otherwise carry them in every download (the tools built for Node.js keep them).
#if defined(__EMSCRIPTEN__) && !defined(NOVALIK_TOOL_BUILD)
#define NOVALIK_DOC(text) ""
#else
#define NOVALIK_DOC(text) text
#endif

namespace novalik {

// A start setting: where one of a display's settings stands on entry, the value its readout
// shows (a switch: on or off). Its option is --DISPLAY-NAME; unset, the display starts at `start`.
struct Setting {
  std::string_view name;
  SettingKind kind = SettingKind::whole;
  int low = 0;  // the keys' own range; a switch has none
  int high = 0;
  int start = 0;
  // The display has no single start for it (each star its own): `start` is then the settings
  // page's "unset", below `low`, which the page never passes on.
  bool own_start_each = false;
  std::string_view argument = "N";  // what --help calls its value
  // Its --help line and manual entry (roff); "{range}" stands for the range, "{start}" for `start`.
  std::string_view help;
  std::string_view manual;
  // On the screensaver's settings page: its label, and a slider's words at its ends ("" for the
  // number itself).
  std::string_view label;
  std::string_view low_label = {};
  std::string_view high_label = {};
};

struct Display {
  std::string_view name;   // as `novalik-replay --run` spells it; the menu shows it after " -> "
  std::string_view title;  // what it shows, for a host that describes the screen
  void (*run)(Console&, const ProgramValues&);
  double steps_per_second;                 // how fast the host runs the display's loop
  std::span<const KeyUse> uses;            // the setting keys it reads and what they change
  std::span<const std::string_view> keys;  // those keys in that order, from `uses`; any other key leaves
  std::span<const Setting> settings;       // where its settings start, one option each
  // Its part of the help pages under its name: what it shows, then a line for each of its keys.
  std::string_view help_title;
  std::span<const std::string_view> help_keys;
  // In English, for descriptions: what it shows, and its part of the manual's KEYS (roff, from
  // its .SS heading on).
  std::string_view summary;
  std::string_view manual_keys;

  // Its setting named `setting`; a name its row does not hold is a fault of the program, and ends it.
  const Setting& setting(std::string_view setting) const;
};

namespace display_keys {
inline constexpr std::string_view vertical[] = {key_up, key_down};
inline constexpr std::string_view horizontal[] = {key_left, key_right};
inline constexpr std::string_view trails[] = {key_full_stop};
inline constexpr std::string_view space[] = {key_space};
}  // namespace display_keys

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

// What a row says beside its name and routine.
struct DisplayWords {
  std::span<const Setting> settings;
  std::string_view help_title;
  std::span<const std::string_view> help_keys;
  std::string_view summary;
  std::string_view manual_keys;
};

// A table row: the keys come from the uses, so the two cannot disagree.
template <const auto& uses>
constexpr Display display_row(std::string_view name, std::string_view title,
                              void (*run)(Console&, const ProgramValues&), double steps_per_second,
                              const DisplayWords& words) {
  return {name,
          title,
          run,
          steps_per_second,
          uses,
          keys_of_uses<uses>,
          words.settings,
          words.help_title,
          words.help_keys,
          words.summary,
          words.manual_keys};
}

// A display's start values as its row declares them, read by the display on entry.
class StartValues {
 public:
  StartValues(const DisplayStarts& starts, std::string_view display);
  int whole(std::string_view setting) const;
  double decimal(std::string_view setting) const;
  bool on(std::string_view setting) const;
  // The value chosen for it, or none where the display starts on its own.
  std::optional<double> chosen(std::string_view setting) const;

 private:
  const DisplayStarts& starts_;
  std::string_view display_;
};

}  // namespace novalik
