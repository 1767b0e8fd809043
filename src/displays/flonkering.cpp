// placeholder until the display lands
#include "displays/displays.hpp"

namespace novalik {

void run_flonkering(Console&, ProgramValues&) {}

}  // namespace novalik
