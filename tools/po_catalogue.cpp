/*
 * Reads a gettext PO file line by line into a `Catalogue` of translated entries sorted by key, and
 * checks each translation as its entry closes: encoding, placeholders, command-line names, font
 * and width. `read_po` drives the helpers here; `fill_from` then merges one sorted catalogue into
 * another, relying on that order. Findings about a translation go to stderr and set a shared flag,
 * so a run can report many of them and the caller asks `any_failed` afterwards. A file that cannot
 * be read or parsed ends the process at once.
 */
#include "po_catalogue.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

namespace po {

namespace {

// Shared by every catalogue read in the process and not reset, so one bad entry still shows after
// later files pass.
bool failed = false;

}  // namespace

void fail_at(const std::string& file, int line, const std::string& what) {
  std::cerr << file << ':' << line << ": " << what << '\n';
  failed = true;
}

// Exits the process with status 1, so callers need no return after it and may rely on the
// condition they tested.
[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
  fail_at(file, line, what);
  std::exit(1);
}

namespace {

// The text between the quotes of `"..."`, its escapes undone.
std::string unquote(const std::string& file, int line_no, const std::string& line, std::size_t from) {
  const auto open = line.find('"', from);
  // Searching from the end takes the last quote of the line, so an escaped quote inside the text
  // does not end it. With a single quote on the line both searches meet at one position, which is
  // refused.
  const auto close = line.rfind('"');
  if (open == std::string::npos || close == open) fail(file, line_no, "expected a quoted text");
  std::string out;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (line[i] != '\\') {
      out += line[i];
      continue;
    }
    // In `"ab\"` the last quote is taken as the closing one, so the backslash has nothing left to
    // escape.
    if (++i >= close) fail(file, line_no, "a backslash ends the text");
    switch (line[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        fail(file, line_no, "an escape the table does not take");
    }
  }
  return out;
}

// The code points of `text`, or an empty list with `*bad` set to the first byte that is not
// part of a well-formed UTF-8 character.
std::vector<std::pair<char32_t, std::size_t>> code_points(const std::string& text, std::size_t* bad) {
  std::vector<std::pair<char32_t, std::size_t>> out;
  *bad = std::string::npos;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length; 0 marks a stray continuation byte or the leads 0xC0 and
    // 0xC1, which could only spell ASCII in two bytes.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // The mask keeps the payload bits of the lead. For the bytes C3 A9, 0xC3 & 0x1F is 3, and the
    // loop makes it (3 << 6) | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    // The size test must come before the loop, which would otherwise read past the end of a
    // character cut short.
    bool ok = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // `least` is indexed by length and refuses longer spellings than needed: E0 80 80 decodes to
    // 0, below 0x800. Surrogates are refused as well. A length of 0 has already cleared `ok`.
    if (ok && (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) ok = false;
    if (!ok) {
      *bad = i;
      return {};
    }
    out.emplace_back(code, i);
    i += length;
  }
  return out;
}

// The {1}, {2}... a text's values are put in at, sorted: a translation keeps each of them.
std::vector<std::string> placeholders(const std::string& text) {
  std::vector<std::string> found;
  // An opening brace without a closing one ends the scan. Sorting makes "{2} of {1}" equal to "{1}
  // of {2}", while a repeated placeholder still counts twice.
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const auto close = text.find('}', open);
    if (close == std::string::npos) break;
    found.push_back(text.substr(open, close - open + 1));
  }
  std::sort(found.begin(), found.end());
  return found;
}

// "at most N cells" in a translator comment: the text's place on the screen.
int cells_declared(const std::string& comment) {
  const std::string mark = "at most ";
  // A match without digits and " cells" after it is passed over, so "at most two, at most 12
  // cells" gives 12. The phrase must stand on one comment line, since the lines are joined with a
  // newline. 0 means no limit.
  for (auto at = comment.find(mark); at != std::string::npos; at = comment.find(mark, at + 1)) {
    std::size_t end = at + mark.size();
    int cells = 0;
    while (end < comment.size() && comment[end] >= '0' && comment[end] <= '9')
      cells = cells * 10 + (comment[end++] - '0');
    if (end > at + mark.size() && comment.compare(end, 6, " cells") == 0) return cells;
  }
  return 0;
}

// Changes ASCII letters alone and leaves the bytes of UTF-8 characters as they are, whatever the
// locale.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

// "On the terminal" in a translator comment: --help and the error lines.
bool on_the_terminal(const std::string& comment) { return lower(comment).find("on the terminal") != std::string::npos; }

// The names a command line's text must keep as they are: its options ("--scale") and the
// variables it names ("XSCREENSAVER_WINDOW", "LC_ALL"), sorted.
std::vector<std::string> command_line_names(const std::string& text) {
  // "--scale N (LC_ALL)" gives "--scale" and "LC_ALL". N is dropped because a variable needs an
  // underscore, and a bare "--" because no letter follows it.
  std::vector<std::string> names;
  const auto lower_letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; };
  const auto upper_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    if (text.compare(i, 2, "--") == 0 && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '(')) {
      end = i + 2;
      while (end < text.size() && lower_letter(text[end])) ++end;
      if (end > i + 2) names.push_back(text.substr(i, end - i));
    } else if (upper_letter(text[i]) && (i == 0 || !upper_letter(text[i - 1]))) {
      while (end < text.size() && upper_letter(text[end])) ++end;
      const std::string word = text.substr(i, end - i);
      if (word.find('_') != std::string::npos && word.front() != '_') names.push_back(word);
    }
    // Moves on by at least one byte where nothing matched, or the loop would stand still.
    i = std::max(end, i + 1);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void check_translation(const Catalogue& catalogue, const Entry& e, const std::set<char32_t>& font) {
  const std::string& file = catalogue.path;
  std::size_t bad = 0;
  const auto chars = code_points(e.text.value, &bad);
  if (bad != std::string::npos) {
    fail_at(file, e.text.line_of(bad), "the translation is not UTF-8 (byte " + std::to_string(bad) + ")");
    // `chars` is empty after a decoding error, so the checks below would have nothing to work on.
    return;
  }
  if (placeholders(e.dutch) != placeholders(e.text.value))
    fail_at(file, e.text.line_of(0), "\"" + e.text.value + "\" drops or adds a {N} of its text");
  if (e.command_line) {
    const std::vector<std::string> kept = command_line_names(e.text.value);
    for (const std::string& name : command_line_names(e.dutch)) {
      // The search needs the sorted list. It asks whether each Dutch name is present at all, so
      // extra or repeated names in the translation pass, unlike placeholders, which must match
      // exactly.
      if (!std::binary_search(kept.begin(), kept.end(), name))
        fail_at(file, e.text.line_of(0), "\"" + e.text.value + "\" drops " + name + ", a name that stays as it is");
    }
  }
  for (std::size_t k = 0; k < chars.size(); ++k) {
    const auto [code, at] = chars[k];
    // The bytes of this character run to the offset of the next one, or to the end of the text;
    // the message quotes them whole.
    const std::size_t length = (k + 1 < chars.size() ? chars[k + 1].second : e.text.value.size()) - at;
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
    // A control character the text grid would draw as one blank cell, or a terminal act on.
    if ((code < 0x20 || (code >= 0x7f && code < 0xa0)) && e.dutch.find(static_cast<char>(code)) == std::string::npos)
      fail_at(file, e.text.line_of(at), std::string("the control character ") + hex + " is not in the Dutch text");
    else if (e.cells > 0 && code >= 0x20 && !font.empty() && font.count(code) == 0)
      fail_at(file, e.text.line_of(at),
              "\"" + e.text.value.substr(at, length) + "\" (" + hex + ") is not in the screen's font");
  }
  // Each code point counts as one cell, so a two-byte "é" takes one.
  if (e.cells > 0 && static_cast<int>(chars.size()) > e.cells)
    fail_at(file, e.text.line_of(0),
            "\"" + e.text.value + "\" takes " + std::to_string(chars.size()) + " cells; its place has " +
                std::to_string(e.cells));
}

}  // namespace

Catalogue read_po(const std::string& path, const std::set<char32_t>& font) {
  Catalogue catalogue;
  catalogue.path = path;
  const auto slash = path.find_last_of('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // Four characters are the least that leave a language code before ".po"; "nl.po" gives "nl".
  if (name.size() < 4 || name.substr(name.size() - 3) != ".po") fail(path, 0, "not a .po file");
  catalogue.code = name.substr(0, name.size() - 3);

  std::ifstream in(path);
  if (!in) fail(path, 0, "cannot be read");
  Entry entry;
  std::string context;
  bool has_context = false;
  std::string comment;
  Text* field = nullptr;  // the text the next continuation line belongs to
  Text scratch;           // msgid_plural and the forms past msgstr[0], read and left aside
  Text dutch;
  bool fuzzy = false;
  bool page = false;
  bool program = false;
  bool located = false;
  bool in_entry = false;
  // Closes the entry being read and clears all that was gathered for it, so that no comment, flag
  // or context leaks into the next. The PO header has an empty msgid and is dropped here, neither
  // counted nor stored.
  auto finish = [&] {
    if (in_entry && !dutch.value.empty()) {
      entry.dutch = dutch.value;
      entry.key = has_context ? context + '\004' + dutch.value : dutch.value;
      entry.page = page;
      // An entry with no "#:" line belongs to the program; one located in the page's script alone
      // does not.
      entry.program = program || !located;
      entry.cells = cells_declared(comment);
      entry.command_line = on_the_terminal(comment);
      // Those novalik-replay writes as well stay in the page's build, as it runs there too.
      entry.terminal = entry.command_line && comment.find("novalik-replay") == std::string::npos;
      // Counted before the test for a translation, so `texts` against `entries.size()` gives the
      // coverage.
      ++catalogue.texts;
      // An untranslated or unsure entry leaves the text to the next language down.
      if (!entry.text.value.empty() && !fuzzy) {
        check_translation(catalogue, entry, font);
        catalogue.entries.push_back(entry);
      }
    }
    entry = {};
    dutch = {};
    context.clear();
    comment.clear();
    has_context = fuzzy = page = program = located = in_entry = false;
    field = nullptr;
  };
  // Begins a text and makes it the target of the continuation lines that follow. `from` need only
  // lie before the opening quote, as `unquote` looks for it.
  auto start = [&](Text& text, const std::string& line, int line_no, std::size_t from) {
    text.value = unquote(path, line_no, line, from);
    text.lines = {{0, line_no}};
    field = &text;
  };
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool keyword = line.rfind("msg", 0) == 0;
    // A comment or a blank after the texts ends an entry; `msgctxt` or `msgid` after them too.
    if (field != nullptr && in_entry && field != &dutch && (line.empty() || line[0] == '#')) finish();
    // The test above comes first, so even a skipped line closes the entry before it.
    if (line.rfind("#~", 0) == 0 || line.rfind("#|", 0) == 0) continue;  // obsolete, or the previous msgid
    if (line.rfind("#,", 0) == 0) {
      if (line.find("fuzzy") != std::string::npos) fuzzy = true;
    } else if (line.rfind("#.", 0) == 0) {
      comment += line.substr(2) + '\n';
    } else if (line.rfind("#:", 0) == 0) {
      located = true;
      if (line.find("web/page.js") != std::string::npos) page = true;
      if (line.find("src/") != std::string::npos) program = true;
    } else if (line.empty() || line[0] == '#') {
    } else if (keyword && line.rfind("msgctxt ", 0) == 0) {
      if (in_entry && field != nullptr && field != &dutch) finish();
      in_entry = has_context = true;
      Text text;
      start(text, line, line_no, 7);
      context = text.value;
      // `start` left `field` pointing at the local `text`, which is gone after this branch.
      field = nullptr;
      // A context's continuation lines are rare enough to be refused rather than joined.
    } else if (keyword && line.rfind("msgid ", 0) == 0) {
      // After a `msgctxt` `field` is null, so the context just read is kept for this msgid.
      if (in_entry && field != nullptr && field != &dutch) finish();
      in_entry = true;
      start(dutch, line, line_no, 5);
    } else if (keyword && line.rfind("msgid_plural ", 0) == 0) {
      start(scratch, line, line_no, 12);
    } else if (keyword && (line.rfind("msgstr ", 0) == 0 || line.rfind("msgstr[0] ", 0) == 0)) {
      // Must be tested before the general "msgstr[" below, which would put the first form in
      // `scratch`.
      start(entry.text, line, line_no, 6);
    } else if (keyword && line.rfind("msgstr[", 0) == 0) {
      start(scratch, line, line_no, 9);
    } else if (line[0] == '"' && field != nullptr) {
      field->lines.emplace_back(field->value.size(), line_no);
      field->value += unquote(path, line_no, line, 0);
    } else {
      fail(path, line_no, "a line the table does not take");
    }
  }
  // The last entry may have no blank line or comment after it to close it.
  finish();
  std::sort(catalogue.entries.begin(), catalogue.entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  // Sorting has put equal keys side by side. The key includes the context, so one msgid under two
  // contexts is no duplicate.
  for (std::size_t i = 1; i < catalogue.entries.size(); ++i) {
    if (catalogue.entries[i].key == catalogue.entries[i - 1].key)
      fail_at(path, catalogue.entries[i].text.line_of(0), "a text is translated twice");
  }
  return catalogue;
}

// Both lists must be sorted by key on entry, and the result is sorted again. `texts` is left as it
// was, so coverage has to be taken before this call.
void fill_from(Catalogue& catalogue, const Catalogue& fallback) {
  // Gathered apart, because appending during the loop would break the order the binary search
  // depends on.
  std::vector<Entry> added;
  for (const Entry& e : fallback.entries) {
    const auto it = std::lower_bound(catalogue.entries.begin(), catalogue.entries.end(), e.key,
                                     [](const Entry& a, const std::string& key) { return a.key < key; });
    if (it == catalogue.entries.end() || it->key != e.key) added.push_back(e);
  }
  catalogue.entries.insert(catalogue.entries.end(), added.begin(), added.end());
  std::sort(catalogue.entries.begin(), catalogue.entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

std::set<char32_t> read_font_chars(const std::string& path) {
  std::ifstream in(path);
  if (!in) fail(path, 0, "cannot be read");
  std::set<char32_t> chars;
  std::string line;
  while (std::getline(in, line)) {
    // Each line starts with a code point in hexadecimal: "00E9" gives 0xE9, and anything after the
    // digits is ignored.
    if (!line.empty()) chars.insert(static_cast<char32_t>(std::strtoul(line.c_str(), nullptr, 16)));
  }
  // An empty set would switch off the font check in `check_translation`, so a list without
  // characters is an error.
  if (chars.empty()) fail(path, 0, "lists no characters");
  return chars;
}

// To be asked after the last `read_po`, which returns a catalogue even when its translations
// failed a check.
bool any_failed() { return failed; }

}  // namespace po
