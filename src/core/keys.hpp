// Key texts as the keyboard gives them, and the 16-key type-ahead buffer.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace novalik {

using namespace std::string_view_literals;

// Extended keys are NUL plus the scan-code letter.
inline constexpr std::string_view key_up = "\0H"sv;
inline constexpr std::string_view key_down = "\0P"sv;
inline constexpr std::string_view key_left = "\0K"sv;
inline constexpr std::string_view key_right = "\0M"sv;
inline constexpr std::string_view key_home = "\0G"sv;
inline constexpr std::string_view key_end = "\0O"sv;
inline constexpr std::string_view key_pgup = "\0I"sv;
inline constexpr std::string_view key_pgdn = "\0Q"sv;
inline constexpr std::string_view key_insert = "\0R"sv;
inline constexpr std::string_view key_delete = "\0S"sv;
inline constexpr std::string_view key_f12 = "\0\x86"sv;
inline constexpr std::string_view key_enter = "\r"sv;
inline constexpr std::string_view key_escape = "\x1b"sv;
inline constexpr std::string_view key_backspace = "\b"sv;
inline constexpr std::string_view key_tab = "\t"sv;
inline constexpr std::string_view key_space = " "sv;
inline constexpr std::string_view key_full_stop = "."sv;

// F1..F10 are NUL plus ";" .. "D".
inline std::string function_key(int n) { return std::string{'\0', static_cast<char>(';' + n - 1)}; }

// Holds at most 16 keys; a key typed while it is full is dropped, as on the PC.
class KeyBuffer {
 public:
  static constexpr std::size_t capacity = 16;

  bool push(std::string_view key) {
    if (count_ == capacity) return false;
    slots_[(head_ + count_) % capacity] = key;
    ++count_;
    return true;
  }
  // The oldest key, or "" when none waits.
  std::string pop() {
    if (count_ == 0) return {};
    std::string key = std::move(slots_[head_]);
    head_ = (head_ + 1) % capacity;
    --count_;
    return key;
  }
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

 private:
  std::array<std::string, capacity> slots_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace novalik
