// What the page is told about the screen: the keys that act there and what they do, and the
// screen's text for a screen reader, each as one JSON object.
#pragma once

#include <string>
#include <string_view>

#include "core/host.hpp"
#include "core/text.hpp"

namespace novalik {

// {"name", "title", "uses": [{"keys": ["up", "down"], "does": "kiezen"}, ...], "other"}, the keys
// by the page's names (up down left right enter esc space .).
std::string screen_json(const ScreenShown& screen);

// {"lines": [...], "chosen": N, "page": P}: the grid's rows that hold text, from the top,
// without their leading blanks; `chosen` the line with a letter in `chosen_colour`, else -1;
// `page` how often the grid has been cleared, so a new page reads as new.
std::string text_json(const TextGrid& text, int chosen_colour);

// The page's name of a key text, or "" for a key the page does not name.
std::string_view page_key_name(std::string_view key);

}  // namespace novalik
