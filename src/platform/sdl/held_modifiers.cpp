// Which presses of Shift, Ctrl and Alt are lone: released with no other key pressed while held.
#include "platform/sdl/held_modifiers.hpp"

#include <cassert>

namespace novalik {

namespace {

std::uint8_t bit(int slot) {
  assert(slot >= 0 && slot < HeldModifiers::slots && "a modifier slot is below HeldModifiers::slots");
  return static_cast<std::uint8_t>(1u << slot);
}

}  // namespace

void HeldModifiers::modifier_down(int slot) {
  const std::uint8_t b = bit(slot);
  if ((held_ & b) != 0) return;
  // A chord (Ctrl+Alt, both Shifts) is no lone press of any of its keys.
  if (held_ != 0) spoiled_ = static_cast<std::uint8_t>(held_ | b);
  held_ = static_cast<std::uint8_t>(held_ | b);
}

bool HeldModifiers::modifier_up(int slot) {
  const std::uint8_t b = bit(slot);
  const bool lone = (held_ & b) != 0 && (spoiled_ & b) == 0;
  held_ = static_cast<std::uint8_t>(held_ & ~b);
  spoiled_ = static_cast<std::uint8_t>(spoiled_ & ~b);
  return lone;
}

}  // namespace novalik
