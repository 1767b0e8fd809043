// The line a window's title shows: the program, the screen, and what its keys do.
#pragma once

#include <string>
#include <string_view>

#include "core/host.hpp"

namespace novalik {

// How a title writes `key` ("↑", "spatie"), and the words around the keys ("andere toets");
// every word of the title comes through here. UTF-8.
std::string_view title_word(std::string_view key_or_word);

// "NOVALIK · Rotatie · ↑↓ rotatiestap · ←→ sterren · . sporen · spatie wissen · andere toets:
// menu": the screen's title up to its colon, each use's keys with what they do, and what any
// other key does.
std::string screen_title(const ScreenShown& screen);

}  // namespace novalik
