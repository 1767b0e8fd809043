// placeholder until the display lands
#include "displays/displays.hpp"

namespace novalik {

void run_zijraam(Console&, ProgramValues&) {}

}  // namespace novalik
