// Turns browser key presses into the key texts the program reads.
#include "platform/web/dom_keys.hpp"

#include <array>
#include <optional>
#include <utility>

namespace novalik {

namespace {

using namespace std::string_view_literals;

constexpr std::array<std::pair<std::string_view, NamedKey>, 29> dom_names = {{
    {"Enter"sv, NamedKey::enter},       {"Escape"sv, NamedKey::escape},      {"Backspace"sv, NamedKey::backspace},
    {"Tab"sv, NamedKey::tab},           {"ArrowUp"sv, NamedKey::up},         {"ArrowDown"sv, NamedKey::down},
    {"ArrowLeft"sv, NamedKey::left},    {"ArrowRight"sv, NamedKey::right},   {"Home"sv, NamedKey::home},
    {"End"sv, NamedKey::end},           {"PageUp"sv, NamedKey::page_up},     {"PageDown"sv, NamedKey::page_down},
    {"Insert"sv, NamedKey::insert},     {"Delete"sv, NamedKey::del},         {"F1"sv, NamedKey::f1},
    {"F2"sv, NamedKey::f2},             {"F3"sv, NamedKey::f3},              {"F4"sv, NamedKey::f4},
    {"F5"sv, NamedKey::f5},             {"F6"sv, NamedKey::f6},              {"F7"sv, NamedKey::f7},
    {"F8"sv, NamedKey::f8},             {"F9"sv, NamedKey::f9},              {"F10"sv, NamedKey::f10},
    {"F11"sv, NamedKey::f11},           {"F12"sv, NamedKey::f12},            {"Shift"sv, NamedKey::shift},
    {"Control"sv, NamedKey::ctrl},      {"Alt"sv, NamedKey::alt},
}};

std::optional<NamedKey> named_key(std::string_view key) {
  if (key == "AltGraph"sv) return NamedKey::alt;
  for (const auto& [name, named] : dom_names) {
    if (name == key) return named;
  }
  return std::nullopt;
}

// The code point of `key` when it is exactly one character, as printable keys are.
std::optional<char32_t> single_character(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(key[0]);
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || key.size() != length) return std::nullopt;
  char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(key[k]) & 0x3F);
  return cp;
}

}  // namespace

DomKeyResult map_dom_key(const DomKeyPress& press) {
  // Ctrl or Cmd with a key is the browser's (reload, close, copy), and so are F5 and F12.
  const bool browser_shortcut = ((press.ctrl && !press.alt) || press.meta) || press.key == "F5"sv || press.key == "F12"sv;
  if (const auto named = named_key(press.key)) {
    const KeyAction action = map_named_key(*named, press.alt);
    const bool take = action.kind == KeyAction::Kind::key || action.kind == KeyAction::Kind::toggle_fullscreen;
    return {action, take && !browser_shortcut};
  }
  const auto character = single_character(press.key);
  if (!character || press.meta) return {};
  // Ctrl with Alt is AltGr on some systems: the layout's character is typed.
  if (press.ctrl && !press.alt) return {map_control_letter(*character), false};
  std::vector<std::string> typed = map_text_input(press.key);
  if (typed.empty()) return {};
  return {{KeyAction::Kind::key, std::move(typed.front())}, true};
}

}  // namespace novalik
