// The screen's keys, their uses and its text, put into JSON for the page.
#include "hosts/web/page_words.hpp"

#include <utility>

#include "core/fitting_scale.hpp"
// A trace quotes a text as JSON does a string: the same escapes, Latin-1 letters as code points.
#include "core/trace.hpp"

namespace novalik {

std::string_view page_key_name(std::string_view key) {
  constexpr std::pair<std::string_view, std::string_view> names[] = {
      {key_up, "up"},       {key_down, "down"},  {key_left, "left"},   {key_right, "right"},
      {key_enter, "enter"}, {key_escape, "esc"}, {key_space, "space"}, {key_full_stop, "."},
  };
  for (const auto& [text, name] : names) {
    if (text == key) return name;
  }
  return {};
}

std::string screen_json(const ScreenShown& screen) {
  std::string out = "{\"name\":";
  out += quote_text(screen.name);
  out += ",\"title\":";
  out += quote_text(screen.title);
  out += ",\"uses\":[";
  bool first_use = true;
  for (const KeyUse& use : screen.uses) {
    out += first_use ? "{\"keys\":[" : ",{\"keys\":[";
    first_use = false;
    bool first_key = true;
    for (const std::string_view key : use.keys) {
      const std::string_view name = page_key_name(key);
      if (name.empty()) continue;
      if (!first_key) out += ',';
      first_key = false;
      out += quote_text(name);
    }
    out += "],\"does\":";
    out += quote_text(use.does);
    if (use.toggle) out += ",\"toggle\":true";
    out += '}';
  }
  out += "],\"other\":";
  out += quote_text(screen.other);
  out += '}';
  return out;
}

std::string text_json(const TextGrid& text, int chosen_colour) {
  std::string out = "{\"lines\":[";
  int lines = 0;
  int chosen = -1;
  for (int row = 1; row <= text_rows; ++row) {
    const std::string line = text.row_text(row);
    if (line.empty()) continue;
    if (chosen < 0 && text.row_has_colour(row, chosen_colour)) chosen = lines;
    if (lines++ > 0) out += ',';
    out += quote_text(std::string_view(line).substr(line.find_first_not_of(' ')));
  }
  out += "],\"chosen\":" + std::to_string(chosen) + ",\"page\":" + std::to_string(text.clears()) + '}';
  return out;
}

}  // namespace novalik

// The page sizes its picture by the window's own whole-scale rule.
extern "C" int novalik_fitting_scale(int width, int height) { return novalik::fitting_scale(width, height); }
