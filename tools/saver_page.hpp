// The screensaver settings page's display groups, made from the display table.
#pragma once

#include <string>

namespace novalik {

// Each display's group side by side, in XML for the template's place: its box first, then a
// slider or box a setting, each slider over exactly the range the option takes, at its start.
std::string saver_page_groups();

}  // namespace novalik
