// The five star displays, one per menu entry; each returns on a key it does not use.
#pragma once

#include "core/console.hpp"
#include "displays/program_values.hpp"

namespace novalik {

void run_bolletjes(Console& con, ProgramValues& program);
void run_flonkering(Console& con, ProgramValues& program);
void run_rotatie(Console& con, ProgramValues& program);
void run_zijraam(Console& con, ProgramValues& program);
void run_cockpit(Console& con, ProgramValues& program);

}  // namespace novalik
