// Turns X key symbols into the key texts the program reads.
#include "hosts/x11/x11_keys.hpp"

#include <X11/keysym.h>

#include <optional>
#include <string>

namespace novalik {

namespace {

// Keypad symbols fold into the main keys' names, and left and right modifiers into one. Symbols
// that type a character give nullopt, which sends map_x11_key on to typed_character.
std::optional<NamedKey> named_key(unsigned long sym) {
  switch (sym) {
    case XK_Return:
    case XK_KP_Enter:
      return NamedKey::enter;
    case XK_Escape:
      return NamedKey::escape;
    case XK_BackSpace:
      return NamedKey::backspace;
    case XK_Tab:
    case XK_ISO_Left_Tab:  // Shift+Tab
      return NamedKey::tab;
    case XK_Up:
    case XK_KP_Up:
      return NamedKey::up;
    case XK_Down:
    case XK_KP_Down:
      return NamedKey::down;
    case XK_Left:
    case XK_KP_Left:
      return NamedKey::left;
    case XK_Right:
    case XK_KP_Right:
      return NamedKey::right;
    case XK_Home:
    case XK_KP_Home:
      return NamedKey::home;
    case XK_End:
    case XK_KP_End:
      return NamedKey::end;
    case XK_Page_Up:
    case XK_KP_Page_Up:
      return NamedKey::page_up;
    case XK_Page_Down:
    case XK_KP_Page_Down:
      return NamedKey::page_down;
    case XK_Insert:
    case XK_KP_Insert:
      return NamedKey::insert;
    case XK_Delete:
    case XK_KP_Delete:
      return NamedKey::del;
    case XK_Shift_L:
    case XK_Shift_R:
      return NamedKey::shift;
    case XK_Control_L:
    case XK_Control_R:
      return NamedKey::ctrl;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
    case XK_ISO_Level3_Shift:  // AltGr
    case XK_Mode_switch:
      return NamedKey::alt;
    default:
      break;
  }
  // Needs f1 to f12 to stand in NamedKey in unbroken order, as XK_F1 to XK_F12 do: XK_F3 is XK_F1
  // + 2, so it gives f1 + 2.
  if (sym >= XK_F1 && sym <= XK_F12) return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + (sym - XK_F1));
  return std::nullopt;
}

// The character a symbol types; none for the rest (dead keys, function keys).
std::optional<char32_t> typed_character(unsigned long sym) {
  // In these two ranges a key symbol's number is its Latin-1 code: 0xE9 is é.
  if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF)) return static_cast<char32_t>(sym);
  // Other characters come as 0x01000000 plus the code point: 0x010020AC gives U+20AC. Any code
  // point passes here, control codes too, so map_x11_key checks the range afterwards.
  if ((sym & 0xFF000000UL) == 0x01000000UL) return static_cast<char32_t>(sym & 0x00FFFFFFUL);
  // The keypad with Num Lock on.
  if (sym >= XK_KP_0 && sym <= XK_KP_9) return static_cast<char32_t>('0' + (sym - XK_KP_0));
  switch (sym) {
    case XK_KP_Decimal:
      return U'.';
    case XK_KP_Separator:
      return U',';
    case XK_KP_Add:
      return U'+';
    case XK_KP_Subtract:
      return U'-';
    case XK_KP_Multiply:
      return U'*';
    case XK_KP_Divide:
      return U'/';
    case XK_KP_Equal:
      return U'=';
    case XK_KP_Space:
      return U' ';
    default:
      return std::nullopt;
  }
}

}  // namespace

// Named keys go first and get only `alt`; `ctrl` counts for typed characters alone. An empty
// action means the symbol gives nothing.
KeyAction map_x11_key(unsigned long keysym, bool ctrl, bool alt) {
  if (const auto named = named_key(keysym)) return map_named_key(*named, alt);
  const auto typed = typed_character(keysym);
  if (!typed) return {};
  // With Alt held as well, Ctrl is left out of account and the character is typed. A character
  // without a control key also falls through to plain typing.
  if (ctrl && !alt) {
    KeyAction control = map_control_letter(*typed);
    if (control.kind == KeyAction::Kind::key) return control;
  }
  // Characters outside Latin-1 have no glyph and give no key.
  if (*typed < 0x20 || (*typed >= 0x7F && *typed < 0xA0) || *typed > 0xFF) return {};
  // One Latin-1 byte, not UTF-8: é becomes the single byte 0xE9.
  return {KeyAction::Kind::key, std::string(1, static_cast<char>(static_cast<unsigned char>(*typed)))};
}

// X11Host asks this on press and release alike; any role but `other` ends its key press before
// map_x11_key is reached.
KeyRole x11_key_role(unsigned long keysym) {
  const auto named = named_key(keysym);
  return named ? key_role(*named) : KeyRole::other;
}

}  // namespace novalik
