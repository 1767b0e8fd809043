// Where each display's settings start on entry, when the user chose it; unset, the display's own start.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace novalik {

// How a start setting's value is written: a whole number, a number with decimals, or a switch.
enum class SettingKind { whole, decimal, toggle };

// The chosen start values, by display and setting name as the display table names them. Each
// value is the one the display's readout shows for that setting; a switch chosen is on.
class DisplayStarts {
 public:
  void choose(std::string_view display, std::string_view setting, double value) {
    for (Choice& c : choices_) {
      if (c.display == display && c.setting == setting) {
        c.value = value;
        return;
      }
    }
    choices_.push_back({std::string(display), std::string(setting), value});
  }
  std::optional<double> chosen(std::string_view display, std::string_view setting) const {
    for (const Choice& c : choices_) {
      if (c.display == display && c.setting == setting) return c.value;
    }
    return std::nullopt;
  }
  // Whether any setting of the display named `display` starts elsewhere than its own start.
  bool moves(std::string_view display) const {
    for (const Choice& c : choices_) {
      if (c.display == display) return true;
    }
    return false;
  }

 private:
  struct Choice {
    std::string display;
    std::string setting;
    double value;
  };
  std::vector<Choice> choices_;
};

}  // namespace novalik
