// The desktop program's table of options, one row each, from which the reading, --help, the
// manual and the error lines all come; each display's start settings give rows of their own.
#include "options/desktop_options.hpp"

#include <algorithm>
#include <deque>
#include <iterator>
#include <vector>

#include "options/option_readers.hpp"
#include "options/option_row.hpp"
#include "options/option_values.hpp"

namespace novalik {

namespace {

using options::cycle_range;
using options::desktop;
using options::OptionRow;
using options::page;
using options::Range;
using options::read_cycle;
using options::read_displays;
using options::read_lang;
using options::read_scale;
using options::read_seed;
using options::read_speed;
using options::read_start;
using options::read_window_id;
using options::read_without;
using options::Reading;
using options::refuse;
using options::replay;
using options::scale_range;
using options::speed_range;

const OptionRow earlier_rows[] = {
    {desktop, "--fullscreen", "", "",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --fullscreen, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are.
         N_("begin op het hele scherm (Alt+Enter of F11 schakelt het om)")),
     nullptr, NOVALIK_DESKTOP_ONLY([](Reading& r, const std::string&) { r.options.fullscreen = true; }),
     NOVALIK_DOC(R"(Start on the whole screen.)")},
    {desktop, "--scale", "", "N",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --scale N, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are. {range} is the range, as "1 to 16".
         N_("teken elke pixel N keer N ({range}); standaard: de grootste die op het bureaublad past, waartoe een "
            "grotere N wordt verkleind")),
     &scale_range, NOVALIK_DESKTOP_ONLY(read_scale), NOVALIK_DOC(R"(Draw every pixel
.IR N \(mu N
times ({range}).
The default is the largest scale that fits the desktop; a larger
.I N
is cut to that one, with a line on standard error saying so.
In a window that another program made, the picture takes the largest scale that fits it.)")},
    {desktop | page, "--speed", "", "FACTOR",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --speed FACTOR, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are. {range} is the range, as "above 0 and up to 100".
         N_("laat de animaties FACTOR keer zo snel lopen ({range}; toetsen werken meteen)")),
     &speed_range, read_speed, NOVALIK_DOC(R"(Run the animations
.I FACTOR
times as fast ({range}).
However slow, a display answers a key at once: the wait for its next step ends.)"),
     N_("een getal {range}")},
    {desktop, "--mute", "", "",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --mute, folded to 80 columns after it; the names of options,
         // variables and the value stay as they are.
         N_("geen geluid; de deuntjes houden hun tijd")),
     nullptr, NOVALIK_DESKTOP_ONLY([](Reading& r, const std::string&) { r.options.mute = true; }),
     NOVALIK_DOC(R"(No sound; the tunes still take their time.)")},
    {desktop | page, "--seed", "", "N",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --seed N, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are.
         N_("een vast beginpunt voor het toeval in plaats van de klok, voor een herhaalbaar veld")),
     nullptr, read_seed, NOVALIK_DOC(R"(Seed the random source with
.I N
instead of the clock, so that a run can be repeated.)"),
     N_("een getal")},
    {desktop | page | replay, "--lang", "", "CODE",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --lang CODE, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are. {langs} is the language codes, separated by commas; the
         // variables' names stay as they are.
         N_("toon de teksten in de taal CODE, een van {langs} (nl: Nederlands, de eigen taal); standaard: de eerste "
            "van de talen van de gebruiker (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) die NOVALIK spreekt, Engels als dat "
            "er geen is, Nederlands waar niets is ingesteld of de locale C is")),
     nullptr, read_lang, NOVALIK_DOC(R"(Show the texts in the language
.IR CODE ,
one of {langs}
.RB ( nl
is Dutch, NOVALIK's own).
Without it the first of the user's languages that NOVALIK speaks is taken, from
.BR LANGUAGE ,
then
.BR LC_ALL ,
.B LC_MESSAGES
and
.BR LANG ;
a list that names none of them gives English, and C, POSIX or nothing set gives Dutch.
The usage and the error lines on the terminal speak the same language, chosen before the other
options are read, except that C, POSIX or nothing set gives English there.)"),
     N_("een van {langs}")},
};

// The rows after the displays' start settings, in the order --help lists them.
const OptionRow later_rows[] = {
    {desktop, "--screensaver", "", "",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --screensaver, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are.
         N_("de weergaven om beurten, zonder menu, uitlezingen of geluid; een toets, een klik of een beweging van de "
            "muis maakt er een einde aan")),
     nullptr, NOVALIK_DESKTOP_ONLY([](Reading& r, const std::string&) { r.options.screensaver = true; }),
     NOVALIK_DOC(R"(Run as a screensaver: the displays in turn, without the help pages,
the menu, the readouts or sound.
Each display starts from its entry settings varied by three to six of its own key
presses (any but
.BR Left ,
which would thin the field) before its first frame, and runs for one cycle;
every 2 to 5 seconds one of its settings changes through its own keys,
chosen at random.
In its own window (add
.B \-\-fullscreen
for the whole screen) the pointer is hidden, and a key press, a mouse button,
the mouse wheel or a movement of the mouse by more than 8 pixels ends the
program with status 0.)")},
    {desktop, "--cycle", "", "SECONDS",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --cycle SECONDS, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are. {range} is the range, as "above 0 and up to 3600".
         N_("met --screensaver: hoe lang elke weergave loopt ({range}; standaard 60)")),
     &cycle_range, NOVALIK_DESKTOP_ONLY(read_cycle), NOVALIK_DOC(R"(With
.BR \-\-screensaver :
how long each display runs, {range} seconds; 60 by default.)")},
    {desktop, "--displays", "", "LIST",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --displays LIST, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are. {displays} is the displays' names, separated by commas;
         // the names stay as they are.
         N_("met --screensaver: de weergaven die meedoen, namen gescheiden door komma's, zoals rotatie,cockpit "
            "({displays}; standaard: alle, in de volgorde van het menu)")),
     nullptr, NOVALIK_DESKTOP_ONLY(read_displays), NOVALIK_DOC(R"(With
.BR \-\-screensaver :
the displays that take part, as names separated by commas
{display-list},
such as
.BR rotatie,cockpit .
They still come in menu order.
All {display-count} take part by default.)")},
    {desktop, "--without", "", "NAME",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --without NAME, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are.
         N_("met --screensaver: laat één weergave weg; mag herhaald worden")),
     nullptr, NOVALIK_DESKTOP_ONLY(read_without), NOVALIK_DOC(R"(With
.BR \-\-screensaver :
leave out the display
.IR NAME ;
may be given more than once, and applies after an earlier
.BR \-\-displays .
With every display left out, all of them take part, and the program says so
in one line on standard error.)")},
    {desktop, "--shuffle", "", "",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --shuffle, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are.
         N_("met --screensaver: de weergaven elke ronde in een nieuwe willekeurige volgorde, nooit twee keer dezelfde "
            "achter elkaar")),
     nullptr, NOVALIK_DESKTOP_ONLY([](Reading& r, const std::string&) {
       r.options.shuffle = true;
       r.choice_given = true;
     }),
     NOVALIK_DOC(R"(With
.BR \-\-screensaver :
the displays in a new random order each round, never the same one twice in a row
when more than one takes part.)")},
    {desktop, "--window-id", "-window-id", "ID",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --window-id ID, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are.
         N_("als --screensaver, getekend in het X-venster ID (decimaal, of hexadecimaal na 0x); "
            "XSCREENSAVER_WINDOW doet hetzelfde voor --screensaver")),
     nullptr, NOVALIK_DESKTOP_ONLY(read_window_id), NOVALIK_DOC(R"(Run as
.B \-\-screensaver
inside the existing X window
.IR ID ,
given in decimal or as hexadecimal after \(lq0x\(rq, instead of opening a window.
The picture is scaled by the largest whole factor that fits, centred on black,
and follows the window when its size changes; a window smaller than
640\(mu480 shows the middle of the picture.
Input is ignored: the program that owns the window ends the run with a signal.
SIGTERM, SIGINT, SIGHUP or the destruction of the window ends the program with status 0.)")},
    {desktop, "--root", "-root", "",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --root, folded to 80 columns after it; the names of options,
         // variables and the value stay as they are.
         N_("als --screensaver, getekend in het venster dat XSCREENSAVER_WINDOW noemt, of anders in het rootvenster")),
     nullptr, NOVALIK_DESKTOP_ONLY([](Reading& r, const std::string&) {
       r.root = true;
       r.options.screensaver = true;
     }),
     NOVALIK_DOC(R"(Run as
.BR \-\-screensaver ,
drawn into the window that
.B XSCREENSAVER_WINDOW
names, as a screensaver daemon gives it, or else into the root window of the display,
as with
.BR \-\-window\-id .)")},
    {desktop, "--window", "-window", "",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --window, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are.
         N_("als --screensaver, in een eigen venster, ook waar XSCREENSAVER_WINDOW is ingesteld")),
     nullptr, NOVALIK_DESKTOP_ONLY([](Reading& r, const std::string&) {
       r.own_window = true;
       r.options.screensaver = true;
     }),
     NOVALIK_DOC(R"(Run as
.B \-\-screensaver
in a window of its own, even where
.B XSCREENSAVER_WINDOW
is set.
Not with
.B \-\-root
or
.BR \-\-window\-id .)")},
    {desktop, "--fps", "-fps", "",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --fps, folded to 80 columns after it; the names of options,
         // variables and the value stay as they are.
         N_("toon het aantal beelden per seconde in een hoek van het venster")),
     nullptr, NOVALIK_DESKTOP_ONLY([](Reading& r, const std::string&) { r.options.fps = true; }),
     NOVALIK_DOC(R"(Show the frame rate, the pictures shown in the last second per second, in the bottom left
corner of the window, on a black box over the picture.
The program's own screen is not drawn on: everything else shows as without it.)")},
    {desktop, "--stats", "", "",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --stats, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are.
         N_("schrijf bij het einde hoe gelijkmatig de beelden werden getoond")),
     nullptr, NOVALIK_DESKTOP_ONLY([](Reading& r, const std::string&) { r.options.stats = true; }),
     NOVALIK_DOC(R"(On exit, print one line on standard error saying how steadily frames were shown.)")},
    {desktop, "--help", "", "",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --help, folded to 80 columns after it; the names of options,
         // variables and the value stay as they are.
         N_("toon deze hulp en stop")),
     nullptr, NOVALIK_DESKTOP_ONLY([](Reading& r, const std::string&) { r.options.help = true; }),
     NOVALIK_DOC(R"(Show a summary of the options and exit.)")},
    {desktop, "--version", "", "",
     NOVALIK_DOC(
         // TRANSLATORS: On the terminal, --help's text for --version, folded to 80 columns after it; the names of
         // options, variables and the value stay as they are.
         N_("toon de versie en stop")),
     nullptr, NOVALIK_DESKTOP_ONLY([](Reading& r, const std::string&) { r.options.version = true; }),
     NOVALIK_DOC(R"(Show the version and exit.)")},
};

// The rows that a display's settings give, their texts filled in once for the whole run.
struct StartRows {
  std::deque<std::string> texts;  // each row's name, --help and manual text; a deque, so none moves
  std::deque<Range> ranges;
};

OptionRow start_row(StartRows& made, const Display& display, const Setting& setting) {
  const auto text = [&](std::string t) -> std::string_view { return made.texts.emplace_back(std::move(t)); };
  const std::string start = std::to_string(setting.start);
  const bool toggle = setting.kind == SettingKind::toggle;
  OptionRow row{desktop | page | replay,
                text("--" + std::string(display.name) + "-" + std::string(setting.name)),
                "",
                toggle ? "" : setting.argument,
                setting.help,  // its {start} filled in where it is shown, after its translation
                toggle ? nullptr : &made.ranges.emplace_back(Range{setting.low, false, setting.high}),
                nullptr,
                text(options::replaced(std::string(setting.manual), "{start}", start))};
  if (!toggle)
    row.page_value = setting.kind == SettingKind::whole ? N_("een heel getal {range}") : N_("een getal {range}");
  row.display = &display;
  row.setting = &setting;
  return row;
}

std::span<const OptionRow> all_rows() {
  static const std::vector<OptionRow> rows = [] {
    static StartRows made;
    std::vector<OptionRow> all(std::begin(earlier_rows), std::end(earlier_rows));
    for (const Display& display : display_table) {
      for (const Setting& setting : display.settings) all.push_back(start_row(made, display, setting));
    }
    all.insert(all.end(), std::begin(later_rows), std::end(later_rows));
    return all;
  }();
  return rows;
}

}  // namespace

const std::span<const OptionRow> options::option_table = all_rows();

void options::read_row(const OptionRow& row, Reading& r, const std::string& value) {
  if (row.setting != nullptr) {
    read_start(r, row, value);
  } else {
    row.apply(r, value);
  }
}

}  // namespace novalik
