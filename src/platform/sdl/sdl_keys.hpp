// Turns SDL keyboard events into the key texts the program reads.
#pragma once

#include <SDL.h>

#include "platform/key_map.hpp"

namespace novalik {

// A key press (repeats included). Printable characters are left to the text input event
// (`map_text_input`), so the keyboard layout decides what is typed; Ctrl+letter is mapped
// here because no text input comes for it.
KeyAction map_key_down(const SDL_Keysym& keysym);

// The slot of a Shift, Ctrl or Alt key (each side and AltGr its own) for HeldModifiers;
// -1 for any other key.
int modifier_slot(SDL_Keycode sym);

}  // namespace novalik
