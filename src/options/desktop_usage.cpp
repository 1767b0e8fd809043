// The usage text that --help prints, made from the table of options and of displays.
#include <algorithm>

#include "core/lang.hpp"
#include "options/desktop_options.hpp"
#include "options/option_row.hpp"

namespace novalik {

namespace {

using options::option_table;
using options::OptionRow;
using options::replaced;

// `text` folded into lines of at most `width` characters, from `column` on, every line after
// the first indented by `indent` spaces.
std::string folded(std::string_view text, std::size_t column, std::size_t indent, std::size_t width) {
  std::string out;
  bool line_empty = true;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    if (!line_empty && column + 1 + word.size() > width) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
      line_empty = true;
    }
    if (!line_empty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    line_empty = false;
    start = end + 1;
  }
  return out;
}

// "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return out;
}

// The displays that take the full stop and space keys, by their menu names.
std::string steering_displays() {
  std::vector<std::string> names;
  for (const Display& d : display_table) {
    if (uses_key(d, key_space)) {
      std::string name(d.name);
      name[0] = static_cast<char>(name[0] - 'a' + 'A');
      names.push_back(name);
    }
  }
  return listed(names);
}

// An option's name for roff, whose "-" is a hyphen and "\-" the minus sign a command line takes.
std::string roff_name(std::string_view name) {
  std::string out;
  for (const char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

// The displays' names in roff, bold, in parentheses: ".RB ( a ,", ".B b", "and", ".BR c )".
std::string roff_display_list() {
  std::string list;
  const std::size_t n = std::size(display_table);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string name(display_table[i].name);
    if (i + 1 == n && n > 1) list += "and\n";
    if (n == 1) {
      list += ".RB ( " + name + " )";
    } else if (i == 0) {
      list += ".RB ( " + name + " ,\n";
    } else if (i + 1 == n) {
      list += ".BR " + name + " )";
    } else if (i + 2 == n) {
      list += ".B " + name + "\n";
    } else {
      list += ".BR " + name + " ,\n";
    }
  }
  return list;
}

}  // namespace

std::string count_word(std::size_t n) {
  constexpr std::string_view words[] = {"no",    "one",   "two",  "three", "four",   "five",  "six",
                                        "seven", "eight", "nine", "ten",   "eleven", "twelve"};
  return n < std::size(words) ? std::string(words[n]) : std::to_string(n);
}

std::string manual_options() {
  std::string section;
  for (const OptionRow& row : option_table) {
    if ((row.tools & options::desktop) == 0) continue;
    const std::string name = roff_name(row.name);
    const std::string hack = roff_name(row.hack_name);
    const std::string value = std::string(" \" ").append(row.argument).append("\"");
    section += ".TP\n";
    if (row.argument.empty()) {
      section.append(hack.empty() ? ".B " : ".BR ").append(name);
      if (!hack.empty()) section.append(" \", \" ").append(hack);
    } else {
      section.append(".BI ").append(name).append(value);
      if (!hack.empty()) section.append(" \", ").append(hack).append("\"").append(value);
    }
    std::string manual = replaced(std::string(row.manual), "{range}", row.range != nullptr ? row.range->text() : "");
    manual = replaced(manual, "{display-list}", roff_display_list());
    manual = replaced(manual, "{display-count}", count_word(std::size(display_table)));
    manual = replaced(manual, "{langs}", lang_codes());
    section.append("\n").append(manual).append("\n");
  }
  return section;
}

std::string desktop_usage() {
  constexpr std::size_t help_column = 19;
  constexpr std::size_t width = 80;
  std::string usage = "Usage: novalik [OPTION]...\n" +
                      folded("Animated star fields in a 640x480 window. Arrow keys steer; in " + steering_displays() +
                                 " also . and space; other keys return to the menu.",
                             0, 0, width) +
                      "\n\n";
  std::vector<std::string> hack_forms;
  for (const OptionRow& row : option_table) {
    if ((row.tools & options::desktop) == 0) continue;
    std::string head = "  " + std::string(row.name);
    if (!row.argument.empty()) head += " " + std::string(row.argument);
    std::string help = replaced(std::string(row.help), "{range}", row.range != nullptr ? row.range->text() : "");
    help = replaced(help, "{displays}", display_names());
    help = replaced(help, "{langs}", lang_codes());
    if (head.size() + 1 > help_column) {
      usage += head + "\n" + std::string(help_column, ' ');
    } else {
      usage += head + std::string(help_column - head.size(), ' ');
    }
    usage += folded(help, help_column, help_column, width) + "\n";
    if (!row.hack_name.empty()) {
      hack_forms.push_back(std::string(row.hack_name) + (row.argument.empty() ? "" : " ") + std::string(row.argument));
    }
  }
  if (!hack_forms.empty()) {
    usage += "\n" + folded("The forms that screensaver hacks take work too: " + listed(hack_forms) + ".", 0, 0, width) +
             "\n";
  }
  return usage;
}

}  // namespace novalik
