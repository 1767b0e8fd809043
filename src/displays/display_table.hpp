// The star displays in menu order, one row each, and all a row says: its keys and their words,
// its start settings, its help text and its descriptions. CONTRIBUTING.md says how to add one.
#pragma once

#include <string>
#include <string_view>

#include "displays/display_row.hpp"

namespace novalik {

// Each display's routine, in its own source file; it returns on a key it does not read.
void run_bolletjes(Console& con, const ProgramValues& program);
void run_flonkering(Console& con, const ProgramValues& program);
void run_rotatie(Console& con, const ProgramValues& program);
void run_zijraam(Console& con, const ProgramValues& program);
void run_cockpit(Console& con, const ProgramValues& program);

namespace help_words {
// TRANSLATORS: A display's key line on a help page, from column 1 of its row: at most 80 cells.
inline constexpr std::string_view more_stars = N_("-> Horizontale pijltoetsen voor meer of minder sterren");
// TRANSLATORS: A display's key line on a help page, from column 1 of its row: at most 80 cells.
inline constexpr std::string_view toggle_trails = N_("-> Toggel '.' om sterren wel of niet te tracen (=niet wissen)");
inline constexpr std::string_view toggle_frame =
    // TRANSLATORS: A display's key line on a help page, from column 1 of its row: at most 80 cells.
    N_("-> Toggel SPATIE om raam wel of niet te tekenen; ook schermwisser");
}  // namespace help_words

// --- Bolletjes: several disc steps per refresh, so the field shimmers.
inline constexpr KeyUse bolletjes_uses[] = {{display_keys::vertical, N_("grootte")},
                                            {display_keys::horizontal, N_("schijven")}};
inline constexpr Setting bolletjes_settings[] = {
    {.name = "discs",
     .low = 1,
     .high = 500,
     .start = 250,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --bolletjes-discs N, folded to 80
         // columns after it; the names of options, variables and the value stay as they are. {range} is the range, as
         // "1 to 5", {start} where it starts without the option.
         N_("begin Bolletjes met N schijven ({range}; standaard {start})")),
     .manual = NOVALIK_DOC("Bolletjes starts with\n.I N\ndiscs ({range}; {start} without it)."),
     .label = "Discs"},
    {.name = "radius",
     .low = 1,
     .high = 50,
     .own_start_each = true,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --bolletjes-radius N, folded to 80
         // columns after it; the names of options, variables and the value stay as they are. {range} is the range, as
         // "1 to 5".
         N_("begin de grootste straal van elke schijf van Bolletjes bij N ({range}); standaard: elke schijf een eigen, "
            "willekeurig")),
     .manual =
         NOVALIK_DOC("Bolletjes starts with every disc's largest radius at\n.I N\n({range}); without it each disc "
                     "has its own, at random."),
     .label = "Largest radius",
     .low_label = "Each its own"},
};
// TRANSLATORS: Bolletjes' key line on a help page, from column 1 of its row: at most 80 cells.
// The same Dutch line as the other displays', but Bolletjes' left and right arrows change its discs.
inline constexpr std::string_view more_discs =
    C_("bolletjes", "-> Horizontale pijltoetsen voor meer of minder sterren");
inline constexpr std::string_view bolletjes_help[] = {
    more_discs,
    // TRANSLATORS: A display's key line on a help page, from column 1 of its row: at most 80 cells.
    N_("-> Verticale pijltoetsen voor grotere of kleinere schijven")};

// --- Flonkering
inline constexpr KeyUse flonkering_uses[] = {{display_keys::vertical, N_("flonkering")},
                                             {display_keys::horizontal, N_("sterren")}};
inline constexpr Setting flonkering_settings[] = {
    {.name = "stars",
     .low = 1,
     .high = 500,
     .start = 200,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --flonkering-stars N, folded to 80
         // columns after it; the names of options, variables and the value stay as they are. {range} is the range, as
         // "1 to 5", {start} where it starts without the option.
         N_("begin Flonkering met N sterren ({range}; standaard {start})")),
     .manual = NOVALIK_DOC("Flonkering starts with the star count at\n.I N\n({range}; {start} without it), as its "
                           "readout shows it."),
     .label = "Stars"},
    {.name = "twinkles",
     .low = 1,
     .high = 200,
     .start = 25,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --flonkering-twinkles N, folded to
         // 80 columns after it; the names of options, variables and the value stay as they are. {range} is the range,
         // as "1 to 5", {start} where it starts without the option.
         N_("begin Flonkering met N flonkerende sterren ({range}, hoogstens het aantal sterren; standaard {start})")),
     .manual = NOVALIK_DOC("Flonkering starts with the twinkle count at\n.I N\n({range}; {start} without it, or the "
                           "star count where that is lower).\nAbove the star count it is refused, except in a "
                           "screensaver mode, where it comes\ndown to the star count, as the keys hold it, and the "
                           "program says so in one line\non standard error."),
     .label = "Twinkling stars (never above the stars)"},
};
inline constexpr std::string_view flonkering_help[] = {
    // TRANSLATORS: A display's key line on a help page, from column 1 of its row: at most 80 cells.
    help_words::more_stars, N_("-> Verticale pijltoetsen voor meer of minder flonkerende sterren")};

// --- Rotatie
inline constexpr KeyUse rotatie_uses[] = {{display_keys::vertical, N_("rotatiestap")},
                                          {display_keys::horizontal, N_("sterren")},
                                          {display_keys::trails, N_("sporen"), true},
                                          {display_keys::space, N_("wissen")}};
inline constexpr Setting rotatie_settings[] = {
    {.name = "stars",
     .low = 1,
     .high = 500,
     .start = 80,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --rotatie-stars N, folded to 80
         // columns after it; the names of options, variables and the value stay as they are. {range} is the range, as
         // "1 to 5", {start} where it starts without the option.
         N_("begin Rotatie met N sterren ({range}; standaard {start})")),
     .manual = NOVALIK_DOC("Rotatie starts with\n.I N\nstars ({range}; {start} without it)."),
     .label = "Stars"},
    {.name = "step",
     .kind = SettingKind::decimal,
     .low = 1,
     .high = 20,
     .start = 1,
     .argument = "DEGREES",
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --rotatie-step DEGREES, folded to
         // 80 columns after it; the names of options, variables and the value stay as they are. {range} is the range,
         // as "1 to 5", {start} where it starts without the option.
         N_("begin Rotatie met een draai van DEGREES graden per beeld ({range}, met decimalen; standaard {start})")),
     .manual =
         NOVALIK_DOC("Rotatie starts turning\n.I DEGREES\na frame ({range}, decimals allowed; {start} without it)."),
     .label = "Turn step",
     .low_label = "1°",
     .high_label = "20°"},
    {.name = "trails",
     .kind = SettingKind::toggle,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --rotatie-trails, folded to 80
         // columns after it; the names of options, variables and the value stay as they are.
         N_("begin Rotatie met sporen")),
     .manual = NOVALIK_DOC("Rotatie starts with trails, as after a press of the full stop."),
     .label = "Trails"},
};
inline constexpr std::string_view rotatie_help[] = {
    // TRANSLATORS: A display's key line on a help page, from column 1 of its row: at most 80 cells.
    N_("-> Hor. pijltoetsen voor meer of minder sterren (vol scherm = 500 sterren)"),
    // TRANSLATORS: A display's key line on a help page, from column 1 of its row: at most 80 cells.
    N_("-> Verticale pijltoetsen voor grotere of kleinere rotatiestap"), help_words::toggle_trails,
    // TRANSLATORS: A display's key line on a help page, from column 1 of its row: at most 80 cells.
    N_("-> SPATIE om scherm te wissen")};

// --- Zijraam and Cockpit: a frame that space shows and hides.
inline constexpr KeyUse frame_uses[] = {{display_keys::vertical, N_("snelheid")},
                                        {display_keys::horizontal, N_("sterren")},
                                        {display_keys::trails, N_("sporen"), true},
                                        {display_keys::space, N_("raam"), true}};
// Cockpit's up and down set its zoom, as its option and its help say.
inline constexpr KeyUse cockpit_uses[] = {{display_keys::vertical, N_("zoom")},
                                          {display_keys::horizontal, N_("sterren")},
                                          {display_keys::trails, N_("sporen"), true},
                                          {display_keys::space, N_("raam"), true}};
inline constexpr Setting zijraam_settings[] = {
    {.name = "stars",
     .low = 1,
     .high = 500,
     .start = 150,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --zijraam-stars N, folded to 80
         // columns after it; the names of options, variables and the value stay as they are. {range} is the range, as
         // "1 to 5", {start} where it starts without the option.
         N_("begin Zijraam met N sterren ({range}; standaard {start})")),
     .manual = NOVALIK_DOC("Zijraam starts with\n.I N\nstars ({range}; {start} without it)."),
     .label = "Stars"},
    {.name = "speed",
     .low = 1,
     .high = 100,
     .start = 15,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --zijraam-speed N, folded to 80
         // columns after it; the names of options, variables and the value stay as they are. {range} is the range, as
         // "1 to 5", {start} where it starts without the option.
         N_("begin Zijraam met snelheid N ({range}; standaard {start})")),
     .manual = NOVALIK_DOC("Zijraam starts at speed\n.I N\n({range}; {start} without it)."),
     .label = "Speed",
     .low_label = "Slow",
     .high_label = "Fast"},
    {.name = "trails",
     .kind = SettingKind::toggle,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --zijraam-trails, folded to 80
         // columns after it; the names of options, variables and the value stay as they are.
         N_("begin Zijraam met sporen")),
     .manual = NOVALIK_DOC("Zijraam starts with trails, as after a press of the full stop."),
     .label = "Trails"},
    {.name = "frame",
     .kind = SettingKind::toggle,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --zijraam-frame, folded to 80
         // columns after it; the names of options, variables and the value stay as they are.
         N_("begin Zijraam met het raam")),
     .manual = NOVALIK_DOC("Zijraam starts with the window frame, as after a press of space."),
     .label = "Window frame"},
};
inline constexpr std::string_view zijraam_help[] = {
    help_words::more_stars,
    // TRANSLATORS: A display's key line on a help page, from column 1 of its row: at most 80 cells.
    N_("-> Verticale pijltoetsen voor sneller of trager schuiven"), help_words::toggle_trails,
    help_words::toggle_frame};

inline constexpr Setting cockpit_settings[] = {
    {.name = "stars",
     .low = 1,
     .high = 100,
     .start = 25,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --cockpit-stars N, folded to 80
         // columns after it; the names of options, variables and the value stay as they are. {range} is the range, as
         // "1 to 5", {start} where it starts without the option.
         N_("begin Cockpit met N sterren ({range}; standaard {start})")),
     .manual = NOVALIK_DOC("Cockpit starts with\n.I N\nstars ({range}; {start} without it)."),
     .label = "Stars"},
    {.name = "zoom",
     .low = 5,
     .high = 200,
     .start = 10,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --cockpit-zoom N, folded to 80
         // columns after it; the names of options, variables and the value stay as they are. {range} is the range, as
         // "1 to 5", {start} where it starts without the option.
         N_("begin Cockpit met zoom N ({range}; standaard {start})")),
     .manual = NOVALIK_DOC("Cockpit starts at zoom\n.I N\n({range}; {start} without it), as its readout shows it."),
     .label = "Zoom",
     .low_label = "Slow",
     .high_label = "Fast"},
    {.name = "trails",
     .kind = SettingKind::toggle,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --cockpit-trails, folded to 80
         // columns after it; the names of options, variables and the value stay as they are.
         N_("begin Cockpit met sporen")),
     .manual = NOVALIK_DOC("Cockpit starts with trails, as after a press of the full stop."),
     .label = "Trails"},
    {.name = "frame",
     .kind = SettingKind::toggle,
     .help = NOVALIK_DOC(
         // TRANSLATORS: On the terminal, in novalik-replay's too, --help's text for --cockpit-frame, folded to 80
         // columns after it; the names of options, variables and the value stay as they are.
         N_("begin Cockpit met het raam")),
     .manual = NOVALIK_DOC("Cockpit starts with the window frame, as after a press of space."),
     .label = "Window frame"},
};
inline constexpr std::string_view cockpit_help[] = {
    help_words::more_stars,
    // TRANSLATORS: A display's key line on a help page, from column 1 of its row: at most 80 cells.
    N_("-> Verticale pijltoetsen voor sneller of trager zoomen"), help_words::toggle_trails, help_words::toggle_frame};

inline constexpr Display display_table[] = {
    display_row<bolletjes_uses>(
        "bolletjes", N_("Bolletjes: sterren als flonkerende schijven"), run_bolletjes, 500,
        // TRANSLATORS: What a display shows, under its name on a help page, from column 1 of its row: at most 80 cells.
        {bolletjes_settings, N_("Sterren als flonkerende schijven"), bolletjes_help,
         NOVALIK_DOC("discs that collapse to a dot and grow back"),
         NOVALIK_DOC(".SS Bolletjes: stars as discs that collapse and grow back\n.TP\n.BR Right \", \" Left\nMore or "
                     "fewer discs (1 to 500).\n.TP\n.BR Up \", \" Down\nA larger or smaller largest radius for the "
                     "disc that was just regrown (1 to 50).")}),
    display_row<flonkering_uses>(
        "flonkering", N_("Flonkering: sterren als flonkerende kruisjes"), run_flonkering, 60,
        // TRANSLATORS: What a display shows, under its name on a help page, from column 1 of its row: at most 80 cells.
        {flonkering_settings, N_("Sterren als flonkerende kruisjes"), flonkering_help,
         NOVALIK_DOC("a still field with twinkling crosses"),
         NOVALIK_DOC(".SS Flonkering: a still field with twinkling crosses\n.TP\n.BR Right \", \" Left\nMore or fewer "
                     "stars (1 to 500, never fewer than the twinkling stars).\n.TP\n.BR Up \", \" Down\nMore or fewer "
                     "twinkling stars at a time (1 to 200, never more than the stars).")}),
    display_row<rotatie_uses>(
        "rotatie", N_("Rotatie: een draaiende sterrensfeer"), run_rotatie, 60,
        // TRANSLATORS: What a display shows, under its name on a help page, from column 1 of its row: at most 80 cells.
        {rotatie_settings, N_("Een draaiende sterrensfeer"), rotatie_help,
         NOVALIK_DOC("a turning disc of 500 ring stars"),
         NOVALIK_DOC(".SS Rotatie: a turning disc of stars\n.TP\n.BR Right \", \" Left\nMore or fewer stars, from the "
                     "centre outwards (1 to 500, at least one a press;\n500 fill the screen).\n.TP\n.BR Up \", \" "
                     "Down\nA larger or smaller rotation step (1 to 20 degrees a frame).\n.TP\n.B .\nTrails on or off: "
                     "the stars are no longer erased.\n.TP\n.B Space\nClear the screen.")}),
    display_row<frame_uses>(
        "zijraam", N_("Zijraam: raam op voorbijschuivende sterrenhemel"), run_zijraam, 60,
        // TRANSLATORS: What a display shows, under its name on a help page, from column 1 of its row: at most 80 cells.
        {zijraam_settings, N_("Raam op voorbijschuivende sterrenhemel"), zijraam_help,
         NOVALIK_DOC("stars sliding past a side window"),
         NOVALIK_DOC(
             ".SS Zijraam: stars sliding past a side window\n.TP\n.BR Right \", \" Left\nMore or fewer stars (1 "
             "to 500).\n.TP\n.BR Up \", \" Down\nFaster or slower sliding (1 to 100): a star that enters anew "
             "gets a speed from\n1 pixel a frame up to the setting plus one.\n.TP\n.B .\nTrails on or "
             "off.\n.TP\n.B Space\nClear the screen and show or hide the window frame.")}),
    display_row<cockpit_uses>(
        "cockpit", N_("Cockpit: raam op toesnellende sterrenhemel"), run_cockpit, 60,
        // TRANSLATORS: What a display shows, under its name on a help page, from column 1 of its row: at most 80 cells.
        {cockpit_settings, N_("Raam op toesnellende sterrenhemel"), cockpit_help,
         NOVALIK_DOC("stars rushing outwards from the centre"),
         NOVALIK_DOC(
             ".SS Cockpit: stars rushing outwards from the centre\n.TP\n.BR Right \", \" Left\nMore or fewer "
             "stars (1 to 100).\n.TP\n.BR Up \", \" Down\nFaster or slower zoom for the stars that come next (5 "
             "to 200).\n.TP\n.B .\nTrails on or off.\n.TP\n.B Space\nClear the screen and show or hide the "
             "window frame.")}),
};

// Its line in the menu.
std::string menu_label(const Display& display);
// Its name as a heading: "Bolletjes".
std::string display_heading(const Display& display);

// Every display's name, in menu order, separated by ", ".
std::string display_names();
// The display named `name`, or nullptr.
const Display* find_display(std::string_view name);
// Whether `display` reads `key` as one of its settings.
bool uses_key(const Display& display, std::string_view key);

// Runs `display` with the host holding its loop to the display's step rate.
void run_display(Console& con, const Display& display, const ProgramValues& program);

}  // namespace novalik
