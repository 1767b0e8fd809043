// The two help pages that describe the displays and their keys.
#include <string_view>

#include "core/lang.hpp"
#include "shell/program.hpp"

namespace novalik {

namespace {

struct HelpLine {
  int colour;
  std::string_view text;
};

constexpr std::string_view more_stars = N_("-> Horizontale pijltoetsen voor meer of minder sterren");
constexpr std::string_view toggle_trace = N_("-> Toggel '.' om sterren wel of niet te tracen (=niet wissen)");
constexpr std::string_view toggle_window = N_("-> Toggel SPATIE om raam wel of niet te tekenen; ook schermwisser");
constexpr std::string_view press_a_key = N_(">>> druk een toets <<<");
constexpr std::string_view credit = N_("Een programma van het NOVALIK-team. Veel kijkplezier!");

constexpr HelpLine page_1[] = {
    {11, N_("Welkom in de NOVALIK !                               >1/2")},
    {15, ""},
    {15, ""},
    {15, N_("Beschrijving van de opties en hun actieve toetsen:")},
    {15, ""},
    {11, "Bolletjes"},
    {7, N_("Sterren als flonkerende schijven")},
    {7, ""},
    {7, more_stars},
    {7, N_("-> Verticale pijltoetsen voor grotere of kleinere schijven")},
    {7, ""},
    {7, ""},
    {11, "Flonkering"},
    {7, N_("Sterren als flonkerende kruisjes")},
    {7, ""},
    {7, more_stars},
    {7, N_("-> Verticale pijltoetsen voor meer of minder flonkerende sterren")},
    {7, ""},
    {7, ""},
    {11, "Rotatie"},
    {7, N_("Een draaiende sterrensfeer")},
    {7, ""},
    {7, N_("-> Hor. pijltoetsen voor meer of minder sterren (vol scherm = 500 sterren)")},
    {7, N_("-> Verticale pijltoetsen voor grotere of kleinere rotatiestap")},
    {7, toggle_trace},
    {7, N_("-> SPATIE om scherm te wissen")},
    {7, ""},
};

constexpr HelpLine page_2[] = {
    {11, N_("Welkom in de NOVALIK !                               >2/2")},
    {11, ""},
    {11, ""},
    {11, "Zijraam"},
    {7, N_("Raam op voorbijschuivende sterrenhemel")},
    {7, ""},
    {7, more_stars},
    {7, N_("-> Verticale pijltoetsen voor sneller of trager schuiven")},
    {7, toggle_trace},
    {7, toggle_window},
    {7, ""},
    {7, ""},
    {11, "Cockpit"},
    {7, N_("Raam op toesnellende sterrenhemel")},
    {7, ""},
    {7, more_stars},
    {7, N_("-> Verticale pijltoetsen voor sneller of trager zoomen")},
    {7, toggle_trace},
    {7, toggle_window},
    {7, ""},
};

// The page's lines from row 1 down; the colour is set only where it changes. The displays' names
// are theirs in every language, as the program's own is.
template <std::size_t N>
void print_page(Console& con, const HelpLine (&lines)[N], int colour_in_force) {
  for (const HelpLine& line : lines) {
    if (line.colour != colour_in_force) {
      con.set_text_colour(line.colour);
      colour_in_force = line.colour;
    }
    con.print_line(con.tr(line.text));
  }
}

// A key pressed while the page shows ends it; the key itself is thrown away.
void await_key(Console& con) {
  con.wait_key();
  con.poll_key();
}

}  // namespace

void show_help(Console& con) {
  con.show_screen(
      {.name = "help", .title = N_("uitleg van de weergaven en hun toetsen"), .other = N_("volgende pagina")});
  con.open_screen();
  con.clear_screen();
  con.set_text_colour(11);
  con.play_tune("p18l18o3cef+g+>c");
  print_page(con, page_1, 11);
  con.locate(28, 15);
  con.set_text_colour(3);
  con.print_line(con.tr(press_a_key));
  await_key(con);

  con.clear_screen();
  con.set_text_colour(11);
  print_page(con, page_2, 11);
  con.set_text_colour(10);
  con.locate(25, 14);
  con.print_line(con.tr(credit));
  con.locate(28, 15);
  con.set_text_colour(3);
  con.print_line(con.tr(press_a_key));
  await_key(con);
}

}  // namespace novalik
