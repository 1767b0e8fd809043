// Lookups in the display table, and running a display at its rate.
#include "displays/display_table.hpp"

namespace novalik {

std::string display_names() {
  std::string names;
  for (const Display& d : display_table) names += (names.empty() ? "" : ", ") + std::string(d.name);
  return names;
}

std::string menu_label(const Display& display) { return " -> " + std::string(display.name); }

const Display* find_display(std::string_view name) {
  for (const Display& d : display_table) {
    if (d.name == name) return &d;
  }
  return nullptr;
}

bool uses_key(const Display& display, std::string_view key) {
  for (const std::string_view k : display.keys) {
    if (k == key) return true;
  }
  return false;
}

void run_display(Console& con, const Display& display, ProgramValues& program) {
  con.show_screen(
      {.name = display.name, .keys = display.keys, .title = display.title, .uses = display.uses, .other = N_("menu")});
  con.run_paced(display.steps_per_second, [&] { display.run(con, program); });
}

}  // namespace novalik
