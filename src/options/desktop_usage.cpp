// The usage text that --help prints, made from the table of options and of displays.
#include <algorithm>

#include "core/lang.hpp"
#include "core/utf8.hpp"
#include "options/desktop_options.hpp"
#include "options/option_row.hpp"

namespace novalik {

namespace {

using options::option_table;
using options::OptionRow;
using options::replaced;

// The terminal cells `text` takes: one a character, as the languages the catalogues add write.
std::size_t cells(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) i += std::max<std::size_t>(decode_utf8(text, i).length, 1);
  return count;
}

// `text` folded into lines of at most `width` cells, from `column` on, every line after the
// first indented by `indent` spaces.
std::string folded(std::string_view text, std::size_t column, std::size_t indent, std::size_t width) {
  std::string out;
  bool line_empty = true;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    if (!line_empty && column + 1 + cells(word) > width) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
      line_empty = true;
    }
    if (!line_empty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += cells(word);
    line_empty = false;
    start = end + 1;
  }
  return out;
}

// "a, b and c", in `lang`.
std::string listed(const std::vector<std::string>& items, Lang lang) {
  std::string out;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) out += (i == 0 ? "" : ", ") + items[i];
  if (items.size() < 2) return items.empty() ? out : items.front();
  // TRANSLATORS: On the terminal, the end of a list in --help, "a, b and c": {1} is all but the last item,
  // separated by commas, {2} the last.
  return filled(tr(lang, N_("{1} en {2}")), {out, items.back()});
}

// The displays that take the full stop and space keys, by their menu names.
std::string steering_displays(Lang lang) {
  std::vector<std::string> names;
  for (const Display& d : display_table) {
    if (uses_key(d, key_space)) {
      std::string name(d.name);
      name[0] = static_cast<char>(name[0] - 'a' + 'A');
      names.push_back(name);
    }
  }
  return listed(names, lang);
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

std::string options::help_text(const OptionRow& row, Lang lang) {
  std::string help =
      replaced(std::string(tr(lang, row.help)), "{range}", row.range != nullptr ? row.range->text(lang) : "");
  if (row.setting != nullptr) help = replaced(help, "{start}", std::to_string(row.setting->start));
  help = replaced(help, "{displays}", display_names());
  return replaced(help, "{langs}", lang_codes());
}

std::string desktop_usage(Lang lang) {
  constexpr std::size_t help_column = 19;
  constexpr std::size_t width = 80;
  // TRANSLATORS: On the terminal, the first line of --help; "novalik" is the command, the rest names what follows it.
  std::string usage = std::string(tr(lang, N_("Gebruik: novalik [OPTIE]..."))) + "\n" +
                      // TRANSLATORS: On the terminal, --help's second line, folded to 80 columns: {1} is the displays
                      // that take the full stop and space keys, as "Rotatie, Zijraam and Cockpit".
                      folded(filled(tr(lang, N_("Geanimeerde sterrenvelden in een venster van 640x480. De pijltoetsen "
                                                "sturen, in {1} ook . en spatie; andere toetsen keren terug naar het "
                                                "menu.")),
                                    {steering_displays(lang)}),
                             0, 0, width) +
                      "\n\n";
  std::vector<std::string> hack_forms;
  for (const OptionRow& row : option_table) {
    if ((row.tools & options::desktop) == 0) continue;
    std::string head = "  " + std::string(row.name);
    if (!row.argument.empty()) head += " " + std::string(row.argument);
    const std::string help = options::help_text(row, lang);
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
    // TRANSLATORS: On the terminal, --help's last line, folded to 80 columns: {1} is the options' one-dash forms,
    // as "-window-id ID, -root, -window and -fps".
    const std::string_view forms = N_("De vormen die screensaverhacks nemen werken ook: {1}.");
    usage += "\n" + folded(filled(tr(lang, forms), {listed(hack_forms, lang)}), 0, 0, width) + "\n";
  }
  return usage;
}

}  // namespace novalik
