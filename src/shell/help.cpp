// The two help pages that describe the displays and their keys.
#include <string>
#include <string_view>

#include "core/lang.hpp"
#include "shell/program.hpp"

namespace novalik {

namespace {

struct HelpLine {
  int colour;
  std::string_view text;
};

// Every line of a page stands at column 1 of its own row: a translation fits in the 80 cells of
// the row, as the Dutch text does, and stays one line, so each page keeps its rows.
// TRANSLATORS: A help page's line, from column 1 of its row: at most 80 cells. The arrow keys
// left and right of a display change its star count (shared by four displays).
constexpr std::string_view more_stars = N_("-> Horizontale pijltoetsen voor meer of minder sterren");
// TRANSLATORS: Bolletjes' help line, from column 1 of its row: at most 80 cells. The same Dutch
// line as the other displays', but Bolletjes' left and right arrows change its number of discs.
constexpr std::string_view more_discs = C_("bolletjes", "-> Horizontale pijltoetsen voor meer of minder sterren");
// TRANSLATORS: A help page's line, from column 1 of its row: at most 80 cells. "." (the full stop
// key) switches trails on and off: stars are then not erased where they were.
constexpr std::string_view toggle_trace = N_("-> Toggel '.' om sterren wel of niet te tracen (=niet wissen)");
// TRANSLATORS: A help page's line, from column 1 of its row: at most 80 cells. The space bar
// switches the window frame on and off, and clears the screen each time.
constexpr std::string_view toggle_window = N_("-> Toggel SPATIE om raam wel of niet te tekenen; ook schermwisser");
// TRANSLATORS: Both help pages' last line, row 28 from column 15: at most 66 cells.
constexpr std::string_view press_a_key = N_(">>> druk een toets <<<");
// TRANSLATORS: Help page 2, row 25 from column 14: at most 67 cells.
constexpr std::string_view credit = N_("Een programma van het NOVALIK-team. Veel kijkplezier!");
// TRANSLATORS: Both help pages' title, row 1 from column 1: at most 52 cells. The page's counter
// (">1/2", ">2/2") follows it at column 54, the program putting the blanks in between.
constexpr std::string_view welcome = N_("Welkom in de NOVALIK !");
constexpr int counter_column = 54;

constexpr HelpLine page_1[] = {
    {15, ""},
    {15, ""},
    // TRANSLATORS: Help page 1, row 4 from column 1: at most 80 cells. Introduces the
    // descriptions of the displays (the menu's choices) and the keys each of them takes.
    {15, N_("Beschrijving van de opties en hun actieve toetsen:")},
    {15, ""},
    {11, "Bolletjes"},
    // TRANSLATORS: Help page 1, row 7 from column 1: at most 80 cells. What Bolletjes shows.
    {7, N_("Sterren als flonkerende schijven")},
    {7, ""},
    {7, more_discs},
    // TRANSLATORS: Help page 1, row 10 from column 1: at most 80 cells. Bolletjes: up and down
    // change the largest radius of the discs.
    {7, N_("-> Verticale pijltoetsen voor grotere of kleinere schijven")},
    {7, ""},
    {7, ""},
    {11, "Flonkering"},
    // TRANSLATORS: Help page 1, row 14 from column 1: at most 80 cells. What Flonkering shows.
    {7, N_("Sterren als flonkerende kruisjes")},
    {7, ""},
    {7, more_stars},
    // TRANSLATORS: Help page 1, row 17 from column 1: at most 80 cells. Flonkering: up and down
    // change how many stars twinkle.
    {7, N_("-> Verticale pijltoetsen voor meer of minder flonkerende sterren")},
    {7, ""},
    {7, ""},
    {11, "Rotatie"},
    // TRANSLATORS: Help page 1, row 21 from column 1: at most 80 cells. What Rotatie shows.
    {7, N_("Een draaiende sterrensfeer")},
    {7, ""},
    // TRANSLATORS: Help page 1, row 23 from column 1: at most 80 cells. Rotatie: left and right
    // change the star count; 500 stars fill the screen.
    {7, N_("-> Hor. pijltoetsen voor meer of minder sterren (vol scherm = 500 sterren)")},
    // TRANSLATORS: Help page 1, row 24 from column 1: at most 80 cells. Rotatie: up and down
    // change the angle the sphere turns by each step.
    {7, N_("-> Verticale pijltoetsen voor grotere of kleinere rotatiestap")},
    {7, toggle_trace},
    // TRANSLATORS: Help page 1, row 26 from column 1: at most 80 cells. Rotatie: the space bar
    // clears the screen.
    {7, N_("-> SPATIE om scherm te wissen")},
    {7, ""},
};

constexpr HelpLine page_2[] = {
    {11, ""},
    {11, ""},
    {11, "Zijraam"},
    // TRANSLATORS: Help page 2, row 5 from column 1: at most 80 cells. What Zijraam shows: a
    // window with the starry sky sliding past it.
    {7, N_("Raam op voorbijschuivende sterrenhemel")},
    {7, ""},
    {7, more_stars},
    // TRANSLATORS: Help page 2, row 8 from column 1: at most 80 cells. Zijraam: up and down
    // change how fast the stars slide by.
    {7, N_("-> Verticale pijltoetsen voor sneller of trager schuiven")},
    {7, toggle_trace},
    {7, toggle_window},
    {7, ""},
    {7, ""},
    {11, "Cockpit"},
    // TRANSLATORS: Help page 2, row 14 from column 1: at most 80 cells. What Cockpit shows: a
    // window with the stars rushing towards the viewer.
    {7, N_("Raam op toesnellende sterrenhemel")},
    {7, ""},
    {7, more_stars},
    // TRANSLATORS: Help page 2, row 17 from column 1: at most 80 cells. Cockpit: up and down
    // make its zoom faster or slower.
    {7, N_("-> Verticale pijltoetsen voor sneller of trager zoomen")},
    {7, toggle_trace},
    {7, toggle_window},
    {7, ""},
};

// The page's title in row 1, its counter ("1/2") at the same column in every language.
std::string title_line(const Console& con, int page) {
  std::string line(con.tr(welcome));
  const std::size_t cells = char_count(line);
  line.append(cells < counter_column - 1 ? counter_column - 1 - cells : 1, ' ');
  return line + '>' + std::to_string(page) + "/2";
}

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
  // The window's title and what a screen reader hears say the page's number in words, and that
  // page 2's key leaves the help.
  con.show_screen({.name = "help",
                   .title = N_("uitleg van de weergaven en hun toetsen, pagina 1 van 2"),
                   .other = N_("volgende pagina")});
  con.open_screen();
  con.clear_screen();
  con.set_text_colour(11);
  con.play_tune("p18l18o3cef+g+>c");
  con.print_line(title_line(con, 1));
  print_page(con, page_1, 11);
  con.locate(28, 15);
  con.set_text_colour(3);
  con.print_line(con.tr(press_a_key));
  await_key(con);

  con.show_screen(
      {.name = "help", .title = N_("uitleg van de weergaven en hun toetsen, pagina 2 van 2"), .other = N_("menu")});
  con.clear_screen();
  con.set_text_colour(11);
  con.print_line(title_line(con, 2));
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
