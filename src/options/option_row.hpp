// One row of an option table, which tools take it, and the state the desktop rows write.
#pragma once

#include <array>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "core/lang.hpp"
#include "displays/display_table.hpp"
#include "options/desktop_options.hpp"

// The page shows neither --help nor the manual page (NOVALIK_DOC leaves their texts out of its
// build), nor does it read the rows that do not name it, so it leaves their reading out too
// (their readers are [[maybe_unused]] for that build).
#ifdef __EMSCRIPTEN__
#define NOVALIK_DESKTOP_ONLY(apply) nullptr
#else
#define NOVALIK_DESKTOP_ONLY(apply) apply
#endif

namespace novalik::options {

// The values an option takes: the check, its --help line and its error line read the same one.
// Its ends are whole numbers, written without the C library's number formatting, which the
// page would otherwise carry.
struct Range {
  int low;
  bool above_low;  // the low end itself is refused
  int high;

  bool holds(double v) const { return (above_low ? v > low : v >= low) && v <= high; }
  // As --help and the command line's error lines write it, in `lang`.
  std::string text(Lang lang = english()) const {
    // TRANSLATORS: On the terminal, in novalik-replay's too, a range of values in --help and the command line's error
    // lines, one line: "above 0 and up to 100"; {1} is the low end, itself refused, {2} the high end.
    constexpr std::string_view above = C_("command line", "boven {1} en tot en met {2}");
    // TRANSLATORS: On the terminal, in novalik-replay's too, a range in --help and the command line's error lines, one
    // line, after "from" in some of them: "1 to 16"; {1} and {2} are its ends.
    constexpr std::string_view from_to = N_("{1} tot en met {2}");
    return filled(tr(lang, above_low ? above : from_to), {number(low), number(high)});
  }
  // The same in the page's words, in `lang`.
  std::string page_text(Lang lang) const {
    return filled(tr(lang, above_low ? N_("boven {1} en tot en met {2}") : N_("van {1} tot en met {2}")),
                  {number(low), number(high)});
  }

 private:
  static std::string number(int v) { return std::to_string(v); }
};

// The programs that take an option; a row names every one that does.
enum Tool : unsigned {
  desktop = 1u << 0,  // novalik on the desktop, and as a screensaver hack
  page = 1u << 1,     // the web page, as ?name=value, a switch as ?name
  replay = 1u << 2,   // novalik-replay
};

template <typename State>
struct Row {
  unsigned tools;  // the `Tool`s that take it
  std::string_view name;
  std::string_view hack_name;  // the form screensaver hacks take, one dash; "" for none
  std::string_view argument;   // what --help calls its value; "" for a switch
  // Its --help text; "{range}" stands for the range's text, "{displays}" for the display names.
  std::string_view help;
  const Range* range;
  // Reads `value` into the state; a refused value throws the tool's error.
  void (*apply)(State&, const std::string& value);
  // Its entry in the manual page after the line naming its forms, roff; "{range}" as in `help`.
  std::string_view manual = {};
  // What the page says the value must be ("een getal {range}"), for its error line.
  std::string_view page_value = {};
  // A display's start setting: the display and its setting, which the reading takes instead of `apply`.
  const Display* display = nullptr;
  const Setting* setting = nullptr;
};

// The row of `rows` that `tool` takes under the name `arg` (or its hack form, where `hack_forms`).
template <typename State>
const Row<State>* find_row(std::span<const Row<State>> rows, std::string_view arg, unsigned tool, bool hack_forms) {
  for (const Row<State>& row : rows) {
    if ((row.tools & tool) == 0) continue;
    if (arg == row.name || (hack_forms && !row.hack_name.empty() && arg == row.hack_name)) return &row;
  }
  return nullptr;
}

// Refuses the command line: `message` names the option and the value.
[[noreturn]] inline void refuse(const std::string& message) { throw UsageError{message}; }
// The same in `lang`: `dutch` looked up, its {1}, {2}... filled in from `values`.
[[noreturn]] inline void refuse(Lang lang, std::string_view dutch,
                                std::initializer_list<std::string_view> values = {}) {
  throw UsageError{filled(tr(lang, dutch), values), lang};
}

// `text` with its first `field` replaced by `by`.
inline std::string replaced(std::string text, std::string_view field, const std::string& by) {
  if (const auto at = text.find(field); at != std::string::npos) text.replace(at, field.size(), by);
  return text;
}

// What the program-wide rows have read so far, with what the checks after the last option need to know.
struct Reading {
  DesktopOptions options;
  Lang says = english();  // the language of the refusals
  bool cycle_given = false;
  bool window_given = false;
  bool choice_given = false;  // --displays, --without or --shuffle
  bool root = false;
  bool own_window = false;
  std::array<bool, std::size(display_table)> taking_part = [] {
    std::array<bool, std::size(display_table)> all{};
    all.fill(true);
    return all;
  }();
};

using OptionRow = Row<Reading>;

// The program's options, one row each, in the order --help and the manual list them. The
// replay tool's own options are a table of the same rows beside it; a row here that names
// the replay tool is read by it too.
extern const std::span<const OptionRow> option_table;

// `row`'s --help text in `lang`, its {range}, {start}, {displays} and {langs} filled in.
std::string help_text(const OptionRow& row, Lang lang);

// Reads `value` as `row` of the program's table takes it; a refused value throws UsageError.
void read_row(const OptionRow& row, Reading& r, const std::string& value);

}  // namespace novalik::options
