// The help pages that describe the displays and their keys, laid out from the display table:
// each display's part under its name, as many as fit on a page, the pages counted in their headers.
#include <string>
#include <string_view>
#include <vector>

#include "core/lang.hpp"
#include "displays/display_table.hpp"
#include "shell/program.hpp"

namespace novalik {

namespace {

// TRANSLATORS: Every help page's title, row 1 from column 1: at most 52 cells. The page's
// counter (">1/2") follows it at column 54, the program putting the blanks in between.
constexpr std::string_view welcome = N_("Welkom in de NOVALIK !");
constexpr int counter_column = 54;
// TRANSLATORS: Help page 1, row 4 from column 1: at most 80 cells. Introduces the descriptions
// of the displays (the menu's choices) and the keys each of them takes.
constexpr std::string_view overview = N_("Beschrijving van de opties en hun actieve toetsen:");
// TRANSLATORS: Every help page's last line, row 28 from column 15: at most 66 cells.
constexpr std::string_view press_a_key = N_(">>> druk een toets <<<");
// TRANSLATORS: The last help page, row 25 from column 14: at most 67 cells.
constexpr std::string_view credit = N_("Een programma van het NOVALIK-team. Veel kijkplezier!");
// TRANSLATORS: The window's title (and what a screen reader hears) on help page {1} of {2}.
constexpr std::string_view help_title = N_("uitleg van de weergaven en hun toetsen, pagina {1} van {2}");

// The page's title in row 1, its counter (">1/2") at the same column in every language.
std::string title_line(const Console& con, int page, int pages) {
  std::string line(con.tr(welcome));
  const std::size_t cells = char_count(line);
  line.append(cells < counter_column - 1 ? counter_column - 1 - cells : 1, ' ');
  return line + '>' + std::to_string(page) + '/' + std::to_string(pages);
}

// Where the displays' parts begin: on the first page below the overview line, on the others
// below the header. A page's text ends above the key line, the last page's above the credit.
constexpr int first_page_top = 6;
constexpr int later_page_top = 4;
constexpr int page_bottom = 27;
constexpr int last_page_bottom = 24;

// A display's rows: its name, what it shows, an empty row, its key lines and an empty row.
int rows_of(const Display& d) { return 4 + static_cast<int>(d.help_keys.size()); }

// The displays on each page, in menu order: as many as fit, with an empty row between two.
std::vector<std::vector<const Display*>> laid_out() {
  std::vector<std::vector<const Display*>> pages(1);
  int row = first_page_top;
  for (const Display& d : display_table) {
    const int top = pages.back().empty() ? row : row + 1;
    if (!pages.back().empty() && top + rows_of(d) - 1 > page_bottom) {
      pages.emplace_back();
      row = later_page_top;
    } else {
      row = top;
    }
    pages.back().push_back(&d);
    row += rows_of(d);
  }
  // The last page keeps room for the credit: its last display then goes on a page of its own.
  if (row - 1 > last_page_bottom && pages.back().size() > 1) {
    pages.emplace_back(1, pages.back().back());
    pages[pages.size() - 2].pop_back();
  }
  return pages;
}

// Prints `text` in `colour`, setting the colour only where it changes.
void print_in(Console& con, int& colour_in_force, int colour, std::string_view text) {
  if (colour != colour_in_force) {
    con.set_text_colour(colour);
    colour_in_force = colour;
  }
  con.print_line(text);
}

// The page's lines from row 1 down. The displays' names are theirs in every language, as the
// program's own is.
void print_page(Console& con, const std::vector<const Display*>& displays, int page, int pages) {
  int colour = 11;
  print_in(con, colour, 11, title_line(con, page, pages));
  const int blank_colour = page == 1 ? 15 : 11;
  print_in(con, colour, blank_colour, "");
  print_in(con, colour, blank_colour, "");
  if (page == 1) {
    print_in(con, colour, 15, con.tr(overview));
    print_in(con, colour, 15, "");
  }
  for (std::size_t i = 0; i < displays.size(); ++i) {
    const Display& d = *displays[i];
    if (i > 0) print_in(con, colour, colour, "");
    print_in(con, colour, 11, display_heading(d));
    print_in(con, colour, 7, con.tr(d.help_title));
    print_in(con, colour, 7, "");
    for (const std::string_view line : d.help_keys) print_in(con, colour, 7, con.tr(line));
    print_in(con, colour, 7, "");
  }
}

// A key pressed while the page shows ends it; the key itself is thrown away.
void await_key(Console& con) {
  con.wait_key();
  con.poll_key();
}

}  // namespace

void show_help(Console& con) {
  const std::vector<std::vector<const Display*>> pages = laid_out();
  const int count = static_cast<int>(pages.size());
  for (int page = 1; page <= count; ++page) {
    // The window's title and a screen reader say the page's number in words, and that the last
    // page's key leads on to the menu.
    const std::string title = filled(con.tr(help_title), {std::to_string(page), std::to_string(count)});
    con.show_screen({.name = "help", .title = title, .other = page < count ? N_("volgende pagina") : N_("menu")});
    if (page == 1) con.open_screen();
    con.clear_screen();
    con.set_text_colour(11);
    if (page == 1) con.play_tune("p18l18o3cef+g+>c");
    print_page(con, pages[static_cast<std::size_t>(page - 1)], page, count);
    if (page == count) {
      con.set_text_colour(10);
      con.locate(25, 14);
      con.print_line(con.tr(credit));
    }
    con.locate(28, 15);
    con.set_text_colour(3);
    con.print_line(con.tr(press_a_key));
    await_key(con);
  }
}

}  // namespace novalik
