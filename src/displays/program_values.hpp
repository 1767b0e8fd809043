// The values that live for the whole run, shared by the shell and the displays.
#pragma once

#include <string>
#include <vector>

namespace novalik {

struct ProgramValues {
  float pi = 0;
  // The displays' labels in table order, then " -> omtrent NOVALIK..." and " -> END".
  std::vector<std::string> menu_labels;
  float last_choice = 0;
};

}  // namespace novalik
