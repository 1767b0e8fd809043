// Turns SDL keyboard events into the key texts the program reads.
#include "platform/sdl/keymap.hpp"

#include "platform/keys.hpp"

namespace novalik {

namespace {

KeyAction key(std::string_view text) { return {KeyAction::Kind::key, std::string(text)}; }

// The keypad's second meaning, used while Num Lock is off (with it on, digits come as text).
KeyAction keypad_navigation(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_8: return key(key_up);
    case SDLK_KP_2: return key(key_down);
    case SDLK_KP_4: return key(key_left);
    case SDLK_KP_6: return key(key_right);
    case SDLK_KP_7: return key(key_home);
    case SDLK_KP_1: return key(key_end);
    case SDLK_KP_9: return key(key_pgup);
    case SDLK_KP_3: return key(key_pgdn);
    case SDLK_KP_0: return key(key_insert);
    case SDLK_KP_PERIOD: return key(key_delete);
    default: return {};
  }
}

// Appends the Latin-1 byte of a code point; the glyph table is indexed the same way.
void append_character(std::vector<std::string>& keys, char32_t cp) {
  const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
  if (control || cp > 0xFF) return;
  keys.emplace_back(1, static_cast<char>(static_cast<unsigned char>(cp)));
}

}  // namespace

KeyAction map_key_down(const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  const auto mod = static_cast<unsigned>(keysym.mod);
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;

  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return {KeyAction::Kind::toggle_fullscreen, {}};
      return key(key_enter);
    case SDLK_F11: return {KeyAction::Kind::toggle_fullscreen, {}};
    case SDLK_ESCAPE: return key(key_escape);
    case SDLK_BACKSPACE: return key(key_backspace);
    case SDLK_TAB: return key(key_tab);
    case SDLK_UP: return key(key_up);
    case SDLK_DOWN: return key(key_down);
    case SDLK_LEFT: return key(key_left);
    case SDLK_RIGHT: return key(key_right);
    case SDLK_HOME: return key(key_home);
    case SDLK_END: return key(key_end);
    case SDLK_PAGEUP: return key(key_pgup);
    case SDLK_PAGEDOWN: return key(key_pgdn);
    case SDLK_INSERT: return key(key_insert);
    case SDLK_DELETE: return key(key_delete);
    case SDLK_F12: return key(key_f12);
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_MODE:  // AltGr on X11 layouts
      return {KeyAction::Kind::modifier_only, {}};
    default:
      break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return key(function_key(static_cast<int>(sym - SDLK_F1) + 1));
  // With AltGr (Ctrl+Alt on some systems) the layout types a character, which comes as text.
  if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) {
    return key(std::string(1, static_cast<char>(sym - SDLK_a + 1)));
  }
  if ((mod & KMOD_NUM) == 0) return keypad_navigation(sym);
  return {};
}

std::vector<std::string> map_text_input(std::string_view utf8) {
  std::vector<std::string> keys;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 4;
    if (extra == 4 || i + extra >= utf8.size()) {
      ++i;  // a stray or cut-off byte stands for nothing
      continue;
    }
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool well_formed = true;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(utf8[i + k]);
      if ((cont & 0xC0) != 0x80) well_formed = false;
      cp = (cp << 6) | (cont & 0x3F);
    }
    if (!well_formed) {
      ++i;
      continue;
    }
    append_character(keys, cp);
    i += extra + 1;
  }
  return keys;
}

}  // namespace novalik
