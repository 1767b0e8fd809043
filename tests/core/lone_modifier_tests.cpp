// The lone modifier rule: which Shift, Ctrl or Alt releases count as a lone press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lone_modifier.hpp"
#include "hosts/sdl/sdl_keys.hpp"
#include "hosts/web/dom_keys.hpp"

namespace novalik {
namespace {

// One keyboard event: a key down ('+'), an auto-repeat ('*') or a key up ('-').
struct Step {
  // The case loop tests only for '-' and '*', so a step with another character goes to key_down as
  // a fresh press.
  char what;
  KeyRole key;
};

constexpr KeyRole shift = KeyRole::shift;
constexpr KeyRole ctrl = KeyRole::ctrl;
constexpr KeyRole alt = KeyRole::alt;
constexpr KeyRole other = KeyRole::other;

struct RuleCase {
  const char* name;
  std::vector<Step> steps;
  std::string counted;  // one letter a step: 'L' where that step completes a lone press, '.' elsewhere
};

TEST(LoneModifier, CountsAModifierReleasedWithNoOtherKeyDownMeanwhile) {
  // A second modifier spoils a press just as a letter does: Ctrl+Alt gives no 'L' for either
  // release. KeyRole has one value for both Shift keys, so pressing the two together is a second
  // '+' of the same role, and neither release counts. Only the repeat flag tells that apart from
  // one Shift held long.
  const std::vector<RuleCase> cases = {
      {"Shift alone", {{'+', shift}, {'-', shift}}, ".L"},
      {"Ctrl alone", {{'+', ctrl}, {'-', ctrl}}, ".L"},
      {"Alt alone", {{'+', alt}, {'-', alt}}, ".L"},
      {"Shift held long: its repeats are not another key",
       {{'+', shift}, {'*', shift}, {'*', shift}, {'-', shift}},
       "...L"},
      {"Alt+Enter", {{'+', alt}, {'+', other}, {'-', other}, {'-', alt}}, "...."},
      {"Alt+Enter, Enter released last", {{'+', alt}, {'+', other}, {'-', alt}, {'-', other}}, "...."},
      {"Shift+letter", {{'+', shift}, {'+', other}, {'-', other}, {'-', shift}}, "...."},
      {"Ctrl+Alt, both released", {{'+', ctrl}, {'+', alt}, {'-', alt}, {'-', ctrl}}, "...."},
      {"both Shift keys together", {{'+', shift}, {'+', shift}, {'-', shift}, {'-', shift}}, "...."},
      {"a chord, then Shift alone",
       {{'+', alt}, {'+', other}, {'-', other}, {'-', alt}, {'+', shift}, {'-', shift}},
       ".....L"},
      {"F11 or a letter alone is no modifier", {{'+', other}, {'-', other}}, ".."},
      {"the release of a modifier that is not held", {{'+', shift}, {'-', ctrl}, {'-', shift}}, "..L"},
      {"a second release of the same press counts once", {{'+', shift}, {'-', shift}, {'-', shift}}, ".L."},
      {"a release with no press before it", {{'-', alt}}, "."},
      {"a key already held before the modifier spoils nothing", {{'+', other}, {'+', ctrl}, {'-', ctrl}}, "..L"},
      {"Ctrl+Shift, released in either order", {{'+', ctrl}, {'+', shift}, {'-', ctrl}, {'-', shift}}, "...."},
      {"alone again after a spoiled press of the same key",
       {{'+', alt}, {'+', other}, {'-', alt}, {'+', alt}, {'-', alt}},
       "....L"},
  };
  for (const RuleCase& c : cases) {
    // Each case needs a new rule, since some end with a key still down, and that state would carry
    // into the next case.
    LoneModifierRule rule;
    std::string counted;
    for (const Step& s : c.steps) {
      // Stays false for key downs, so a press or a repeat adds '.' whatever it does to the rule's
      // state.
      bool lone = false;
      if (s.what == '-') {
        lone = rule.key_up(s.key);
      } else {
        rule.key_down(s.key, s.what == '*');
      }
      // One letter is added for every step, so the position of a difference in a failed comparison
      // is the index of the step that went wrong.
      counted += lone ? 'L' : '.';
    }
    EXPECT_EQ(counted, c.counted) << c.name;
  }
}

TEST(LoneModifier, ResetForgetsAPressInProgress) {
  LoneModifierRule rule;
  rule.key_down(alt);
  rule.reset();  // the page lost the keyboard, Alt+Tab say: the Tab never reached it
  // Without the reset this would be the "Alt alone" case above, and the release would count.
  EXPECT_FALSE(rule.key_up(alt));
  // The reset must drop only the press in progress: the next full press and release has to count
  // as usual.
  rule.key_down(shift);
  EXPECT_TRUE(rule.key_up(shift));
}

TEST(LoneModifier, BrowserKeyNamesGiveTheirRoles) {
  // The names are matched as whole key values: "a" and "A" are both other, so a capital letter
  // says nothing about Shift. AltGraph shares the role of Alt.
  const std::vector<std::pair<std::string_view, KeyRole>> cases = {
      {"Shift", shift}, {"Control", ctrl}, {"Alt", alt}, {"AltGraph", alt}, {"Meta", other},     {"Enter", other},
      {"F11", other},   {"a", other},      {"A", other}, {" ", other},      {"CapsLock", other},
  };
  for (const auto& [key, role] : cases) EXPECT_EQ(dom_key_role(key), role) << key;
}

TEST(LoneModifier, SdlKeysGiveTheirRoles) {
  // Left and right keys share one role, and SDLK_MODE gives alt as AltGraph does in the browser
  // table, so both hosts feed the rule alike.
  const std::vector<std::pair<SDL_Keycode, KeyRole>> cases = {
      {SDLK_LSHIFT, shift}, {SDLK_RSHIFT, shift}, {SDLK_LCTRL, ctrl},     {SDLK_RCTRL, ctrl},   {SDLK_LALT, alt},
      {SDLK_RALT, alt},     {SDLK_MODE, alt},     {SDLK_LGUI, other},     {SDLK_RETURN, other}, {SDLK_F11, other},
      {SDLK_a, other},      {SDLK_SPACE, other},  {SDLK_CAPSLOCK, other},
  };
  for (const auto& [sym, role] : cases) EXPECT_EQ(sdl_key_role(sym), role) << SDL_GetKeyName(sym);
}

}  // namespace
}  // namespace novalik
