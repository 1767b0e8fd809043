// The five displays in menu order, with the step rate each runs at and the keys it uses.
#pragma once

#include "displays/displays.hpp"

namespace novalik {

struct DisplayRoutine {
  void (*run)(Console&, ProgramValues&);
  double steps_per_second;        // how fast the host runs the display's loop
  bool uses_full_stop_and_space;  // tracing and clearing besides the four arrows
};

// Bolletjes takes several disc steps per refresh so the field shimmers; the others one a refresh.
inline constexpr DisplayRoutine display_routines[] = {
    {run_bolletjes, 500, false}, {run_flonkering, 60, false}, {run_rotatie, 60, true},
    {run_zijraam, 60, true},     {run_cockpit, 60, true},
};

}  // namespace novalik
