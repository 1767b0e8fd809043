// The screensaver settings page's display groups: a column for each display, side by side (five
// to a row), so that the dialog stacks the page no taller than its tallest column or two.
#include "tools/saver_page.hpp"

#include <string>
#include <string_view>

#include "displays/display_table.hpp"

namespace novalik {

namespace {

std::string number(int v, bool decimal) { return std::to_string(v) + (decimal ? ".0" : ""); }

// A slider: the dialog passes nothing at its default, so a setting with no single start (each
// star its own) takes the place below its range as that default, which the option never sees.
std::string slider(const Setting& s, const std::string& id, const std::string& pad) {
  const bool decimal = s.kind == SettingKind::decimal;
  const int low = s.own_start_each ? s.low - 1 : s.low;
  const int start = s.own_start_each ? low : s.start;
  const std::string low_label = s.low_label.empty() ? number(s.low, false) : std::string(s.low_label);
  const std::string high_label = s.high_label.empty() ? number(s.high, false) : std::string(s.high_label);
  return pad + "<number id=\"" + id + "\" type=\"slider\" arg=\"--" + id + " %\"\n" + pad + "        _label=\"" +
         std::string(s.label) + "\" _low-label=\"" + low_label + "\" _high-label=\"" + high_label + "\"\n" + pad +
         "        low=\"" + number(low, decimal) + "\" high=\"" + number(s.high, decimal) + "\" default=\"" +
         number(start, decimal) + "\"/>\n";
}

std::string toggle(const Setting& s, const std::string& id, const std::string& pad) {
  return pad + "<boolean id=\"" + id + "\" _label=\"" + std::string(s.label) + "\" arg-set=\"--" + id + "\"/>\n";
}

}  // namespace

std::string saver_page_groups() {
  // Five columns fit a 1920-pixel screen; more go on a row below.
  constexpr std::size_t columns = 5;
  std::string page;
  std::size_t column = 0;
  for (const Display& d : display_table) {
    if (column++ % columns == 0) page += column == 1 ? "  <hgroup>\n" : "  </hgroup>\n  <hgroup>\n";
    const std::string name(d.name);
    page.append("    <vgroup>\n      <boolean id=\"")
        .append(name)
        .append("\" _label=\"")
        .append(display_heading(d))
        .append("\" arg-unset=\"--without ")
        .append(name)
        .append("\"/>\n");
    // Switches side by side, as a row of their own.
    std::string switches;
    for (const Setting& s : d.settings) {
      const std::string id = name + "-" + std::string(s.name);
      if (s.kind == SettingKind::toggle) {
        switches += toggle(s, id, "        ");
      } else {
        page += slider(s, id, "      ");
      }
    }
    if (!switches.empty()) page.append("      <hgroup>\n").append(switches).append("      </hgroup>\n");
    page += "    </vgroup>\n";
  }
  return page + "  </hgroup>\n";
}

}  // namespace novalik
