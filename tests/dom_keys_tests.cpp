// Browser key presses to the key texts the program reads, and which keys the page takes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/web/dom_keys.hpp"

namespace novalik {
namespace {

using Kind = KeyAction::Kind;
using namespace std::string_literals;

// Key texts can hold a NUL or control bytes, so both sides of a comparison go through here before
// a failure prints them.
std::string visible(std::string_view text) {
  std::string out;
  // The number after \x is decimal, with a space to end it: an up arrow's two bytes show as "\x0
  // H", and the byte 0xe9 as "\x233 ". The unsigned char keeps bytes above 127 from turning
  // negative.
  for (unsigned char c : text) out += (c < 32 || c > 126) ? "\\x" + std::to_string(c) + " " : std::string(1, static_cast<char>(c));
  return out;
}

// The flags after the key in press run in the order Ctrl, Alt, Cmd, as the rows use them. Where
// prevent_default is false, the browser still acts on the key.
struct DomCase {
  const char* name;
  DomKeyPress press;
  Kind kind;
  std::string text;
  bool prevent_default;
};

// Texts that begin with NUL need the s suffix; a plain literal would end at the NUL and expect an
// empty text.
TEST(DomKeys, PressesGiveTheSameKeyTextsAsTheWindow) {
  // Ctrl with a letter expects its place in the alphabet, so a gives 1 and Z gives 26 (0x1a). The
  // two UTF-8 bytes c3 a9 must shrink to the one Latin-1 byte e9.
  const DomCase cases[] = {
      {"enter", {"Enter"}, Kind::key, "\r", true},
      {"escape", {"Escape"}, Kind::key, "\x1b", true},
      {"backspace", {"Backspace"}, Kind::key, "\b", true},
      {"tab", {"Tab"}, Kind::key, "\t", true},
      {"up", {"ArrowUp"}, Kind::key, "\0H"s, true},
      {"down", {"ArrowDown"}, Kind::key, "\0P"s, true},
      {"left", {"ArrowLeft"}, Kind::key, "\0K"s, true},
      {"right", {"ArrowRight"}, Kind::key, "\0M"s, true},
      {"home", {"Home"}, Kind::key, "\0G"s, true},
      {"page down", {"PageDown"}, Kind::key, "\0Q"s, true},
      {"delete", {"Delete"}, Kind::key, "\0S"s, true},
      {"F1", {"F1"}, Kind::key, "\0;"s, true},
      {"F10", {"F10"}, Kind::key, "\0D"s, true},
      {"letter", {"a"}, Kind::key, "a", true},
      {"capital", {"Q"}, Kind::key, "Q", true},
      {"full stop", {"."}, Kind::key, ".", true},
      {"space", {" "}, Kind::key, " ", true},
      {"Latin-1 letter", {"\xc3\xa9"}, Kind::key, "\xe9", true},
      {"AltGr character (Ctrl+Alt)", {"@", true, true}, Kind::key, "@", true},
      {"ctrl+a", {"a", true}, Kind::key, "\x01", false},
      {"ctrl+shift+Z", {"Z", true}, Kind::key, "\x1a", false},
      // The browser keeps its own keys; the program still sees the ones it has a text for.
      {"F5 reloads", {"F5"}, Kind::key, "\0?"s, false},
      {"F12 opens the tools", {"F12"}, Kind::key, "\0\x86"s, false},
      {"ctrl+arrow", {"ArrowLeft", true}, Kind::key, "\0K"s, false},
      {"cmd+letter", {"r", false, false, true}, Kind::ignore, "", false},
      {"ctrl+digit", {"7", true}, Kind::ignore, "", false},
      // The page's own keys.
      {"F11", {"F11"}, Kind::toggle_fullscreen, "", true},
      {"alt+enter", {"Enter", false, true}, Kind::toggle_fullscreen, "", true},
      // A lone modifier wakes a wait and types nothing; the browser keeps it.
      {"shift", {"Shift"}, Kind::modifier_only, "", false},
      {"control", {"Control", true}, Kind::modifier_only, "", false},
      {"alt", {"Alt", false, true}, Kind::modifier_only, "", false},
      {"AltGr", {"AltGraph"}, Kind::modifier_only, "", false},
      // Keys with no text for the program.
      {"beyond Latin-1", {"\xe2\x82\xac"}, Kind::ignore, "", false},
      {"dead key", {"Dead"}, Kind::ignore, "", false},
      {"caps lock", {"CapsLock"}, Kind::ignore, "", false},
      {"unidentified", {"Unidentified"}, Kind::ignore, "", false},
      {"empty", {""}, Kind::ignore, "", false},
  };
  for (const DomCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DomKeyResult result = map_dom_key(c.press);
    EXPECT_EQ(result.action.kind, c.kind);
    EXPECT_EQ(visible(result.action.text), visible(c.text));
    // Checked apart from the kind, because a key can reach the program and still be left to the
    // browser, as F5 is.
    EXPECT_EQ(result.prevent_default, c.prevent_default);
  }
}

}  // namespace
}  // namespace novalik
