// placeholder until the display lands
#include "displays/displays.hpp"

namespace novalik {

void run_rotatie(Console&, ProgramValues&) {}

}  // namespace novalik
