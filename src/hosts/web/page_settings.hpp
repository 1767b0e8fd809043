// The page's settings, ?name=value in its address, read by the program's own rule.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/lang.hpp"
#include "options/desktop_options.hpp"

namespace novalik {

// NAME VALUE pairs in the order the address gives them, the page's own choice of language first.
using PageSettings = std::vector<std::pair<std::string, std::string>>;

// Reads the settings in order, as the program reads its command line: the last of a repeated
// name wins, the first that is refused stops the reading. A switch is ?name or ?name=1; a name
// only the desktop program takes is refused as its. Names the page does not know are passed
// over, as an address may carry others. Throws UsageError.
DesktopOptions read_page_settings(const PageSettings& settings);

// The language a refusal of `settings` speaks: the one chosen by the settings before it.
Lang refusal_lang(const PageSettings& settings);

}  // namespace novalik
