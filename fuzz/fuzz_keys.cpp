// Fuzzes the --keys list against a second reading written from the documented form: items
// split at commas, plain digits, a colon, a listed name or one printable character.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/replay_runner.hpp"

namespace {

using namespace std::string_literals;

// The key texts the program's own keyboard reading gives, written out byte by byte.
const std::map<std::string, std::string> names = {
    {"up", "\0H"s},   {"down", "\0P"s}, {"left", "\0K"s},     {"right", "\0M"s}, {"enter", "\r"s},   {"esc", "\x1b"s},
    {"space", " "s},  {"tab", "\t"s},   {"backspace", "\b"s}, {"comma", ","s},   {"home", "\0G"s},   {"end", "\0O"s},
    {"pgup", "\0I"s}, {"pgdn", "\0Q"s}, {"ins", "\0R"s},      {"del", "\0S"s},   {"f12", "\0\x86"s}, {"f1", "\0;"s},
    {"f2", "\0<"s},   {"f3", "\0="s},   {"f4", "\0>"s},       {"f5", "\0?"s},    {"f6", "\0@"s},     {"f7", "\0A"s},
    {"f8", "\0B"s},   {"f9", "\0C"s},   {"f10", "\0D"s},
};

// Digits only, and no more than a long long holds.
std::optional<long long> count(const std::string& digits) {
  // Refuses an empty text, a sign, a space or a point, so whatever passes is zero or more.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  // Leading zeros go before the length is compared, so "007" becomes "7". For "000" the search
  // finds nothing, and the minimum with size() - 1 keeps the last zero, giving "0".
  const std::string significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
  const std::string most = "9223372036854775807";
  // Digit strings of equal length sort as their numbers do, so comparing text settles the limit
  // without overflow, and stoll below cannot throw.
  if (significant.size() > most.size() || (significant.size() == most.size() && significant > most)) {
    return std::nullopt;
  }
  return std::stoll(significant);
}

// Gives nullopt for a list that must be refused, and an empty vector for the empty list, which is
// valid.
std::optional<std::vector<novalik::ScriptedKey>> reference(const std::string& list) {
  std::vector<novalik::ScriptedKey> keys;
  if (list.empty()) return keys;
  // Starts with one empty item, so a doubled or trailing comma leaves an empty item, which has no
  // colon and refuses the whole list.
  std::vector<std::string> items{""};
  for (const char c : list) {
    if (c == ',') {
      items.emplace_back();
    } else {
      items.back() += c;
    }
  }
  for (const std::string& item : items) {
    // Only the first colon splits, so "5::" is the colon key at 5.
    const auto colon = item.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto n = count(item.substr(0, colon));
    // Counts may repeat but not fall: "3:a,3:b" passes, "3:a,2:b" does not.
    if (!n || (!keys.empty() && *n < keys.back().n)) return std::nullopt;
    const std::string name = item.substr(colon + 1);
    if (name == "shift") {
      keys.push_back({*n, "", true});
    } else if (const auto it = names.find(name); it != names.end()) {
      // Each listed name has two characters or more, so it cannot clash with the single printable
      // character tried next.
      keys.push_back({*n, it->second});
    } else if (name.size() == 1 && name[0] >= ' ' && name[0] <= '~') {
      keys.push_back({*n, name});
    } else {
      return std::nullopt;
    }
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string list(reinterpret_cast<const char*>(data), size);
  std::optional<std::vector<novalik::ScriptedKey>> got;
  try {
    // A refusal leaves `got` empty. An exception of another type is not caught and ends the run as
    // a failure.
    got = novalik::parse_key_list(list);
  } catch (const novalik::OptionError& e) {
    if (e.message.empty() || e.message.find('\n') != std::string::npos || e.message.size() > 400) std::abort();
  }
  const auto want = reference(list);
  // Both readings must agree on refusal first; past the next line both are known to hold a list.
  if (got.has_value() != want.has_value()) std::abort();
  if (!got) return 0;
  if (got->size() != want->size()) std::abort();
  for (std::size_t i = 0; i < got->size(); ++i) {
    const auto& a = (*got)[i];
    const auto& b = (*want)[i];
    if (a.n != b.n || a.text != b.text || a.modifier_only != b.modifier_only) std::abort();
  }
  return 0;
}
