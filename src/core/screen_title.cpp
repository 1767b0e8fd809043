// The line a window's title shows: the program, the screen, and what its keys do.
#include "core/screen_title.hpp"

#include <utility>

#include "core/keys.hpp"

namespace novalik {

namespace {

constexpr std::string_view separator = " · ";

bool is_arrow(std::string_view key) { return key == key_up || key == key_down || key == key_left || key == key_right; }

}  // namespace

// Gives the untranslated word, which screen_title then passes through tr. A key not in the table
// comes back as the caller's own view, valid only as long as that text.
std::string_view title_word(std::string_view key_or_word) {
  constexpr std::pair<std::string_view, std::string_view> words[] = {
      {key_up, "↑"},        {key_down, "↓"},
      {key_left, "←"},      {key_right, "→"},
      {key_full_stop, "."}, {key_space, N_("spatie")},
      {key_enter, "Enter"}, {key_escape, "Esc"},
      {"key", N_("toets")}, {"other key", N_("andere toets")},
  };
  for (const auto& [from, to] : words) {
    if (from == key_or_word) return to;
  }
  return key_or_word;
}

std::string screen_title(const ScreenShown& screen) {
  std::string title = "NOVALIK";
  // Without a colon, find gives npos and substr keeps the whole title; a leading colon leaves the
  // name empty, so no separator is added.
  const std::string_view name = screen.title.substr(0, screen.title.find(':'));
  if (!name.empty()) title.append(separator).append(name);
  for (const KeyUse& use : screen.uses) {
    title += separator;
    // Empty again for each use, so its first key gets no space: up, down, space become "↑↓ spatie"
    // before translation.
    std::string_view before;
    for (const std::string_view key : use.keys) {
      // Arrows stand together ("↑↓"); a named key stands apart.
      if (!before.empty() && !(is_arrow(before) && is_arrow(key))) title += ' ';
      title += tr(screen.lang, title_word(key));
      before = key;
    }
    title.append(" ").append(use.does);
  }
  // With no uses listed the word is "toets", since there is no key to differ from.
  if (!screen.other.empty()) {
    title.append(separator).append(tr(screen.lang, title_word(screen.uses.empty() ? "key" : "other key"))).append(": ");
    title += screen.other;
  }
  return title;
}

}  // namespace novalik
