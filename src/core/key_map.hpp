// Key presses, named independently of where they come from, and the key texts they give.
// The real window and the web page each name their keys and share this one table.
#pragma once

#include <cstdint>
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

// The keys that are not characters. F1..F12 are consecutive.
enum class NamedKey : std::uint8_t {
  enter,
  escape,
  backspace,
  tab,
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  insert,
  del,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  shift,
  ctrl,
  alt,
};

// What a press of `key` does, with Alt held or not.
KeyAction map_named_key(NamedKey key, bool alt);

// Ctrl with a letter (either case) gives its control character, 1..26; anything else nothing.
KeyAction map_control_letter(char32_t letter);

// The characters of UTF-8 text as key texts, one per character, in the glyph table's
// Latin-1. Characters outside Latin-1, and control characters, give no key.
std::vector<std::string> map_text_input(std::string_view utf8);

}  // namespace novalik
