// placeholder until the display lands
#include "displays/displays.hpp"

namespace novalik {

void run_bolletjes(Console&, ProgramValues&) {}

}  // namespace novalik
