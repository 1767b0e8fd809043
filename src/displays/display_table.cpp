// Lookups in the display table, a display's start values through its row, and running a display at its rate.
#include "displays/display_table.hpp"

#include <cstdio>
#include <cstdlib>

namespace novalik {

const Setting& Display::setting(std::string_view setting) const {
  for (const Setting& s : settings) {
    if (s.name == setting) return s;
  }
  // A string_view need not end in a null, so each name is printed by its length, which %.*s takes
  // as an int.
  std::fprintf(stderr, "novalik: display %.*s has no setting %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(setting.size()), setting.data());
  std::abort();
}

// Keeps a reference and a view, not copies, so the starts and the display name must outlive this
// object.
StartValues::StartValues(const DisplayStarts& starts, std::string_view display) : starts_(starts), display_(display) {}

std::optional<double> StartValues::chosen(std::string_view setting) const {
  // Going through the display's row makes a misspelt setting name abort at once, even when the
  // user chose nothing for it.
  return starts_.chosen(display_, find_display(display_)->setting(setting).name);
}

int StartValues::whole(std::string_view setting) const {
  const auto v = chosen(setting);
  // The cast drops decimals: a chosen 12.9 gives 12. With nothing chosen, Cockpit's "zoom" gives
  // its row's 10.
  return v ? static_cast<int>(*v) : find_display(display_)->setting(setting).start;
}

double StartValues::decimal(std::string_view setting) const {
  const auto v = chosen(setting);
  return v ? *v : find_display(display_)->setting(setting).start;
}

// Only the presence of a choice counts, so even a chosen 0 reads as on.
bool StartValues::on(std::string_view setting) const { return chosen(setting).has_value(); }

std::string display_names() {
  std::string names;
  for (const Display& d : display_table) names += (names.empty() ? "" : ", ") + std::string(d.name);
  return names;
}

std::string menu_label(const Display& display) { return " -> " + std::string(display.name); }

std::string display_heading(const Display& display) {
  std::string heading(display.name);
  // Only ASCII a to z is raised, whatever the locale.
  if (!heading.empty() && heading[0] >= 'a' && heading[0] <= 'z')
    heading[0] = static_cast<char>(heading[0] - 'a' + 'A');
  return heading;
}

const Display* find_display(std::string_view name) {
  for (const Display& d : display_table) {
    // Points into the constant table, so the result stays valid for the whole run.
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

void run_display(Console& con, const Display& display, const ProgramValues& program) {
  // Comes before the run because a display such as Cockpit loops until a key leaves it.
  con.show_screen(
      {.name = display.name, .keys = display.keys, .title = display.title, .uses = display.uses, .other = N_("menu")});
  con.run_paced(display.steps_per_second, [&] { display.run(con, program); });
}

}  // namespace novalik
