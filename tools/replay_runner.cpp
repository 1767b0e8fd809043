// The scripted runner: options, the run on the replay host, and how it ends.
#include "tools/replay_runner.hpp"

#include <algorithm>
#include <cmath>

#include "core/lang.hpp"
#include "core/numeric.hpp"
#include "core/trace.hpp"
#include "displays/display_table.hpp"
#include "options/desktop_options.hpp"
#include "options/option_row.hpp"
#include "options/option_values.hpp"
#include "shell/program.hpp"

namespace novalik {

namespace {

// How --keys names a key that is not one printable character.
struct KeyName {
  std::string_view name;
  // What the console gets for the key; `key_list_name` looks it up the other way round, from text
  // to name.
  std::string_view text;
};

// "comma" needs a name because `parse_key_list` splits the list at each comma before the items are
// looked at.
const KeyName key_names[] = {
    {"up", key_up},      {"down", key_down},   {"left", key_left}, {"right", key_right},         {"enter", key_enter},
    {"esc", key_escape}, {"space", key_space}, {"tab", key_tab},   {"backspace", key_backspace}, {"comma", ","},
    {"home", key_home},  {"end", key_end},     {"pgup", key_pgup}, {"pgdn", key_pgdn},           {"ins", key_insert},
    {"del", key_delete}, {"f12", key_f12},
};

[[noreturn]] void bad(const std::string& message) { throw OptionError{message}; }

// The largest --tick; the option's help and its error message spell the same limit out as 86400,
// so the three change together.
constexpr double max_tick_s = seconds_per_day;

// Splits at the first colon, so "5::" is the colon key at poll 5, while ":up" is refused. Equal
// poll numbers may follow each other; a smaller one is refused, which keeps the list sorted by
// poll.
ScriptedKey parse_key_item(const std::string& item, long long previous_n) {
  const auto colon = item.find(':');
  if (colon == std::string::npos || colon == 0) bad("--keys item " + in_quotes(item) + " is not N:KEY");
  const auto n = parse_digits(std::string_view(item).substr(0, colon));
  if (!n) bad("--keys item " + in_quotes(item) + " has no whole number before ':'");
  if (*n < previous_n) bad("--keys item " + in_quotes(item) + " comes before the item ahead of it");
  const std::string name = item.substr(colon + 1);
  // A lone modifier has no text; the flag alone marks it.
  if (name == "shift") return {*n, "", true};
  for (const KeyName& key : key_names) {
    if (name == key.name) return {*n, std::string(key.text)};
  }
  // Names are tried before single characters, yet "f" is still the letter, as each name here is
  // longer than one character. "f11" is in neither the table nor this loop, so it ends in the
  // error below.
  for (int f = 1; f <= 10; ++f) {
    if (name == "f" + std::to_string(f)) return {*n, function_key(f)};
  }
  // Printable ASCII stands for itself, case kept: "9:x" and "9:X" are different keys.
  if (name.size() == 1 && name[0] >= 32 && name[0] <= 126 && name[0] != ',') return {*n, name};
  bad("--keys item " + in_quotes(item) + " names no key");
}

// Checks the form alone; the range is left to the row that calls it.
double parse_number(const std::string& option, const std::string& text) {
  const auto value = parse_decimal(text);
  if (!value) bad(option + " needs a number, not " + in_quotes(text));
  return *value;
}

// What the command line has given so far: the tool's own options, and the program's that it takes.
struct ReplayReading {
  // Filled by the rows of `replay_rows`.
  ReplayOptions options;
  // Filled by the program's rows through `options::read_row`; `parse_replay_options` copies the
  // language and the display starts from it at the end.
  options::Reading shared;
};

using ReplayRow = options::Row<ReplayReading>;
using options::replay;

// An empty path later means that the option was not given, so "--png=" has to be refused here or
// it would pass as no --png at all.
const std::string& file_name(const std::string& option, const std::string& value) {
  if (value.empty()) bad(option + " needs a file name");
  return value;
}

// `least` is 0 for --max-polls but 1 for --frames, where 0 is the stored sign for no limit.
long long whole_number(const std::string& option, const std::string& value, long long least) {
  const auto n = parse_digits(value);
  if (!n || *n < least) {
    bad(option + " needs a whole number of at least " + std::to_string(least) + ", not " + in_quotes(value));
  }
  return *n;
}

// The tool's own options; what each refuses and how it says so is the tool's interface.
const ReplayRow replay_rows[] = {
    {replay, "--run", "", "NAME", "required: program, menu, help or a display ({displays})", nullptr,
     [](ReplayReading& r, const std::string& value) {
       // `run_replay` relies on this check: it follows the display pointer of a name that is not
       // program, menu or help without testing it.
       if (!is_run_name(value)) bad("--run does not know " + in_quotes(value));
       r.options.run = value;
     }},
    {replay, "--random", "", "FILE",
     "the random values, one decimal in [0, 1) a line, in order; default: the program's own generator", nullptr,
     [](ReplayReading& r, const std::string& value) { r.options.random_file = std::make_shared<RandomFile>(value); }},
    {replay, "--keys", "", "N:KEY,...",
     "keys arriving at poll N, N never less than the one before: up, down, left, right, enter, esc, space, tab, "
     "backspace, comma, home, end, pgup, pgdn, ins, del, f1 to f10, f12, shift (a lone modifier) or one printable "
     "character",
     nullptr, [](ReplayReading& r, const std::string& value) { r.options.keys = parse_key_list(value); }},
    {replay, "--clock", "", "START", "seconds since midnight at the start (0 to below 86400; default 36000)", nullptr,
     [](ReplayReading& r, const std::string& value) {
       r.options.clock_start = parse_number("--clock", value);
       if (r.options.clock_start < 0 || r.options.clock_start >= 86400) bad("--clock must lie in [0, 86400)");
     }},
    {replay, "--tick", "", "T", "seconds the clock moves a poll (above 0, at most 86400; default 0.01)", nullptr,
     [](ReplayReading& r, const std::string& value) {
       // The negated comparison would refuse a NaN too. A tick of 0 is refused because the clock
       // would then stand still from poll to poll.
       r.options.tick = parse_number("--tick", value);
       if (!(r.options.tick > 0) || r.options.tick > max_tick_s) bad("--tick must be above 0 and at most 86400");
     }},
    {replay, "--max-polls", "", "N", "end the run once the polls pass N (default 100000)", nullptr,
     [](ReplayReading& r, const std::string& value) { r.options.max_polls = whole_number("--max-polls", value, 0); }},
    {replay, "--trace", "", "", "print every service call, one a line, and how the run ended", nullptr,
     [](ReplayReading& r, const std::string&) { r.options.trace = true; }},
    {replay, "--gif", "", "FILE", "film the run as an animated GIF, a frame per screen refresh", nullptr,
     [](ReplayReading& r, const std::string& value) { r.options.gif_path = file_name("--gif", value); }},
    {replay, "--frames", "", "N", "with --gif: end the run after N refreshes", nullptr,
     [](ReplayReading& r, const std::string& value) { r.options.gif_frames = whole_number("--frames", value, 1); }},
    {replay, "--png", "", "FILE", "write the final screen as a 640x480 PNG; - for standard output", nullptr,
     [](ReplayReading& r, const std::string& value) { r.options.png_path = file_name("--png", value); }},
    {replay, "--icon", "", "SIZE,SIDE,BRIGHTEST",
     "with --png: the screen's middle SIDE x SIDE square as a SIZE x SIZE icon, BRIGHTEST per cent and above full",
     nullptr,
     [](ReplayReading& r, const std::string& value) {
       // Only the shape is judged here; whether --png is there as well has to wait until all
       // arguments are read, since the options come in any order.
       r.options.icon = parse_icon_shape(value);
       if (!r.options.icon) bad("--icon needs SIZE,SIDE,BRIGHTEST (1-1024, 1-480, 1-100), not " + in_quotes(value));
     }},
};

// The tool speaks Dutch unless told, whatever the locale, unlike the program whose row it shares;
// it takes every language built in.
std::string lang_help() {
  // Turns a list such as "a, b, c" into "a, b or c"; a single code has no separator and stays as
  // it is.
  std::string codes = lang_codes();
  const std::size_t last = codes.rfind(", ");
  if (last != std::string::npos) codes.replace(last, 2, " or ");
  return "the texts' language: " + codes + " (default nl, whatever the locale says)";
}

// One option's lines of --help: its forms, then its text folded to 80 columns from column 30.
std::string usage_entry(std::string_view name, std::string_view argument, const std::string& help) {
  constexpr std::size_t help_column = 30;
  constexpr std::size_t width = 80;
  std::string out = "  " + std::string(name);
  if (!argument.empty()) out += " " + std::string(argument);
  // At least one space must part the forms from the text. "  --run NAME" is 12 characters and gets
  // 18 spaces; 29 characters still fit with one space, and from 30 on the text starts on a line of
  // its own.
  out +=
      out.size() + 1 > help_column ? "\n" + std::string(help_column, ' ') : std::string(help_column - out.size(), ' ');
  std::size_t column = help_column;
  bool first = true;
  for (std::size_t start = 0; start < help.size();) {
    // The last word has no space after it, so the end is held to the text's size; `start` then
    // steps past that size and the loop stops.
    const std::size_t end = std::min(help.find(' ', start), help.size());
    const std::size_t word = end - start;
    // The 1 is the space before the word: at column 75 a word of 4 fills the line to 80 and one of
    // 5 moves down. The first word of a line is exempt, so one wider than the 50 columns overruns
    // instead of being wrapped again and again.
    if (!first && column + 1 + word > width) {
      out += "\n" + std::string(help_column, ' ');
      column = help_column;
      first = true;
    }
    if (!first) {
      out += ' ';
      ++column;
    }
    out.append(help, start, word);
    column += word;
    first = false;
    start = end + 1;
  }
  return out + "\n";
}

}  // namespace

// Takes the three fixed names and whatever `find_display` knows, so a new display needs no change
// here.
bool is_run_name(const std::string& name) {
  if (name == "program" || name == "menu" || name == "help") return true;
  return find_display(name) != nullptr;
}

// The reverse of `parse_key_item`. The table comes first so that a comma gives "comma" and not a
// bare "," that would split the list; text with no name of its own, such as "x", is returned
// unchanged.
std::string key_list_name(std::string_view text) {
  for (const KeyName& key : key_names) {
    if (text == key.text) return std::string(key.name);
  }
  for (int f = 1; f <= 10; ++f) {
    if (text == function_key(f)) return "f" + std::to_string(f);
  }
  return std::string(text);
}

// An empty list means no keys, but an empty item inside a list is an error. "1:up," is refused
// too: the search goes on after the last comma and finds an empty item there.
std::vector<ScriptedKey> parse_key_list(const std::string& list) {
  std::vector<ScriptedKey> keys;
  if (list.empty()) return keys;
  long long previous_n = 0;
  std::size_t start = 0;
  for (;;) {
    const auto comma = list.find(',', start);
    const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item.empty()) bad("--keys has an empty item");
    keys.push_back(parse_key_item(item, previous_n));
    // Hands each poll number on as the lower bound of the next, so "3:up,1:enter" fails at its
    // second item.
    previous_n = keys.back().n;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return keys;
}

// Built from the same rows that `parse_replay_options` searches, so an option added to a table
// shows up here without further work.
std::string replay_usage() {
  std::string usage =
      "Usage: novalik-replay --run NAME [OPTION]...\n"
      "       novalik-replay --list-displays | --help\n"
      "Runs NOVALIK's own routines headless on a scripted host: no window, no sound, no waiting.\n"
      "Every option also takes the form --name=value.\n\n";
  for (const ReplayRow& row : replay_rows) {
    usage +=
        usage_entry(row.name, row.argument, options::replaced(std::string(row.help), "{displays}", display_names()));
  }
  for (const options::OptionRow& row : options::option_table) {
    // `tools` is a set of bits; a program row counts for this tool when its `replay` bit is set.
    if ((row.tools & options::replay) == 0) continue;
    // --lang gets its own text because its default differs from the program's; the other shared
    // rows are printed in English.
    usage +=
        usage_entry(row.name, row.argument, row.name == "--lang" ? lang_help() : options::help_text(row, english()));
  }
  // `replay_rows` has no row for this option or for --help, so their lines are written out by
  // hand.
  usage += usage_entry("--list-displays", "",
                       "print the displays in menu order, one a line: the --run name, its steps a second and the "
                       "keys it reads, separated by tabs; run nothing");
  usage += usage_entry("--help", "", "print this and exit");
  return usage;
}

// Applies each option as it is met, so a repeated option of the tool's own overwrites the earlier
// value. Checks that involve two options, and the one for a missing --run, come after the loop.
ReplayOptions parse_replay_options(const std::vector<std::string>& args) {
  ReplayReading r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    // --name=value is --name value, as the program takes it.
    std::optional<std::string> inline_value;
    // Only the first '=' splits, so "--keys=1:=" has the value "1:=". "--png=" gives an empty
    // value that is present, which differs from no value at all.
    if (const auto eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
      inline_value = option.substr(eq + 1);
      option.resize(eq);
    }
    // The tool's own rows first, then those of the program's that name it.
    const ReplayRow* own = options::find_row<ReplayReading>(replay_rows, option, options::replay, false);
    // Searched only when the tool has no row of that name, so an own row hides a shared one.
    const options::OptionRow* shared =
        own != nullptr ? nullptr : options::find_row(options::option_table, option, options::replay, false);
    if (own == nullptr && shared == nullptr) bad("unknown option " + in_quotes(option));
    std::string value;
    // An empty `argument` marks a plain switch: it refuses an inline value and leaves the next
    // argument to be read as an option.
    if ((own != nullptr ? own->argument : shared->argument).empty()) {
      if (inline_value) bad(option + " takes no value");
    } else if (inline_value) {
      value = *inline_value;
    } else {
      if (i + 1 >= args.size()) bad(option + " needs a value");
      // The next argument is taken whatever it looks like, so "-" works as a file name, and so
      // would "--trace". The increment keeps the loop from reading it again as an option.
      value = args[++i];
    }
    if (own != nullptr) {
      own->apply(r, value);
    } else {
      // The program's rows throw `UsageError`; it is turned into `OptionError` so that the caller
      // has one type to catch.
      try {
        options::read_row(*shared, r.shared, value);
      } catch (const UsageError& e) {
        bad(e.message);
      }
    }
  }
  // Done after the loop, when the start options are complete whatever their order.
  try {
    check_display_starts(r.shared.options);
  } catch (const UsageError& e) {
    bad(e.message);
  }
  ReplayOptions& options = r.options;
  // The shared reading leaves `lang` empty when --lang was not given, and that is where the Dutch
  // default comes in.
  options.lang = r.shared.options.lang.value_or(Lang::nl);
  options.starts = r.shared.options.starts;
  if (options.run.empty()) bad("--run is required");
  if (options.gif_frames > 0 && options.gif_path.empty()) bad("--frames applies only with --gif");
  if (options.icon && options.png_path.empty()) bad("--icon applies only with --png");
  return options;
}

// `options.run` must have passed `is_run_name`. The result owns host, recorder and console through
// pointers, so the references between them stay good when it is moved to the caller; its members
// are destroyed in reverse order, the console before what it draws on.
ReplayResult run_replay(const ReplayOptions& options, std::ostream* trace_out,
                        const std::function<void(Console&)>& prepare) {
  ReplayResult result;
  result.host = std::make_unique<ReplayHost>(options.keys, options.clock_start, options.tick, options.max_polls);
  Host* drawn_on = result.host.get();
  if (!options.gif_path.empty()) {
    result.recorder = std::make_unique<GifRecorder>(*result.host, options.gif_path, options.gif_frames);
    // The recorder stands between the console and the host, so the console has to be built on it
    // from the start.
    drawn_on = result.recorder.get();
  }
  result.console = std::make_unique<Console>(*drawn_on);
  Console& con = *result.console;
  // Runs before the language is set, so a language chosen in `prepare` is overwritten below.
  if (prepare) prepare(con);
  // The lambda holds its own share of the file, which keeps it open as long as the console may
  // draw from it. The reading position is shared too: a second run with the same options goes on
  // where the first one stopped.
  if (options.random_file) con.use_scripted_random([file = options.random_file] { return file->next(); });
  con.set_lang(options.lang);

  ProgramValues program = initial_program_values(options.starts);
  // Followed only in the last branch below, where the name has to be a display's.
  const Display* display = find_display(options.run);
  if (options.run != "program") {
    // The runner's own set-up: seeded as start-up would be at the start clock, untraced.
    con.seed_random(double{con.clock_seconds()});
    // The menu is seeded but gets neither the cleared screen nor the colour; help and the single
    // displays get all three.
    if (options.run != "menu") {
      con.clear_screen();
      con.set_text_colour(11);
    }
  }
  // Placed after the set-up, or the seeding and clearing above would appear in the trace as calls
  // of the run.
  if (options.trace) con.set_trace(trace_out);

  try {
    if (options.run == "program") {
      // The whole program is handed the starts themselves; the menu and a single display work on
      // the values made from them above.
      run_program(con, std::nullopt, options.starts);
    } else if (options.run == "menu") {
      run_menu(con, program);
    } else if (options.run == "help") {
      show_help(con);
    } else {
      run_display(con, *display, program);
    }
    // Reached only when the routine comes back by itself; the other ends arrive as exceptions. All
    // but the one for used-up random values leave the exit status at 0.
    result.end = "returned";
  } catch (const Terminated&) {
    result.end = "terminate";
  } catch (const RunEnded& ended) {
    // The reason passes through as it was thrown and becomes the word on the trace's end line.
    result.end = ended.reason;
  } catch (const RandomExhausted&) {
    result.end = "random";
    result.exit_status = 3;
    // Leaves before the end line is written, so a trace cut short by used-up random values has
    // none. The screen drawn so far is still in the result.
    return result;
  }
  // `trace_out` may be null even with tracing asked for, hence both tests.
  if (trace_out && options.trace) *trace_out << "end " << result.end << '\n';
  return result;
}

}  // namespace novalik
