// The values that live for the whole run, shared by the shell and the displays.
#pragma once

#include <array>
#include <string>

namespace novalik {

struct ProgramValues {
  float pi = 0;
  std::array<std::string, 7> menu_labels;
  float last_choice = 0;
};

}  // namespace novalik
