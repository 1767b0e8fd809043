// Turns browser key presses (a KeyboardEvent's `key` and modifiers) into the key texts the
// program reads. Free of the browser, so it is tested with the rest.
#pragma once

#include <string_view>

#include "core/key_map.hpp"
#include "core/lone_modifier.hpp"

namespace novalik {

struct DomKeyPress {
  std::string_view key;  // KeyboardEvent.key: a character ("a", "é", " ") or a name ("ArrowUp")
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

struct DomKeyResult {
  KeyAction action;
  // The page takes the key from the browser (no scrolling, no find bar, no focus moving).
  // Browser shortcuts (Ctrl or Cmd with a key, reload, the developer tools) stay the browser's.
  bool prevent_default = false;
};

DomKeyResult map_dom_key(const DomKeyPress& press);

// What the lone modifier rule sees of a KeyboardEvent's `key`, on its way down and up alike.
KeyRole dom_key_role(std::string_view key);

}  // namespace novalik
