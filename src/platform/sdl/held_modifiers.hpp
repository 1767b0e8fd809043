// Which presses of Shift, Ctrl and Alt are lone: released with no other key pressed while held.
#pragma once

#include <cstdint>

namespace novalik {

// Knows nothing of SDL: each physical modifier key (left Shift, right Alt, AltGr, ...) is a
// slot number below `slots`, and every other press is `other_down`.
class HeldModifiers {
 public:
  static constexpr int slots = 8;

  // A modifier went down; a repeat of one already held changes nothing. Pressed while
  // another modifier is held, neither is lone.
  void modifier_down(int slot);
  // Any other key (or a mouse button) went down: no modifier held now is lone.
  void other_down() { spoiled_ = held_; }
  // A modifier came up: true when its press was lone.
  bool modifier_up(int slot);
  // Keyboard focus moved: releases that follow were not pressed here, or not seen whole.
  void forget() { held_ = spoiled_ = 0; }

 private:
  std::uint8_t held_ = 0;
  std::uint8_t spoiled_ = 0;
};

}  // namespace novalik
