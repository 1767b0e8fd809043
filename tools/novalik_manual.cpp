// novalik-manual: the manual page at build time, its OPTIONS entries made from the table of
// options and its displays' names, counts and keys from the display table.
// usage: novalik-manual TEMPLATE OUTPUT
//        novalik-manual --saver-page TEMPLATE OUTPUT   (the screensaver settings page, its display groups)
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "displays/display_table.hpp"
#include "options/desktop_options.hpp"
#include "tools/saver_page.hpp"

namespace {

// The template's lines that the entries replace.
constexpr std::string_view options_line = ".\\\" Each option's entry comes here from the program's table of options.\n";
constexpr std::string_view keys_line = ".\\\" Each display's keys come here from the display table.\n";
constexpr std::string_view groups_line = "  <!-- Each display's group comes here from the display table. -->\n";

// "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return out;
}

// Replaces every `field` in `page`; false when there is none.
bool replace_all(std::string& page, std::string_view field, const std::string& by) {
  bool found = false;
  for (auto at = page.find(field); at != std::string::npos; at = page.find(field, at + by.size())) {
    page.replace(at, field.size(), by);
    found = true;
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  using novalik::display_table;
  const bool saver_page = argc == 4 && std::string_view(argv[1]) == "--saver-page";
  if (saver_page) ++argv;
  if (argc != 3 && !saver_page) {
    std::cerr << "usage: novalik-manual [--saver-page] TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  std::string page = text.str();
  std::vector<std::string> names;
  std::vector<std::string> steering;
  std::string keys;
  for (const novalik::Display& d : display_table) {
    names.emplace_back(d.name);
    if (novalik::uses_key(d, novalik::key_space)) steering.emplace_back(d.name);
    keys.append(d.manual_keys).append("\n");
  }
  const bool filled =
      saver_page ? replace_all(page, groups_line, novalik::saver_page_groups())
                 : replace_all(page, options_line, novalik::manual_options()) && replace_all(page, keys_line, keys) &&
                       replace_all(page, "%display-count%", novalik::count_word(std::size(display_table))) &&
                       replace_all(page, "%menu-count%", novalik::count_word(std::size(display_table) + 2)) &&
                       replace_all(page, "%display-names%", listed(names)) &&
                       replace_all(page, "%steering-displays%", listed(steering));
  if (!in || !filled) {
    std::cerr << "novalik-manual: " << argv[1] << " lacks a place for the options, the displays or their keys\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << page;
  out.close();
  if (!out) {
    std::cerr << "novalik-manual: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
