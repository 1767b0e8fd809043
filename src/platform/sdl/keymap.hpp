// Turns SDL keyboard events into the key texts the program reads.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace novalik {

struct KeyAction {
  enum class Kind {
    ignore,             // no key for the program, or one whose text follows as text input
    key,                // `text` goes into the key buffer
    modifier_only,      // a lone Shift, Ctrl or Alt: wakes a wait, enters nothing
    toggle_fullscreen,  // Alt+Enter or F11: the window's own, not the program's
  };
  Kind kind = Kind::ignore;
  std::string text;
};

// A key press (repeats included). Printable characters are left to the text input event,
// so the keyboard layout decides what is typed; Ctrl+letter is mapped here because no
// text input comes for it.
KeyAction map_key_down(const SDL_Keysym& keysym);

// The characters of one text input event (UTF-8) as key texts, one per character.
// Characters outside Latin-1, and control characters, give no key.
std::vector<std::string> map_text_input(std::string_view utf8);

}  // namespace novalik
