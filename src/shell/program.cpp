// Start-up and the main loop.
#include "shell/program.hpp"

#include "core/numeric.hpp"
#include "displays/display_table.hpp"

namespace novalik {

ProgramValues initial_program_values(const DisplayStarts& starts) {
  ProgramValues program;
  program.starts = starts;
  program.pi = static_cast<float>(double{atan_single(1.0f)} * 4.0);
  // The menu uses an entry's position as its index into display_table, so labels keep the table's
  // order, with help second to last and END last.
  for (const Display& display : display_table) program.menu_labels.push_back(menu_label(display));
  program.menu_labels.emplace_back(help_label);
  program.menu_labels.emplace_back(end_label);
  program.last_choice = 0;
  return program;
}

void run_program(Console& con, std::optional<double> seed, const DisplayStarts& starts) {
  ProgramValues program = initial_program_values(starts);
  con.open_screen();
  const float now = con.clock_seconds();
  con.seed_random(seed ? *seed : double{now});
  show_help(con);
  // The menu returns after a display or the help pages; program outlives each pass, so the next
  // menu opens highlighted at last_choice.
  for (;;) run_menu(con, program);
}

}  // namespace novalik
