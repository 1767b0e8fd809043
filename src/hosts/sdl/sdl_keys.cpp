// Turns SDL keyboard events into the key texts the program reads.
#include "hosts/sdl/sdl_keys.hpp"

#include <optional>

namespace novalik {

namespace {

// Sorts SDL key codes into the program's own key names and, from these, into key actions and
// lone-modifier roles. Both public functions share one lookup that ignores modifier and lock
// state, so a key has the same name on press and on release. A press tries that lookup first, then
// Ctrl+letter, then the keypad's navigation meaning; the first match decides. Nothing is kept
// between calls.
std::optional<NamedKey> named_key(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return NamedKey::enter;
    case SDLK_ESCAPE:
      return NamedKey::escape;
    case SDLK_BACKSPACE:
      return NamedKey::backspace;
    case SDLK_TAB:
      return NamedKey::tab;
    case SDLK_UP:
      return NamedKey::up;
    case SDLK_DOWN:
      return NamedKey::down;
    case SDLK_LEFT:
      return NamedKey::left;
    case SDLK_RIGHT:
      return NamedKey::right;
    case SDLK_HOME:
      return NamedKey::home;
    case SDLK_END:
      return NamedKey::end;
    case SDLK_PAGEUP:
      return NamedKey::page_up;
    case SDLK_PAGEDOWN:
      return NamedKey::page_down;
    case SDLK_INSERT:
      return NamedKey::insert;
    case SDLK_DELETE:
      return NamedKey::del;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return NamedKey::shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return NamedKey::ctrl;
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_MODE:
      return NamedKey::alt;  // SDLK_MODE: AltGr on X11 layouts
    default:
      break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    // Relies on F1 to F12 being consecutive both in SDL's codes and in NamedKey: F5 is 4 past
    // SDLK_F1, so it becomes f1 + 4.
    return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + static_cast<int>(sym - SDLK_F1));
  }
  return std::nullopt;
}

// The keypad's second meaning, used while Num Lock is off (with it on, digits come as text).
std::optional<NamedKey> keypad_navigation(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_8:
      return NamedKey::up;
    case SDLK_KP_2:
      return NamedKey::down;
    case SDLK_KP_4:
      return NamedKey::left;
    case SDLK_KP_6:
      return NamedKey::right;
    case SDLK_KP_7:
      return NamedKey::home;
    case SDLK_KP_1:
      return NamedKey::end;
    case SDLK_KP_9:
      return NamedKey::page_up;
    case SDLK_KP_3:
      return NamedKey::page_down;
    case SDLK_KP_0:
      return NamedKey::insert;
    case SDLK_KP_PERIOD:
      return NamedKey::del;
    default:
      return std::nullopt;
  }
}

}  // namespace

KeyAction map_key_down(const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  const auto mod = static_cast<unsigned>(keysym.mod);
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;

  // Only Alt is passed on, so Ctrl or Shift held with a named key makes no difference here.
  if (const auto named = named_key(sym)) return map_named_key(*named, alt);
  // With AltGr (Ctrl+Alt on some systems) the layout types a character, which comes as text.
  if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) return map_control_letter(static_cast<char32_t>(sym));
  // Keypad 5 has no navigation meaning and falls through even with Num Lock off.
  if ((mod & KMOD_NUM) == 0) {
    if (const auto named = keypad_navigation(sym)) return map_named_key(*named, alt);
  }
  return {};
}

// Keypad digits count as other whatever Num Lock says, as the navigation table is not asked.
KeyRole sdl_key_role(SDL_Keycode sym) {
  const auto named = named_key(sym);
  return named ? key_role(*named) : KeyRole::other;
}

}  // namespace novalik
