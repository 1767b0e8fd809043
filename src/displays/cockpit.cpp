// placeholder until the display lands
#include "displays/displays.hpp"

namespace novalik {

void run_cockpit(Console&, ProgramValues&) {}

}  // namespace novalik
