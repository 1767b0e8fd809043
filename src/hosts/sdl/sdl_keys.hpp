// Turns SDL keyboard events into the key texts the program reads.
#pragma once

#include <SDL.h>

#include "core/key_map.hpp"
#include "core/lone_modifier.hpp"

namespace novalik {

// A key press (repeats included). Printable characters are left to the text input event
// (`map_text_input`), so the keyboard layout decides what is typed; Ctrl+letter is mapped
// here because no text input comes for it.
KeyAction map_key_down(const SDL_Keysym& keysym);

// What a key is to the lone modifier rule: Shift, Ctrl or Alt of either side (AltGr as Alt), or other.
KeyRole sdl_key_role(SDL_Keycode sym);

}  // namespace novalik
