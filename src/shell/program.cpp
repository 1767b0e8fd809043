// Start-up and the main loop.
#include "shell/program.hpp"

#include "core/numeric.hpp"

namespace novalik {

ProgramValues initial_program_values() {
  ProgramValues program;
  program.pi = static_cast<float>(double{atan_single(1.0f)} * 4.0);
  program.menu_labels = {" -> bolletjes", " -> flonkering",         " -> rotatie", " -> zijraam",
                         " -> cockpit",   " -> omtrent NOVALIK...", " -> END"};
  program.last_choice = 0;
  return program;
}

void run_program(Console& con, std::optional<double> seed) {
  ProgramValues program = initial_program_values();
  con.open_screen();
  const float now = con.clock_seconds();
  con.seed_random(seed ? *seed : double{now});
  show_help(con);
  for (;;) run_menu(con, program);
}

}  // namespace novalik
