// novalik-manual: the manual page at build time, its OPTIONS entries made from the table of options.
// usage: novalik-manual TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "options/desktop_options.hpp"

namespace {

// The template's line that the entries replace.
constexpr const char* entries_line = ".\\\" Each option's entry comes here from the program's table of options.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: novalik-manual TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  std::string page = text.str();
  const auto at = page.find(entries_line);
  if (!in || at == std::string::npos) {
    std::cerr << "novalik-manual: " << argv[1] << " holds no line for the options' entries\n";
    return 1;
  }
  page.replace(at, std::string(entries_line).size(), novalik::manual_options());
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << page;
  out.close();
  if (!out) {
    std::cerr << "novalik-manual: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
