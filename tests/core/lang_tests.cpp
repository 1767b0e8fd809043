// The language the texts are shown in: the user's list read as gettext reads it, the lookup in the
// catalogue, and English screens laid out as the Dutch ones are.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/lang.hpp"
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
      {"de", english()},  // none spoken
      {"de_AT:fr", english()},
      {"de:nl:en", Lang::nl},  // the first spoken, not the first listed
      {"fr:en_GB:nl", english()},
      {"::de", english()},  // empty items skipped
      {"::", Lang::nl},
      {"dea", english()},  // a prefix is no language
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
      {{{"LANGUAGE", "de"}, {"LANG", "C"}}, english()},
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
  EXPECT_EQ(lang_codes(), "nl, en");
  EXPECT_EQ(tr(english(), "        Bent u zeker ?"), "        Are you sure ?");
  EXPECT_EQ(tr(Lang::nl, "        Bent u zeker ?"), "        Bent u zeker ?");
  EXPECT_EQ(tr(english(), "geen tekst van het programma"), "geen tekst van het programma");
  EXPECT_EQ(tr(english(), ""), "");  // never the catalogue's header
}

// The text of a traced print_line, unquoted (the screens' texts have no escapes).
std::string printed(const std::string& line) {
  const std::string prefix = "print_line \"";
  return line.substr(prefix.size(), line.size() - prefix.size() - 1);
}
bool is_print(const std::string& line) { return line.rfind("print_line \"", 0) == 0; }

// Texts that are the same in both languages: the program's and the displays' names.
std::set<std::string> the_same() {
  std::set<std::string> same = {"", "NOVALIK", "*******", " -> END"};
  for (const Display& d : display_table) {
    same.insert(menu_label(d));
    same.insert(display_heading(d));
  }
  return same;
}

TEST(Lang, EnglishScreensHaveTheDutchRowsColumnsAndColoursEachTextFittingItsPlace) {
  // Every help page; the menu, its exit question opened, cancelled and opened again.
  int next = 0;
  const std::string help = testing::help_keys(1, next, 1);
  const struct {
    const char* run;
    std::string keys;
  } scenarios[] = {{"help", help}, {"menu", "10:up,20:enter,30:enter,40:enter,50:x"}};
  const std::set<std::string> same = the_same();
  for (const auto& sc : scenarios) {
    testing::Script en_options;
    en_options.lang = english();
    const Scenario nl = run_scenario(sc.run, sc.keys);
    const Scenario en = run_scenario(sc.run, sc.keys, en_options);
    ASSERT_EQ(nl.lines.size(), en.lines.size()) << sc.run;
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
        EXPECT_EQ(e, d) << sc.run << " line " << i;
        continue;
      }
      if (!is_print(d)) {
        EXPECT_EQ(e, d) << sc.run << " line " << i;  // every other call, colours and tunes too
        continue;
      }
      ASSERT_TRUE(is_print(e)) << sc.run << " line " << i;
      const std::string dutch = printed(d), text = printed(e);
      ++texts;
      if (same.count(dutch) != 0) {
        EXPECT_EQ(text, dutch) << sc.run << " line " << i;
      } else {
        EXPECT_NE(text, dutch) << "untranslated: " << dutch;
        // Within the Dutch text's cells, so nothing lands where the Dutch screen has none.
        EXPECT_LE(text.size(), dutch.size()) << text;
        // The page marker stays where it was.
        if (dutch.rfind("Welkom", 0) == 0) {
          EXPECT_EQ(text.substr(text.size() - 4), dutch.substr(dutch.size() - 4));
          EXPECT_EQ(text.size(), dutch.size());
        }
      }
      EXPECT_LE(column - 1 + static_cast<int>(text.size()), 80) << text;
      // Where the Dutch text hides all of an earlier one on its row, the English one does too.
      const auto start = static_cast<std::size_t>(column - 1);
      if (nl_reach.count(row) != 0 && start + dutch.size() >= nl_reach[row]) {
        EXPECT_GE(start + text.size(), en_reach[row]) << "row " << row << ": " << text;
      }
      nl_reach[row] = start + dutch.size();
      en_reach[row] = start + text.size();
      ++row;
      column = 1;
    }
    EXPECT_GT(texts, 10) << sc.run;
  }
}

}  // namespace
}  // namespace novalik
