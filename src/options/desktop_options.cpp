// The desktop program's command line and the page's settings, read through the table of options.
#include "options/desktop_options.hpp"

#include <string>
#include <utility>
#include <vector>

#include "options/option_row.hpp"
#include "options/option_values.hpp"

namespace novalik {

namespace {

using options::desktop;
using options::OptionRow;
using options::page;
using options::Reading;
using options::refuse;

// What no single start option can see: the twinkling stars are some of the stars.
bool twinkles_above_stars(const DisplayStarts& starts) {
  const auto stars = starts.chosen("flonkering", "stars");
  const auto twinkles = starts.chosen("flonkering", "twinkles");
  return stars && twinkles && *twinkles > *stars;
}

// The language the command line asks for with --lang, where its first --lang names one the
// program speaks; else the terminal's from `variable` (English without it). Read before the
// rest, so every refusal, also of an option before --lang, speaks it.
Lang refusals_lang(const std::vector<std::string>& args, const char* (*variable)(const char* name)) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto eq = arg.find('=');
    const std::string name = arg.rfind("--", 0) == 0 && eq != std::string::npos ? arg.substr(0, eq) : arg;
    const OptionRow* row = options::find_row(options::option_table, name, desktop, true);
    if (row == nullptr || row->argument.empty()) continue;
    const bool inline_value = name.size() != arg.size();
    if (!inline_value && i + 1 >= args.size()) break;
    const std::string value = inline_value ? arg.substr(eq + 1) : args[++i];
    if (row->name == "--lang") {
      if (const auto lang = lang_named(value)) return *lang;
      break;  // a bad --lang is refused in the terminal's language
    }
  }
  return variable != nullptr ? terminal_lang_from_environment(variable) : english();
}

}  // namespace

std::optional<unsigned long> parse_window_id(const std::string& text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  unsigned long long v = 0;
  for (const char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return std::nullopt;
    v = v * (hex ? 16 : 10) + static_cast<unsigned>(d);
  }
  if (v == 0 || v > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<unsigned long>(v);
}

DesktopOptions parse_desktop_options(const std::vector<std::string>& args, const char* daemon_window,
                                     const char* (*variable)(const char* name)) {
  Reading r;
  r.says = refusals_lang(args, variable);
  r.options.says = r.says;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inline_value;
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inline_value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    const OptionRow* row = options::find_row(options::option_table, arg, desktop, true);
    if (row == nullptr) {
      // TRANSLATORS: On the terminal, a command line's error line: {1} is the option given, in quotes.
      const std::string_view unknown = N_("onbekende optie {1}");
      // TRANSLATORS: On the terminal, a command line's error line: {1} is the argument given (no option), in quotes.
      const std::string_view unexpected = N_("onverwacht argument {1}");
      refuse(r.says, arg.rfind('-', 0) == 0 ? unknown : unexpected, {in_quotes(arg)});
    }
    std::string value;
    if (row->argument.empty()) {
      // TRANSLATORS: On the terminal, a command line's error line: {1} is the option, as --help names it.
      if (inline_value) refuse(r.says, N_("optie {1} neemt geen waarde"), {row->name});
    } else if (inline_value) {
      value = *inline_value;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      // TRANSLATORS: On the terminal, a command line's error line: {1} is the option as it was given.
      refuse(r.says, N_("optie {1} vraagt een waarde"), {arg});
    }
    options::read_row(*row, r, value);
    // The first of --help and --version wins, whatever follows it.
    if (r.options.help || r.options.version) return r.options;
  }
  DesktopOptions& options = r.options;
  // TRANSLATORS: On the terminal, a command line's error line; the options' names stay as they are.
  if (r.cycle_given && !options.screensaver) refuse(r.says, N_("--cycle geldt alleen met --screensaver"));
  if (r.choice_given && !options.screensaver)
    // TRANSLATORS: On the terminal, a command line's error line; the options' names stay as they are.
    refuse(r.says, N_("--displays, --without en --shuffle gelden alleen met --screensaver"));
  if (r.own_window && (r.root || r.window_given))
    // TRANSLATORS: On the terminal, a command line's error line; the options' names stay as they are.
    refuse(r.says, N_("--window tekent in een eigen venster: niet met --root of --window-id"));
  for (std::size_t i = 0; i < r.taking_part.size(); ++i) {
    if (r.taking_part[i]) options.displays.emplace_back(display_table[i].name);
  }
  // Nothing left out would be a black screen: then they all take part, and the caller says so.
  if (options.displays.empty()) {
    options.every_display_left_out = true;
    for (const Display& display : display_table) options.displays.emplace_back(display.name);
  }
  if (options.screensaver && twinkles_above_stars(options.starts)) {
    // A saver settings dialog can save such a pair, and a daemon has no one to show a refusal
    // to: the twinkles come down to the stars, as the keys hold them.
    const int stars = static_cast<int>(*options.starts.chosen("flonkering", "stars"));
    const std::string twinkles = std::to_string(static_cast<int>(*options.starts.chosen("flonkering", "twinkles")));
    const std::string_view settled =
        // TRANSLATORS: On the terminal, a line as the screensaver starts: {1} is the twinkles given, {2}
        // the stars given, {3} where the twinkles start instead (the same number).
        N_("--flonkering-twinkles {1} ligt boven --flonkering-stars {2}, dus de flonkeringen beginnen bij {3}");
    options.starts_settled = filled(tr(r.says, settled), {twinkles, std::to_string(stars), std::to_string(stars)});
    options.starts.choose("flonkering", "twinkles", stars);
  }
  check_display_starts(options, r.says);
  if (options.screensaver) {
    if (!r.window_given && !r.own_window && daemon_window != nullptr && *daemon_window != '\0') {
      const auto id = parse_window_id(daemon_window);
      // TRANSLATORS: On the terminal, a command line's error line: {1} is the variable's value, in quotes.
      if (!id) refuse(r.says, N_("XSCREENSAVER_WINDOW bevat geen X-venster-id: {1}"), {in_quotes(daemon_window)});
      options.foreign_window = *id;
    }
    options.root_window = r.root && options.foreign_window == 0;
    options.mute = true;  // the screensaver plays no tunes, so it takes no sound device
  }
  return options;
}

DesktopOptions parse_page_options(const std::vector<std::pair<std::string, std::string>>& settings) {
  Reading r;
  for (const auto& [name, value] : settings) {
    const OptionRow* row = options::find_row(options::option_table, "--" + name, page, false);
    if (row == nullptr) continue;
    // A refusal speaks the language chosen so far: the page names its own choice first.
    const Lang lang = r.options.lang.value_or(Lang::nl);
    if (row->argument.empty() && !value.empty()) {
      refuse(filled(tr(lang, N_("?{1} neemt geen waarde, niet {2}")), {name, in_quotes(value)}));
    }
    try {
      options::read_row(*row, r, value);
    } catch (const UsageError&) {
      std::string needs(tr(lang, row->page_value));
      if (row->range != nullptr) needs = options::replaced(needs, "{range}", row->range->page_text(lang));
      needs = options::replaced(needs, "{langs}", lang_codes());
      refuse(filled(tr(lang, N_("?{1} moet {2} zijn, niet {3}")), {name, needs, in_quotes(value)}));
    }
  }
  if (twinkles_above_stars(r.options.starts)) {
    refuse(std::string(
        tr(r.options.lang.value_or(Lang::nl), N_("?flonkering-twinkles mag niet boven ?flonkering-stars liggen"))));
  }
  return r.options;
}

void check_display_starts(const DesktopOptions& options, Lang says) {
  if (twinkles_above_stars(options.starts)) {
    // TRANSLATORS: On the terminal, in novalik-replay's too, a command line's error line: {1} is the twinkles given,
    // {2} the stars given.
    refuse(says, N_("--flonkering-twinkles {1} ligt boven --flonkering-stars {2}"),
           {std::to_string(static_cast<int>(*options.starts.chosen("flonkering", "twinkles"))),
            std::to_string(static_cast<int>(*options.starts.chosen("flonkering", "stars")))});
  }
}

}  // namespace novalik
