// The values that live for the whole run, shared by the shell and the displays.
#pragma once

#include <string>
#include <vector>

#include "displays/display_starts.hpp"

namespace novalik {

// Set by the shell; a display reads them and writes none.
struct ProgramValues {
  float pi = 0;
  // The displays' labels in table order, then " -> omtrent NOVALIK..." and " -> END".
  std::vector<std::string> menu_labels;
  float last_choice = 0;
  DisplayStarts starts;  // every visit to a display starts from these
};

}  // namespace novalik
