// What the program writes on the terminal, --help and the refusals of a command line, in the
// language --lang names, else the one the environment names, else English.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/lang.hpp"
#include "core/utf8.hpp"
#include "displays/display_table.hpp"
#include "options/desktop_options.hpp"
#include "options/option_row.hpp"

namespace novalik {
namespace {

using Args = std::vector<std::string>;
using Environment = std::map<std::string, std::string>;

Environment environment;
const char* from_fake(const char* name) {
  const auto it = environment.find(name);
  return it == environment.end() ? nullptr : it->second.c_str();
}

Lang german() { return lang_named("de").value(); }

std::string joined(const Args& args) {
  std::string out;
  for (const std::string& a : args) out += "[" + a + "] ";
  return out;
}

// The refusal of `args` under `vars`, or "" when they are taken.
std::string refusal(const Args& args, const Environment& vars) {
  environment = vars;
  try {
    parse_desktop_options(args, nullptr, from_fake);
  } catch (const UsageError& e) {
    return e.message;
  }
  return "";
}

TEST(TerminalLang, RefusalsSpeakLangsLanguageElseTheEnvironmentsElseEnglish) {
  const Environment none, plain{{"LANG", "C.UTF-8"}}, dutch{{"LANG", "nl_NL.UTF-8"}},
      german_env{{"LANG", "de_DE.UTF-8"}}, listed{{"LANGUAGE", "qaa:de"}, {"LANG", "en_US.UTF-8"}};
  const std::string codes = lang_codes();
  const struct {
    Args args;
    Environment vars;
    std::string want;
  } cases[] = {
      // The same refusal in each language that the environment or --lang chooses.
      {{"--scale", "0"}, none, "--scale needs a whole number from 1 to 16, not \"0\""},
      {{"--scale", "0"}, plain, "--scale needs a whole number from 1 to 16, not \"0\""},
      {{"--scale", "0"}, dutch, "--scale vraagt een heel getal van 1 tot en met 16, niet \"0\""},
      {{"--scale", "0"}, german_env, "--scale braucht eine ganze Zahl von 1 bis 16, nicht \"0\""},
      {{"--scale", "0"}, listed, "--scale braucht eine ganze Zahl von 1 bis 16, nicht \"0\""},
      {{"--lang", "nl", "--scale", "0"}, german_env, "--scale vraagt een heel getal van 1 tot en met 16, niet \"0\""},
      {{"--lang=de", "--scale=0"}, plain, "--scale braucht eine ganze Zahl von 1 bis 16, nicht \"0\""},
      // --lang is read first: a refusal before it speaks its language too.
      {{"--bogus", "--lang", "de"}, none, "unbekannte Option \"--bogus\""},
      {{"--speed", "0", "--lang", "nl"}, none, "--speed vraagt een getal boven 0 en tot en met 100, niet \"0\""},
      {{"--cycle", "5", "--lang", "de"}, none, "--cycle gilt nur mit --screensaver"},
      {{"--rotatie-stars", "0"}, german_env, "--rotatie-stars braucht eine ganze Zahl von 1 bis 500, nicht \"0\""},
      {{"--screensaver", "--without", "x"}, dutch, "--without kent geen weergave \"x\" (" + display_names() + ")"},
      {{"--mute=1"}, german_env, "Option --mute nimmt keinen Wert"},
      {{"--seed"}, dutch, "optie --seed vraagt een waarde"},
      // A bad --lang is refused in the environment's language; so is what follows it.
      {{"--lang", "qaa"}, german_env, "--lang braucht einen von " + codes + ", nicht \"qaa\""},
      {{"--lang", "qaa"}, plain, "--lang needs one of " + codes + ", not \"qaa\""},
      {{"--lang", "qaa", "--lang", "nl"}, none, "--lang needs one of " + codes + ", not \"qaa\""},
      // A value that looks like --lang is the value of the option before it.
      {{"--displays", "--lang", "nl"}, none, "--displays knows no display \"--lang\" (" + display_names() + ")"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.args, c.vars), c.want) << joined(c.args);
  environment.clear();
}

TEST(TerminalLang, TheChoiceIsHandedOnAndCOrNothingSetIsEnglish) {
  const struct {
    Args args;
    Environment vars;
    Lang want;
  } cases[] = {
      {{}, {}, english()},
      {{}, {{"LC_ALL", "C"}}, english()},
      {{}, {{"LANG", "POSIX"}}, english()},
      {{}, {{"LANG", "qaa_QA.UTF-8"}}, english()},
      {{}, {{"LC_MESSAGES", "nl_BE.UTF-8"}}, Lang::nl},
      {{}, {{"LANGUAGE", "de"}, {"LANG", "C"}}, german()},
      {{"--lang", "nl"}, {{"LANG", "de_DE.UTF-8"}}, Lang::nl},
      {{"--help", "--lang=de"}, {}, german()},
  };
  for (const auto& c : cases) {
    environment = c.vars;
    EXPECT_EQ(parse_desktop_options(c.args, nullptr, from_fake).says, c.want) << joined(c.args);
  }
  environment.clear();
  // The screen keeps its own choice: C is Dutch there.
  environment = {{"LANG", "C.UTF-8"}};
  EXPECT_EQ(lang_from_environment(from_fake), Lang::nl);
  environment.clear();
}

std::size_t cells(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) i += std::max<std::size_t>(decode_utf8(text, i).length, 1);
  return count;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the usage ends without a newline";
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Runs of blanks and line ends made one space, so a folded text reads as its one line.
std::string flattened(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ' || c == '\n') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// An option's forms as --help shows them before its text.
std::string head_of(const options::OptionRow& row) {
  std::string head = "  " + std::string(row.name);
  if (!row.argument.empty()) head.append(" ").append(row.argument);
  return head;
}

// In every language: each option's text translated, begun in the help column, folded no earlier
// than 80 cells need (counted in characters, not bytes), and no line past them.
TEST(TerminalLang, TheUsageIsTranslatedAndFoldedInCellsInEveryLanguage) {
  constexpr std::size_t help_column = 19;
  const std::string english_usage = desktop_usage(english());
  std::vector<Lang> langs{Lang::nl};
  for (std::size_t from = 0, comma = 0; from < lang_codes().size(); from = comma + 2) {
    comma = std::min(lang_codes().find(", ", from), lang_codes().size());
    langs.push_back(lang_named(lang_codes().substr(from, comma - from)).value());
  }
  // The heads too wide for the column stand alone on their line.
  std::set<std::string> alone;
  for (const options::OptionRow& row : options::option_table) {
    const std::string head = head_of(row);
    if (head.size() + 1 > help_column) alone.insert(head);
  }
  for (const Lang lang : langs) {
    const std::string code(lang_code(lang));
    const std::string usage = desktop_usage(lang);
    if (lang != english()) {
      EXPECT_NE(usage, english_usage) << code;
    }
    const std::vector<std::string> lines = lines_of(usage);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(cells(lines[i]), 80u) << code << ": " << lines[i];
      // A line is folded only where the next word would not fit.
      // (The first line, the usage, is a line of its own.)
      if (i > 0 && i + 1 < lines.size() && !lines[i].empty() && !lines[i + 1].empty() && alone.count(lines[i]) == 0) {
        const std::string& next = lines[i + 1];
        const std::size_t indent = next.find_first_not_of(' ');
        if (indent == std::string::npos || next.compare(indent, 2, "--") == 0 || next.rfind("  -", 0) == 0) continue;
        const std::string word = next.substr(indent, next.find(' ', indent) - indent);
        EXPECT_GT(cells(lines[i]) + 1 + cells(word), 80u) << code << ": folded early before \"" << word << "\"\n"
                                                          << lines[i];
      }
    }
    const std::string flat = flattened(usage);
    for (const options::OptionRow& row : options::option_table) {
      if ((row.tools & options::desktop) == 0) continue;
      const std::string head = head_of(row);
      EXPECT_NE(flat.find(flattened(head_of(row).append(" ").append(options::help_text(row, lang)))), std::string::npos)
          << code << ": " << row.name;
      // Its text starts in the help column, on its own line where the head is too wide.
      const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.rfind(head, 0) == 0 && (l == head || l[head.size()] == ' ');
      });
      ASSERT_NE(line, lines.end()) << code << ": " << row.name;
      const std::string& first = *line == head ? *(line + 1) : *line;
      EXPECT_EQ(first.find_first_not_of(' ', *line == head ? 0 : head.size()), help_column) << code << ": " << first;
    }
  }
  // One row as a German reader finds it.
  EXPECT_NE(desktop_usage(german()).find("\n  --help           diese Hilfe zeigen und beenden\n"), std::string::npos);
}

}  // namespace
}  // namespace novalik
