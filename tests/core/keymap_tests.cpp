// Key mapping: SDL key presses and text input, and browser key presses, to the key texts
// the program reads.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/keys.hpp"
#include "hosts/sdl/sdl_keys.hpp"
#include "hosts/web/dom_keys.hpp"

namespace novalik {
namespace {

using Kind = KeyAction::Kind;
using namespace std::string_literals;

// Fills in only the key code and the modifiers and leaves the rest zero, the scancode included, so
// the rows below rest on the mapping by key code.
SDL_Keysym press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.sym = sym;
  k.mod = mod;
  return k;
}

// Shows control characters and NUL so a failing row reads plainly.
std::string visible(std::string_view text) {
  std::string out;
  // The byte is taken as unsigned so that those above 127 show as positive numbers. The number is
  // written in decimal in spite of the \x before it: the two bytes of the up arrow, 0 and H, come
  // out as "\x0 H", and 0x86 as "\x134 ".
  for (unsigned char c : text)
    out += (c < 32 || c > 126) ? "\\x" + std::to_string(c) + " " : std::string(1, static_cast<char>(c));
  return out;
}

// The text is a std::string because the cursor and function keys begin with a NUL byte, which has
// to count as part of the text.
struct PressCase {
  const char* name;
  SDL_Keysym keysym;
  Kind kind;
  std::string text;
};

TEST(KeyMap, PressesGiveThePcKeyTexts) {
  // The s suffix on the two-byte texts keeps their length: without it "\0H" would be read as a C
  // string, end at its first byte and become empty. Ctrl with a letter gives the letter's place in
  // the alphabet, so a is 1, m is 13 (0x0d, the same text as Enter) and z is 26 (0x1a), with or
  // without Shift. Ctrl and Alt together give no such code, since that pair is how AltGr can
  // arrive.
  const PressCase cases[] = {
      {"enter", press(SDLK_RETURN), Kind::key, "\r"},
      {"keypad enter", press(SDLK_KP_ENTER), Kind::key, "\r"},
      {"escape", press(SDLK_ESCAPE), Kind::key, "\x1b"},
      {"backspace", press(SDLK_BACKSPACE), Kind::key, "\b"},
      {"tab", press(SDLK_TAB), Kind::key, "\t"},
      {"shift+tab", press(SDLK_TAB, KMOD_LSHIFT), Kind::key, "\t"},
      {"up", press(SDLK_UP), Kind::key, "\0H"s},
      {"down", press(SDLK_DOWN), Kind::key, "\0P"s},
      {"left", press(SDLK_LEFT), Kind::key, "\0K"s},
      {"right", press(SDLK_RIGHT), Kind::key, "\0M"s},
      {"shifted right", press(SDLK_RIGHT, KMOD_RSHIFT), Kind::key, "\0M"s},
      {"home", press(SDLK_HOME), Kind::key, "\0G"s},
      {"end", press(SDLK_END), Kind::key, "\0O"s},
      {"page up", press(SDLK_PAGEUP), Kind::key, "\0I"s},
      {"page down", press(SDLK_PAGEDOWN), Kind::key, "\0Q"s},
      {"insert", press(SDLK_INSERT), Kind::key, "\0R"s},
      {"delete", press(SDLK_DELETE), Kind::key, "\0S"s},
      {"F1", press(SDLK_F1), Kind::key, "\0;"s},
      {"F2", press(SDLK_F2), Kind::key, "\0<"s},
      {"F5", press(SDLK_F5), Kind::key, "\0?"s},
      {"F10", press(SDLK_F10), Kind::key, "\0D"s},
      {"F12", press(SDLK_F12), Kind::key, "\0\x86"s},
      {"ctrl+a", press(SDLK_a, KMOD_LCTRL), Kind::key, "\x01"},
      {"ctrl+m", press(SDLK_m, KMOD_RCTRL), Kind::key, "\x0d"},
      {"ctrl+shift+z", press(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT), Kind::key, "\x1a"},
      // Printable keys are typed through text input, in the user's layout.
      {"letter", press(SDLK_a), Kind::ignore, ""},
      {"shifted letter", press(SDLK_a, KMOD_LSHIFT), Kind::ignore, ""},
      {"full stop", press(SDLK_PERIOD), Kind::ignore, ""},
      {"space", press(SDLK_SPACE), Kind::ignore, ""},
      {"digit", press(SDLK_7), Kind::ignore, ""},
      {"AltGr letter (Ctrl+Alt)", press(SDLK_q, KMOD_LCTRL | KMOD_RALT), Kind::ignore, ""},
      // The window's own keys.
      {"F11", press(SDLK_F11), Kind::toggle_fullscreen, ""},
      {"alt+enter", press(SDLK_RETURN, KMOD_LALT), Kind::toggle_fullscreen, ""},
      {"alt+keypad enter", press(SDLK_KP_ENTER, KMOD_RALT), Kind::toggle_fullscreen, ""},
      // A lone modifier wakes a wait and types nothing.
      {"left shift", press(SDLK_LSHIFT, KMOD_LSHIFT), Kind::modifier_only, ""},
      {"right shift", press(SDLK_RSHIFT), Kind::modifier_only, ""},
      {"left ctrl", press(SDLK_LCTRL), Kind::modifier_only, ""},
      {"right ctrl", press(SDLK_RCTRL), Kind::modifier_only, ""},
      {"left alt", press(SDLK_LALT), Kind::modifier_only, ""},
      {"right alt", press(SDLK_RALT), Kind::modifier_only, ""},
      // The keypad without Num Lock moves like the grey keys; with it, digits come as text.
      {"keypad 8", press(SDLK_KP_8), Kind::key, "\0H"s},
      {"keypad 3", press(SDLK_KP_3), Kind::key, "\0Q"s},
      {"keypad full stop", press(SDLK_KP_PERIOD), Kind::key, "\0S"s},
      {"keypad 8, num lock", press(SDLK_KP_8, KMOD_NUM), Kind::ignore, ""},
      {"keypad 5", press(SDLK_KP_5), Kind::ignore, ""},
      {"caps lock", press(SDLK_CAPSLOCK), Kind::ignore, ""},
      {"F13", press(SDLK_F13), Kind::ignore, ""},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyAction action = map_key_down(c.keysym);
    EXPECT_EQ(action.kind, c.kind);
    // Both sides go through the same rewriting, so a mismatch is still caught, and the message
    // shows the NUL and control bytes.
    EXPECT_EQ(visible(action.text), visible(c.text));
  }
}

// The table above spells the texts out byte by byte; here the same mapping is held against the
// shared constants and function_key, so the two cannot drift apart unnoticed.
TEST(KeyMap, ArrowPressesMatchTheKeyTextsTheDisplaysCompare) {
  EXPECT_EQ(map_key_down(press(SDLK_UP)).text, key_up);
  EXPECT_EQ(map_key_down(press(SDLK_LEFT)).text, key_left);
  EXPECT_EQ(map_key_down(press(SDLK_RETURN)).text, key_enter);
  // SDL numbers F1 to F12 consecutively, so F1 + n - 1 is the key Fn: n = 10 gives F10. The loop
  // ends before F11, which switches full screen and has no text.
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(map_key_down(press(SDLK_F1 + n - 1)).text, function_key(n)) << "F" << n;
  }
}

// The input is UTF-8, while each expected key is a single Latin-1 byte; an empty list means that
// nothing is typed.
struct TextCase {
  const char* name;
  const char* utf8;
  std::vector<std::string> keys;
};

TEST(KeyMap, TextInputGivesOneKeyPerCharacter) {
  // A two-byte sequence is joined from 5 and 6 bits: c3 a9 gives 3 * 64 + 41 = 233, the key 0xe9.
  // The same sum makes c1 81 into 65, a plain A, but a longer form than the character needs is
  // refused. A lead byte without its continuation is dropped alone, so the x after c3 is still
  // typed. The euro sign, e2 82 ac, is U+20AC and does not fit in one byte.
  const TextCase cases[] = {
      {"letter", "a", {"a"}},
      {"capital", "A", {"A"}},
      {"full stop", ".", {"."}},
      {"space", " ", {" "}},
      {"two characters at once", "xy", {"x", "y"}},
      {"Latin-1 letter", "\xc3\xa9", {"\xe9"}},
      {"Latin-1 after ASCII", "n\xc3\xb1", {"n", "\xf1"}},
      {"beyond Latin-1", "\xe2\x82\xac", {}},
      {"four-byte character", "\xf0\x9f\x98\x80", {}},
      {"delete character", "\x7f", {}},
      {"C1 control", "\xc2\x85", {}},
      {"stray continuation byte", "\xa9", {}},
      {"cut-off sequence", "\xc3", {}},
      {"bad continuation", "\xc3x", {"x"}},
      {"overlong two-byte A", "\xc1\x81", {}},
      {"overlong two-byte full stop", "\xc0\xae", {}},
      {"overlong three-byte A", "\xe0\x81\x81", {}},
      {"overlong four-byte A", "\xf0\x80\x81\x81", {}},
      {"surrogate", "\xed\xa0\x80", {}},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", {}},
      {"overlong, then a letter", "\xc1\x81z", {"z"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares the whole list, so the order and the number of keys count as well as their bytes.
    EXPECT_EQ(map_text_input(c.utf8), c.keys);
  }
}

// The press is filled by position: the key's name, then Ctrl, Alt and the Cmd key, with those left
// out being false. Whether the browser's own action is stopped is a separate expectation from the
// text, as a key can be passed to the program and still be left to the browser.
struct DomCase {
  const char* name;
  DomKeyPress press;
  Kind kind;
  std::string text;
  bool prevent_default;
};

TEST(DomKeys, PressesGiveTheSameKeyTextsAsTheWindow) {
  // A browser press carries its character with it, so letters, digits and signs are keys here,
  // where the SDL table ignores them and waits for text input. Ctrl+Alt with "@" types the sign
  // itself, while Ctrl alone turns a letter into its control code, the same for z and Z. Names
  // longer than one character, such as "Dead", must not be typed out as text.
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
    // One call answers both questions, what the program gets and whether the browser's own action
    // is stopped, so each row checks the two together: Ctrl+A gives the text 0x01 yet leaves the
    // browser its shortcut.
    const DomKeyResult result = map_dom_key(c.press);
    EXPECT_EQ(result.action.kind, c.kind);
    EXPECT_EQ(visible(result.action.text), visible(c.text));
    EXPECT_EQ(result.prevent_default, c.prevent_default);
  }
}

}  // namespace
}  // namespace novalik
