// Turns X key symbols into the key texts the program reads.
#pragma once

#include "core/key_map.hpp"
#include "core/lone_modifier.hpp"

namespace novalik {

// A key press (repeats included), as the layout gives it: `keysym` is the symbol the key
// types with the modifiers held (Shift's and AltGr's levels applied), `ctrl` and `alt` whether
// Control and Alt (not AltGr) are held. Printable characters give their Latin-1 key text;
// Ctrl+letter its control character.
KeyAction map_x11_key(unsigned long keysym, bool ctrl, bool alt);

// What a key is to the lone modifier rule: Shift, Ctrl or Alt of either side (AltGr as Alt), or other.
KeyRole x11_key_role(unsigned long keysym);

}  // namespace novalik
