// The setting readout at the top left that every display shows after an arrow key.
#pragma once

#include "core/console.hpp"
#include "core/numeric.hpp"

namespace novalik {

// On a console whose readouts are hidden (the screensaver shows the field alone) these draw
// nothing and read no clock, so a display's drawing is all its trace holds.

// Prints `value` right-aligned in three cells at row 1, column 1, and notes the time.
template <typename Value>
void show_readout(Console& con, Value value, float& readout_time) {
  if (con.readouts_hidden()) return;
  con.locate(1, 1);
  con.print_number_field(value);
  readout_time = con.clock_seconds();
}

// More than a second since `readout_time`, counted across midnight.
inline bool readout_expired(Console& con, float readout_time) {
  if (con.readouts_hidden()) return false;  // nothing shows, so nothing is to be blanked
  return elapsed_seconds(con.clock_seconds(), readout_time) > 1.0;
}

// Three spaces over the readout cells.
inline void blank_readout(Console& con) {
  if (con.readouts_hidden()) return;
  con.locate(1, 1);
  con.print_line("   ");
}

}  // namespace novalik
