// The X11 host's pure parts: X key symbols to the key texts the program reads, and which host
// the environment chooses.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "core/keys.hpp"
#include "hosts/common/host_choice.hpp"
#include "hosts/x11/x11_keys.hpp"

namespace novalik {
namespace {

using Kind = KeyAction::Kind;
using namespace std::string_literals;

// Makes key texts readable in a failure message: bytes outside 32 to 126 become \x, their value in
// decimal and a blank, so the text of F12, a zero byte and 0x86, prints as "\x0 \x134 ". The loop
// variable is unsigned so that a Latin-1 byte such as 0xE9 gives 233 and not a negative number
// where char is signed.
std::string visible(std::string_view text) {
  std::string out;
  for (unsigned char c : text)
    out += (c < 32 || c > 126) ? "\\x" + std::to_string(c) + " " : std::string(1, static_cast<char>(c));
  return out;
}

struct X11Case {
  const char* name;
  unsigned long keysym;
  bool ctrl;
  bool alt;
  Kind kind;
  // A std::string and not a char pointer, because the texts of function keys begin with a zero
  // byte. The s suffix in the table keeps the full length; as a plain literal, "\0;" would convert
  // to an empty string.
  std::string text;
};

TEST(X11Keys, SymbolsGiveTheKeyTextsOfThePcKeyboard) {
  // A symbol of the form 0x01000000 plus a code point is a Unicode key, so 0x010000E4 must give
  // the single byte E4. Ctrl with a letter gives its place in the alphabet, in either case: c is
  // 3, Z is 26 or 0x1a. Ctrl with Alt is how AltGr can arrive, so q then stays q and does not
  // become a control character.
  const X11Case cases[] = {
      {"a", XK_a, false, false, Kind::key, "a"},
      {"Shift+a as typed", XK_A, false, false, Kind::key, "A"},
      {"space", XK_space, false, false, Kind::key, " "},
      {"full stop", XK_period, false, false, Kind::key, "."},
      {"Latin-1 letter", XK_eacute, false, false, Kind::key, "\xE9"},
      {"AltGr's level: at sign", XK_at, false, false, Kind::key, "@"},
      {"a Unicode symbol in Latin-1", 0x010000E4, false, false, Kind::key, "\xE4"},
      {"beyond Latin-1: no glyph", XK_EuroSign, false, false, Kind::ignore, ""},
      {"a dead key", XK_dead_acute, false, false, Kind::ignore, ""},
      {"Enter", XK_Return, false, false, Kind::key, std::string(key_enter)},
      {"keypad Enter", XK_KP_Enter, false, false, Kind::key, std::string(key_enter)},
      {"Alt+Enter", XK_Return, false, true, Kind::toggle_fullscreen, ""},
      {"F11", XK_F11, false, false, Kind::toggle_fullscreen, ""},
      {"F1", XK_F1, false, false, Kind::key, "\0;"s},
      {"F10", XK_F10, false, false, Kind::key, "\0D"s},
      {"F12", XK_F12, false, false, Kind::key, "\0\x86"s},
      {"Escape", XK_Escape, false, false, Kind::key, "\x1b"},
      {"Backspace", XK_BackSpace, false, false, Kind::key, "\x08"},
      {"Shift+Tab", XK_ISO_Left_Tab, false, false, Kind::key, "\t"},
      {"up", XK_Up, false, false, Kind::key, std::string(key_up)},
      {"keypad up, Num Lock off", XK_KP_Up, false, false, Kind::key, std::string(key_up)},
      {"keypad 8, Num Lock on", XK_KP_8, false, false, Kind::key, "8"},
      {"keypad decimal", XK_KP_Decimal, false, false, Kind::key, "."},
      {"Page Down", XK_Page_Down, false, false, Kind::key, std::string(key_pgdn)},
      {"Delete", XK_Delete, false, false, Kind::key, std::string(key_delete)},
      {"Ctrl+c", XK_c, true, false, Kind::key, "\x03"},
      {"Ctrl+Shift+Z", XK_Z, true, false, Kind::key, "\x1a"},
      {"Ctrl+1 types its digit", XK_1, true, false, Kind::key, "1"},
      {"Ctrl+Alt as AltGr types", XK_q, true, true, Kind::key, "q"},
      {"a lone Shift", XK_Shift_L, false, false, Kind::modifier_only, ""},
      {"AltGr alone", XK_ISO_Level3_Shift, false, false, Kind::modifier_only, ""},
      {"Caps Lock", XK_Caps_Lock, false, false, Kind::ignore, ""},
  };
  for (const X11Case& c : cases) {
    const KeyAction action = map_x11_key(c.keysym, c.ctrl, c.alt);
    EXPECT_EQ(action.kind, c.kind) << c.name;
    // Both sides go through visible(), so a mismatch prints as plain text instead of raw control
    // bytes.
    EXPECT_EQ(visible(action.text), visible(c.text)) << c.name;
  }
}

// The role is asked of the symbol alone, without the state of other keys. Caps Lock counts as
// other here, in line with the table above, where it is ignored rather than reported as a
// modifier.
TEST(X11Keys, ModifiersHaveTheirRolesAndAltGrCountsAsAlt) {
  EXPECT_EQ(x11_key_role(XK_Shift_R), KeyRole::shift);
  EXPECT_EQ(x11_key_role(XK_Control_L), KeyRole::ctrl);
  EXPECT_EQ(x11_key_role(XK_Alt_L), KeyRole::alt);
  EXPECT_EQ(x11_key_role(XK_ISO_Level3_Shift), KeyRole::alt);
  EXPECT_EQ(x11_key_role(XK_Mode_switch), KeyRole::alt);
  EXPECT_EQ(x11_key_role(XK_a), KeyRole::other);
  EXPECT_EQ(x11_key_role(XK_Caps_Lock), KeyRole::other);
}

// The environment of one row; nullptr for a variable not set.
struct Environment {
  const char* display;
  const char* wayland;
  const char* video_driver;
};
// read_env receives nothing but a variable's name, so the row under test reaches it through this
// pointer. It must be set before choose_host is called, since read_env follows it without a check.
const Environment* current = nullptr;

// Stands in for getenv: a null result means the variable is not set, an empty string that it is
// set to nothing. Names other than these three read as not set, so the real environment cannot
// sway the test.
const char* read_env(const char* name) {
  if (std::strcmp(name, "DISPLAY") == 0) return current->display;
  if (std::strcmp(name, "WAYLAND_DISPLAY") == 0) return current->wayland;
  if (std::strcmp(name, "SDL_VIDEODRIVER") == 0) return current->video_driver;
  return nullptr;
}

TEST(HostChoice, XWhereThereIsAnXDisplayOrADaemonsWindowSdlElsewhere) {
  struct Case {
    const char* name;
    Environment env;
    bool daemon_window;
    HostKind want;
  };
  // Together the rows fix an order of precedence. A daemon's window means X11 even when an SDL
  // driver is named; next, a driver that is not empty means SDL; next, a DISPLAY that is not empty
  // means X11, with or without Wayland; whatever remains goes to SDL.
  const Case cases[] = {
      {"an X display", {":0", nullptr, nullptr}, false, HostKind::x11},
      {"X beside Wayland (Xwayland)", {":0", "wayland-0", nullptr}, false, HostKind::x11},
      {"Wayland alone", {nullptr, "wayland-0", nullptr}, false, HostKind::sdl},
      {"an empty DISPLAY is none", {"", "wayland-0", nullptr}, false, HostKind::sdl},
      {"no display at all: the SDL host reports it", {nullptr, nullptr, nullptr}, false, HostKind::sdl},
      {"SDL's driver named on purpose", {":0", nullptr, "x11"}, false, HostKind::sdl},
      {"an empty SDL driver names none", {":0", nullptr, ""}, false, HostKind::x11},
      {"a daemon's window is on X", {":0", "wayland-0", "wayland"}, true, HostKind::x11},
  };
  for (const Case& c : cases) {
    // Points into the cases array, which outlives each call of choose_host in this loop.
    current = &c.env;
    EXPECT_EQ(choose_host(read_env, c.daemon_window), c.want) << c.name;
  }
  // The array ends with this test, so the pointer is cleared rather than left pointing at a dead
  // row.
  current = nullptr;
}

}  // namespace
}  // namespace novalik
