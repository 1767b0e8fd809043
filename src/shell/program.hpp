// The program-level values, start-up and the main loop, and the routines the menu runs.
#pragma once

#include <optional>
#include <string_view>

#include "core/console.hpp"
#include "core/lang.hpp"
#include "displays/program_values.hpp"

namespace novalik {

// The menu's two entries after the displays: the help pages again, and the end.
// TRANSLATORS: The menu's entry for the help pages, its row from column 14: at most 67 cells.
inline constexpr std::string_view help_label = N_(" -> omtrent NOVALIK...");
// TRANSLATORS: The menu's entry that ends the program, its row from column 14: at most 67 cells.
inline constexpr std::string_view end_label = N_(" -> END");

// pi and menu_labels as start-up sets them; last_choice 0; the displays starting from `starts`.
ProgramValues initial_program_values(const DisplayStarts& starts = {});

// Start-up and the main loop; returns only by exception (Terminated, ServiceError).
// A fixed `seed` replaces the clock reading as the random seed.
[[noreturn]] void run_program(Console& con, std::optional<double> seed = std::nullopt,
                              const DisplayStarts& starts = {});

void run_menu(Console& con, ProgramValues& program);
void show_help(Console& con);

}  // namespace novalik
