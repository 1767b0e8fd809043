// When a Shift, Ctrl or Alt press counts as a lone modifier press: a small state machine fed
// the key-downs and key-ups of a keyboard, shared by the window and the web page.
#pragma once

#include <cstdint>

#include "core/key_map.hpp"

namespace novalik {

// What the rule needs to know of a key: which modifier it is, or that it is none.
enum class KeyRole : std::uint8_t { other, shift, ctrl, alt };

// Shift, Ctrl and Alt (either side, AltGr as Alt) by role; every other key is `other`.
KeyRole key_role(NamedKey key);

// A modifier press is lone when it is released with no other key gone down while it was held,
// so Alt+Enter, Shift+letter or Ctrl+Alt never count. Counting at the release is what makes
// this decidable: at the press nobody knows yet whether a chord follows.
class LoneModifierRule {
 public:
  // A key goes down; repeats of a held key (the keyboard's auto-repeat) change nothing.
  void key_down(KeyRole key, bool repeat = false);
  // A key comes up: true when this completes a lone modifier press.
  bool key_up(KeyRole key);
  // Forgets a press in progress, as when the keyboard goes to another window mid-press and
  // its key-ups may never come.
  void reset() { held_ = KeyRole::other; }

 private:
  KeyRole held_ = KeyRole::other;  // the modifier held with nothing else gone down; other: none
};

}  // namespace novalik
