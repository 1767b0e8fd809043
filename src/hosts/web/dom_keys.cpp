// Turns browser key presses into the key texts the program reads.
#include "hosts/web/dom_keys.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace novalik {

namespace {

using namespace std::string_view_literals;

constexpr std::array<std::pair<std::string_view, NamedKey>, 29> dom_names = {{
    {"Enter"sv, NamedKey::enter},
    {"Escape"sv, NamedKey::escape},
    {"Backspace"sv, NamedKey::backspace},
    {"Tab"sv, NamedKey::tab},
    {"ArrowUp"sv, NamedKey::up},
    {"ArrowDown"sv, NamedKey::down},
    {"ArrowLeft"sv, NamedKey::left},
    {"ArrowRight"sv, NamedKey::right},
    {"Home"sv, NamedKey::home},
    {"End"sv, NamedKey::end},
    {"PageUp"sv, NamedKey::page_up},
    {"PageDown"sv, NamedKey::page_down},
    {"Insert"sv, NamedKey::insert},
    {"Delete"sv, NamedKey::del},
    {"F1"sv, NamedKey::f1},
    {"F2"sv, NamedKey::f2},
    {"F3"sv, NamedKey::f3},
    {"F4"sv, NamedKey::f4},
    {"F5"sv, NamedKey::f5},
    {"F6"sv, NamedKey::f6},
    {"F7"sv, NamedKey::f7},
    {"F8"sv, NamedKey::f8},
    {"F9"sv, NamedKey::f9},
    {"F10"sv, NamedKey::f10},
    {"F11"sv, NamedKey::f11},
    {"F12"sv, NamedKey::f12},
    {"Shift"sv, NamedKey::shift},
    {"Control"sv, NamedKey::ctrl},
    {"Alt"sv, NamedKey::alt},
}};

std::optional<NamedKey> named_key(std::string_view key) {
  if (key == "AltGraph"sv) return NamedKey::alt;
  for (const auto& [name, named] : dom_names) {
    if (name == key) return named;
  }
  return std::nullopt;
}

}  // namespace

DomKeyResult map_dom_key(const DomKeyPress& press) {
  // Ctrl or Cmd with a key is the browser's (reload, close, copy), and so are F5 and F12.
  const bool browser_shortcut =
      ((press.ctrl && !press.alt) || press.meta) || press.key == "F5"sv || press.key == "F12"sv;
  if (const auto named = named_key(press.key)) {
    const KeyAction action = map_named_key(*named, press.alt);
    const bool take = action.kind == KeyAction::Kind::key || action.kind == KeyAction::Kind::toggle_fullscreen;
    return {action, take && !browser_shortcut};
  }
  if (press.meta) return {};
  // Ctrl with Alt is AltGr on some systems: the layout's character is typed.
  if (press.ctrl && !press.alt)
    return {press.key.size() == 1 ? map_control_letter(static_cast<char32_t>(press.key[0])) : KeyAction{}, false};
  // A printable key's value is its one character; longer values name keys without a text.
  std::vector<std::string> typed = map_text_input(press.key);
  if (typed.size() != 1) return {};
  return {{KeyAction::Kind::key, std::move(typed.front())}, true};
}

KeyRole dom_key_role(std::string_view key) {
  const auto named = named_key(key);
  return named ? key_role(*named) : KeyRole::other;
}

}  // namespace novalik
