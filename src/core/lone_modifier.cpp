// When a Shift, Ctrl or Alt press counts as a lone modifier press.
#include "core/lone_modifier.hpp"

namespace novalik {

KeyRole key_role(NamedKey key) {
  switch (key) {
    case NamedKey::shift:
      return KeyRole::shift;
    case NamedKey::ctrl:
      return KeyRole::ctrl;
    case NamedKey::alt:
      return KeyRole::alt;
    default:
      return KeyRole::other;
  }
}

void LoneModifierRule::key_down(KeyRole key, bool repeat) {
  if (repeat) return;
  // A second key of any kind makes a chord, even the other Shift: neither press is lone.
  const bool first = held_ == KeyRole::other;
  held_ = KeyRole::other;
  if (first && key != KeyRole::other) held_ = key;
}

bool LoneModifierRule::key_up(KeyRole key) {
  if (key == KeyRole::other || key != held_) return false;
  held_ = KeyRole::other;
  return true;
}

}  // namespace novalik
