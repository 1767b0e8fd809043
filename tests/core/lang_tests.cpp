// The language the texts are shown in: the user's list read as gettext reads it, the lookup in the
// catalogue, and every language's screens laid out as the Dutch ones are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/lang.hpp"
#include "core/text.hpp"
#include "core/utf8.hpp"
#include "displays/display_table.hpp"
#include "scenario.hpp"

namespace novalik {
namespace {

using testing::run_scenario;
using testing::Scenario;

Lang english() { return lang_named("en").value(); }

TEST(Lang, TheFirstSpokenLanguageOfTheListWinsCAndEmptyAreDutchNoneSpokenIsEnglish) {
  const struct {
    const char* list;
    Lang want;
  } cases[] = {
      {"", Lang::nl},
      {"C", Lang::nl},
      {"C.UTF-8", Lang::nl},
      {"POSIX", Lang::nl},
      {"nl_BE.UTF-8", Lang::nl},
      {"en_US.UTF-8", english()},
      {"en_GB.ISO-8859-15@euro", english()},
      // Codes reserved for local use stand for languages not spoken, whatever catalogues exist.
      {"qaa", english()},  // none spoken
      {"qaa_AT:qtz", english()},
      {"qaa:nl:en", Lang::nl},  // the first spoken, not the first listed
      {"qtz:en_GB:nl", english()},
      {"::qaa", english()},  // empty items skipped
      {"::", Lang::nl},
      {"nla", english()},  // a prefix is no language
      {"n", english()},
  };
  for (const auto& c : cases) EXPECT_EQ(lang_for(c.list), c.want) << '"' << c.list << '"';
}

// A fake environment for the variable order.
std::map<std::string, std::string> environment;
const char* from_fake(const char* name) {
  const auto it = environment.find(name);
  return it == environment.end() ? nullptr : it->second.c_str();
}

TEST(Lang, TheEnvironmentIsReadInGettextsOrderSkippingEmptyValues) {
  const struct {
    std::map<std::string, std::string> vars;
    Lang want;
  } cases[] = {
      {{}, Lang::nl},
      {{{"LANG", "en_US.UTF-8"}}, english()},
      {{{"LANG", "C"}}, Lang::nl},
      {{{"LANGUAGE", "qaa"}, {"LANG", "C"}}, english()},
      {{{"LANGUAGE", "nl"}, {"LC_ALL", "en_US.UTF-8"}}, Lang::nl},
      {{{"LANGUAGE", ""}, {"LC_ALL", "en_US.UTF-8"}, {"LANG", "nl_NL.UTF-8"}}, english()},
      {{{"LC_MESSAGES", "C.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Lang::nl},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "nl_NL.UTF-8"}}, Lang::nl},
  };
  for (const auto& c : cases) {
    environment = c.vars;
    std::string shown;
    for (const auto& [k, v] : c.vars) {
      shown += k;
      shown += '=';
      shown += v;
      shown += ' ';
    }
    EXPECT_EQ(lang_from_environment(from_fake), c.want) << shown;
  }
  environment.clear();
}

TEST(Lang, CodesAndLookup) {
  EXPECT_EQ(lang_named("nl"), Lang::nl);
  EXPECT_EQ(lang_code(english()), "en");
  EXPECT_FALSE(lang_named("EN"));
  EXPECT_FALSE(lang_named(""));
  // Dutch first, then each catalogue's code, each naming its own language.
  const std::string codes = lang_codes();
  EXPECT_EQ(codes.rfind("nl", 0), 0u);
  for (std::size_t from = 0; from < codes.size();) {
    const std::size_t comma = std::min(codes.find(", ", from), codes.size());
    const std::string code = codes.substr(from, comma - from);
    EXPECT_EQ(lang_code(lang_named(code).value()), code) << codes;
    from = comma + 2;
  }
  EXPECT_EQ(tr(english(), "        Bent u zeker ?"), "        Are you sure?");
  EXPECT_EQ(tr(Lang::nl, "        Bent u zeker ?"), "        Bent u zeker ?");
  EXPECT_EQ(tr(english(), "geen tekst van het programma"), "geen tekst van het programma");
  EXPECT_EQ(tr(english(), ""), "");  // never the catalogue's header
}

// The text of a traced print_line, unquoted: UTF-8 again where the trace wrote \uXXXX.
std::string printed(const std::string& line) {
  const std::string prefix = "print_line \"";
  const std::string quoted = line.substr(prefix.size(), line.size() - prefix.size() - 1);
  std::string text;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] != '\\') {
      text += quoted[i];
    } else if (quoted[i + 1] == 'u') {
      append_utf8(text, static_cast<char32_t>(std::stoul(quoted.substr(i + 2, 4), nullptr, 16)));
      i += 5;
    } else {
      text += quoted[++i];
    }
  }
  return text;
}
bool is_print(const std::string& line) { return line.rfind("print_line \"", 0) == 0; }

// Texts that are the same in every language: the program's and the displays' names.
std::set<std::string> names_kept() {
  std::set<std::string> same = {"", "NOVALIK", "*******"};
  for (const Display& d : display_table) {
    same.insert(menu_label(d));
    same.insert(display_heading(d));
  }
  return same;
}
const std::set<std::string> the_same = names_kept();

// The screens `run` draws in `lang`, call by call against the Dutch ones.
void check_screens_against_dutch(Lang lang, const char* run, const std::string& keys) {
  testing::Script options;
  options.lang = lang;
  const Scenario nl = run_scenario(run, keys);
  const Scenario en = run_scenario(run, keys, options);  // `en`: the other language
  ASSERT_EQ(nl.lines.size(), en.lines.size()) << run;
  int row = 1, column = 1, texts = 0;
  std::map<int, std::size_t> nl_reach, en_reach;  // per row, the end of the latest text
  for (std::size_t i = 0; i < nl.lines.size(); ++i) {
    const std::string& d = nl.lines[i];
    const std::string& e = en.lines[i];
    if (std::sscanf(d.c_str(), "locate %d %d", &row, &column) == 2 || d == "clear_screen") {
      if (d == "clear_screen") {
        row = column = 1;
        nl_reach.clear();
        en_reach.clear();
      }
      EXPECT_EQ(e, d) << run << " line " << i;
      continue;
    }
    if (!is_print(d)) {
      EXPECT_EQ(e, d) << run << " line " << i;  // every other call, colours and tunes too
      continue;
    }
    ASSERT_TRUE(is_print(e)) << run << " line " << i;
    const std::string dutch = printed(d), text = printed(e);
    ++texts;
    if (dutch == " -> END") {
      // The menu's last entry may keep its English word or take the language's own.
    } else if (the_same.count(dutch) != 0) {
      EXPECT_EQ(text, dutch) << run << " line " << i;
    } else {
      EXPECT_NE(text, dutch) << "untranslated: " << dutch;
      // The page marker stays where it was.
      if (dutch.rfind("Welkom", 0) == 0) {
        EXPECT_EQ(text.substr(text.size() - 4), dutch.substr(dutch.size() - 4));
        EXPECT_EQ(char_count(text), char_count(dutch));
      }
    }
    EXPECT_LE(column - 1 + static_cast<int>(char_count(text)), 80) << text;
    // Where the Dutch text hides all of an earlier one on its row, the translation does too.
    const auto start = static_cast<std::size_t>(column - 1);
    if (nl_reach.count(row) != 0 && start + char_count(dutch) >= nl_reach[row]) {
      EXPECT_GE(start + char_count(text), en_reach[row]) << "row " << row << ": " << text;
    }
    nl_reach[row] = start + char_count(dutch);
    en_reach[row] = start + char_count(text);
    ++row;
    column = 1;
  }
  EXPECT_GT(texts, 10) << run;
}

TEST(Lang, EachLanguagesScreensHaveTheDutchRowsColumnsAndColoursEachTextFittingItsPlace) {
  // Every help page; the menu, its exit question opened, cancelled and opened again.
  int next = 0;
  const struct {
    const char* run;
    std::string keys;
  } scenarios[] = {{"help", testing::help_keys(1, next, 1)}, {"menu", "10:up,20:enter,30:enter,40:enter,50:x"}};
  const std::string codes = lang_codes();
  for (std::size_t from = codes.find(", "); from != std::string::npos; from = codes.find(", ", from + 2)) {
    const std::string code = codes.substr(from + 2, codes.find(", ", from + 2) - from - 2);
    for (const auto& sc : scenarios) {
      SCOPED_TRACE(code);
      check_screens_against_dutch(lang_named(code).value(), sc.run, sc.keys);
    }
  }
}

}  // namespace
}  // namespace novalik
