// Key presses, named independently of where they come from, and the key texts they give.
#include "core/key_map.hpp"

#include "core/keys.hpp"
#include "core/utf8.hpp"

namespace novalik {

namespace {

KeyAction key(std::string_view text) { return {KeyAction::Kind::key, std::string(text)}; }

// Appends the Latin-1 byte of a code point; the glyph table is indexed the same way.
void append_character(std::vector<std::string>& keys, char32_t cp) {
  const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
  if (control || cp > 0xFF) return;
  keys.emplace_back(1, static_cast<char>(static_cast<unsigned char>(cp)));
}

}  // namespace

KeyAction map_named_key(NamedKey named, bool alt) {
  switch (named) {
    case NamedKey::enter:
      if (alt) return {KeyAction::Kind::toggle_fullscreen, {}};
      return key(key_enter);
    case NamedKey::f11:
      return {KeyAction::Kind::toggle_fullscreen, {}};
    case NamedKey::escape:
      return key(key_escape);
    case NamedKey::backspace:
      return key(key_backspace);
    case NamedKey::tab:
      return key(key_tab);
    case NamedKey::up:
      return key(key_up);
    case NamedKey::down:
      return key(key_down);
    case NamedKey::left:
      return key(key_left);
    case NamedKey::right:
      return key(key_right);
    case NamedKey::home:
      return key(key_home);
    case NamedKey::end:
      return key(key_end);
    case NamedKey::page_up:
      return key(key_pgup);
    case NamedKey::page_down:
      return key(key_pgdn);
    case NamedKey::insert:
      return key(key_insert);
    case NamedKey::del:
      return key(key_delete);
    case NamedKey::f12:
      return key(key_f12);
    case NamedKey::shift:
    case NamedKey::ctrl:
    case NamedKey::alt:
      return {KeyAction::Kind::modifier_only, {}};
    default:
      break;
  }
  const int n = static_cast<int>(named) - static_cast<int>(NamedKey::f1) + 1;
  return key(function_key(n));  // F1..F10: F11 and F12 are handled above
}

KeyAction map_control_letter(char32_t letter) {
  if (letter >= 'a' && letter <= 'z') return key(std::string(1, static_cast<char>(letter - 'a' + 1)));
  if (letter >= 'A' && letter <= 'Z') return key(std::string(1, static_cast<char>(letter - 'A' + 1)));
  return {};
}

std::vector<std::string> map_text_input(std::string_view utf8) {
  std::vector<std::string> keys;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const Utf8Char c = decode_utf8(utf8, i);
    if (c.length == 0) {
      ++i;  // a byte outside UTF-8 stands for nothing
      continue;
    }
    append_character(keys, c.code_point);
    i += c.length;
  }
  return keys;
}

}  // namespace novalik
