// Reading gettext PO files for the build-time converter: each text with the lines it came from,
// every translation held to what the screen can show, errors named by file and line.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace po {

// A text as the PO file gives it, with the line each of its pieces came from.
struct Text {
  std::string value;
  std::vector<std::pair<std::size_t, int>> lines;  // (offset in `value`, line of the file)
  int line_of(std::size_t offset) const {
    int line = lines.empty() ? 0 : lines.front().second;
    for (const auto& [from, at] : lines)
      if (from <= offset) line = at;
    return line;
  }
};

struct Entry {
  std::string key;  // msgid, behind its msgctxt and "\004" where it has one, as gettext keys it
  std::string dutch;
  Text text;
  int cells = 0;        // the cells its place has on the screen; 0: not drawn on the text grid
  bool page = false;    // marked in the page's script
  bool program = true;  // marked in the program's sources, or nowhere said
  // Written on a terminal (its comment says "on the terminal"): the options and variables it
  // names are kept in every translation.
  bool command_line = false;
  // Written on the desktop program's terminal alone (and not "novalik-replay"), never on a page.
  bool terminal = false;
};

struct Catalogue {
  std::string path;
  std::string code;
  std::vector<Entry> entries;  // translated ones, sorted by key
  int texts = 0;               // translated or not, the header apart
};

// Reports a fault in `file` at `line`; the run goes on to find the others, and fails at the end.
void fail_at(const std::string& file, int line, const std::string& what);
// Reports a fault and ends the run with status 1.
[[noreturn]] void fail(const std::string& file, int line, const std::string& what);
// Whether any fault was reported.
bool any_failed();

// The catalogue `path` holds, each translation checked against `font` (the characters the
// screen's font has; empty: not checked).
Catalogue read_po(const std::string& path, const std::set<char32_t>& font);
// Every text `fallback` has and `catalogue` lacks, taken from `fallback`.
void fill_from(Catalogue& catalogue, const Catalogue& fallback);
// The characters the screen's font has, as the font converter lists them.
std::set<char32_t> read_font_chars(const std::string& path);

}  // namespace po
