// The screen's keys, their uses and its text, put into JSON for the page.
#include "hosts/web/page_words.hpp"

#include <cstdio>
#include <utility>

#include "core/fitting_scale.hpp"

namespace novalik {

namespace {

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u >= 0x7F) {
      // The grid holds Latin-1 letters; JSON carries them as code points.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace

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
  append_json_string(out, screen.name);
  out += ",\"title\":";
  append_json_string(out, screen.title);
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
      append_json_string(out, name);
    }
    out += "],\"does\":";
    append_json_string(out, use.does);
    out += '}';
  }
  out += "],\"other\":";
  append_json_string(out, screen.other);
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
    append_json_string(out, std::string_view(line).substr(line.find_first_not_of(' ')));
  }
  out += "],\"chosen\":" + std::to_string(chosen) + ",\"page\":" + std::to_string(text.clears()) + '}';
  return out;
}

}  // namespace novalik

// The page sizes its picture by the window's own whole-scale rule.
extern "C" int novalik_fitting_scale(int width, int height) { return novalik::fitting_scale(width, height); }
