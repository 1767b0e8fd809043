// The page's settings: read in order by the program's rule, refused in one line, and the
// README's list of them the same as the rows the page takes.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "hosts/web/page_settings.hpp"
#include "options/option_row.hpp"

namespace novalik {
namespace {

Lang english() { return lang_named("en").value(); }

// The page names its own choice of language first, as the page does.
PageSettings with_page_lang(PageSettings settings, const std::string& page_lang = "nl") {
  settings.insert(settings.begin(), {"lang", page_lang});
  return settings;
}

// The refusal of `settings`, or "" when they are taken.
std::string refusal(const PageSettings& settings) {
  try {
    read_page_settings(settings);
    return "";
  } catch (const UsageError& e) {
    return e.message;
  }
}

TEST(PageSettings, ARepeatedNameTakesItsLastValue) {
  const DesktopOptions o = read_page_settings(with_page_lang({{"speed", "2"}, {"seed", "1"}, {"speed", "0.5"}}));
  EXPECT_EQ(o.speed, 0.5);
  EXPECT_EQ(o.seed, 1.0);
  EXPECT_EQ(read_page_settings(with_page_lang({{"lang", "en"}, {"lang", "nl"}}, "en")).lang, Lang::nl);
  EXPECT_EQ(read_page_settings(with_page_lang({{"lang", "nl"}, {"lang", "en"}})).lang, english());
}

TEST(PageSettings, EverySwitchIsTakenBareOrAsOneAndNothingElse) {
  for (const options::OptionRow& row : options::option_table) {
    if ((row.tools & options::page) == 0 || !row.argument.empty()) continue;
    const std::string name(row.name.substr(2));
    const auto dash = name.find('-');
    for (const char* on : {"", "1"}) {
      ASSERT_EQ(refusal(with_page_lang({{name, on}})), "") << name << "=" << on;
      const DisplayStarts starts = read_page_settings(with_page_lang({{name, on}})).starts;
      EXPECT_EQ(starts.chosen(name.substr(0, dash), name.substr(dash + 1)), 1.0) << name << "=" << on;
    }
    EXPECT_EQ(refusal(with_page_lang({{name, "yes"}})), "?" + name + " neemt geen waarde of 1, niet \"yes\"");
    EXPECT_EQ(refusal(with_page_lang({{name, "0"}}, "en")), "?" + name + " takes no value or 1, not \"0\"");
  }
}

TEST(PageSettings, RefusalsComeInOrderInOneLineInTheLanguageChosenBefore) {
  struct Case {
    PageSettings settings;  // after the page's own "nl"
    std::string refused;    // "" when taken
    Lang lang;              // of the refusal, or the language taken
  };
  const Case cases[] = {
      // The desktop's own names say whose they are.
      {{{"fps", ""}}, "?fps is een instelling van NOVALIK op het bureaublad, niet van de pagina", Lang::nl},
      {{{"lang", "en"}, {"mute", ""}}, "?mute is a setting of NOVALIK on the desktop, not of the page", english()},
      {{{"scale", "2"}}, "?scale is een instelling van NOVALIK op het bureaublad, niet van de pagina", Lang::nl},
      {{{"screensaver", ""}},
       "?screensaver is een instelling van NOVALIK op het bureaublad, niet van de pagina",
       Lang::nl},
      // The first refusal is the one said, in the language chosen before it.
      {{{"speed", "fast"}, {"fps", ""}},
       "?speed moet een getal boven 0 en tot en met 100 zijn, niet \"fast\"",
       Lang::nl},
      {{{"lang", "en"}, {"lang", "qaa"}, {"lang", "nl"}},
       "?lang needs one of " + lang_codes() + ", not \"qaa\"",
       english()},
      {{{"lang", "nl"}, {"lang", "qaa"}}, "?lang moet een van " + lang_codes() + " zijn, niet \"qaa\"", Lang::nl},
      // A control character comes as the page writes it out, and no setting takes it.
      {{{"speed", "5\\u0000garbage"}},
       "?speed moet een getal boven 0 en tot en met 100 zijn, niet \"5\\u0000garbage\"",
       Lang::nl},
      {{{"lang", "nl\\u0000xx"}}, "?lang moet een van " + lang_codes() + " zijn, niet \"nl\\u0000xx\"", Lang::nl},
      {{{"rotatie-trails", "\\u000a"}}, "?rotatie-trails neemt geen waarde of 1, niet \"\\u000a\"", Lang::nl},
      // The number forms: decimals with an exponent, whole numbers as digits alone.
      {{{"speed", "1e-2"}, {"seed", "-2.5E3"}, {"rotatie-step", "2.5"}, {"cockpit-stars", "050"}}, "", Lang::nl},
      {{{"speed", "+2"}}, "?speed moet een getal boven 0 en tot en met 100 zijn, niet \"+2\"", Lang::nl},
      {{{"speed", " 2"}}, "?speed moet een getal boven 0 en tot en met 100 zijn, niet \" 2\"", Lang::nl},
      {{{"seed", "0x10"}}, "?seed moet een getal zijn, niet \"0x10\"", Lang::nl},
      {{{"cockpit-stars", "5.0"}},
       "?cockpit-stars moet een heel getal van 1 tot en met 100 zijn, niet \"5.0\"",
       Lang::nl},
      // Names the page does not know are passed over.
      {{{"utm_source", "x"}, {"speed", "2"}}, "", Lang::nl},
  };
  for (const Case& c : cases) {
    const PageSettings settings = with_page_lang(c.settings);
    std::string shown;
    for (const auto& [name, value] : c.settings) shown.append("?").append(name).append("=").append(value).append(" ");
    EXPECT_EQ(refusal(settings), c.refused) << shown;
    EXPECT_EQ(refusal(settings).find('\n'), std::string::npos) << shown;
    if (c.refused.empty()) {
      EXPECT_EQ(read_page_settings(settings).lang, c.lang) << shown;
    } else {
      EXPECT_EQ(refusal_lang(settings), c.lang) << shown;
    }
  }
}

// The README's browser section: its table of settings, one `?name` a row.
std::set<std::string> readme_settings() {
  std::ifstream readme(std::string(NOVALIK_SOURCE_DIR) + "/README.md");
  std::set<std::string> names;
  bool in_section = false;
  constexpr std::string_view row_start = "| `?";
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("## ", 0) == 0) in_section = line == "## In a browser";
    if (!in_section || line.rfind(row_start, 0) != 0) continue;
    const std::size_t end = line.find_first_of("=`", row_start.size());
    if (end != std::string::npos) names.insert(line.substr(row_start.size(), end - row_start.size()));
  }
  return names;
}

TEST(PageSettings, TheReadmeListsEverySettingThePageTakes) {
  std::set<std::string> taken;
  for (const options::OptionRow& row : options::option_table) {
    if ((row.tools & options::page) != 0) taken.insert(std::string(row.name.substr(2)));
  }
  EXPECT_EQ(readme_settings(), taken);
}

}  // namespace
}  // namespace novalik
