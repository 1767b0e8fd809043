// Build-time converter: gettext PO files become the C++ tables of translations compiled into the
// program, so nothing is read from the disk at run time; for the page also its words as a script
// and one manifest a language. It also holds every translation to what the screen can show.
//   po2table [--font-chars CHARS.txt] OUT.cpp LANG.po...   (a file's language is its name less ".po")
//   po2table --page OUT_DIR MANIFEST LANG.po...
//     OUT_DIR/page_words.js: `NOVALIK_WORDS`, each language's translations of the page script's
//     texts; OUT_DIR/manifest.LANG.webmanifest: MANIFEST with its description and language translated.
//   po2table --check [--font-chars CHARS.txt] LANG.po...   the checks alone, and each file's coverage
// Whatever a catalogue leaves untranslated shows in English (en.po), or in Dutch where that too
// has none. A text whose translator comment says "at most N cells" is drawn on the screen's text
// grid: its translation must fit in N cells, be one line, and use only the font's characters.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A text as the PO file gives it, with the line each of its pieces came from.
struct Text {
  std::string value;
  std::vector<std::pair<std::size_t, int>> lines;  // (offset in `value`, line of the file)
  int line_of(std::size_t offset) const {
    int line = lines.empty() ? 0 : lines.front().second;
    for (const auto& [from, at] : lines)
      if (from <= offset) line = at;
    return line;
  }
};

struct Entry {
  std::string key;  // msgid, behind its msgctxt and "\004" where it has one, as gettext keys it
  std::string dutch;
  Text text;
  int cells = 0;        // the cells its place has on the screen; 0: not drawn on the text grid
  bool page = false;    // marked in the page's script
  bool program = true;  // marked in the program's sources, or nowhere said
};

struct Catalogue {
  std::string path;
  std::string code;
  std::vector<Entry> entries;  // translated ones, sorted by key
  int texts = 0;               // translated or not, the header apart
};

bool failed = false;

void fail_at(const std::string& file, int line, const std::string& what) {
  std::cerr << file << ':' << line << ": " << what << '\n';
  failed = true;
}

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
  fail_at(file, line, what);
  std::exit(1);
}

// The text between the quotes of `"..."`, its escapes undone.
std::string unquote(const std::string& file, int line_no, const std::string& line, std::size_t from) {
  const auto open = line.find('"', from);
  const auto close = line.rfind('"');
  if (open == std::string::npos || close == open) fail(file, line_no, "expected a quoted text");
  std::string out;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (line[i] != '\\') {
      out += line[i];
      continue;
    }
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
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    bool ok = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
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
  for (auto at = comment.find(mark); at != std::string::npos; at = comment.find(mark, at + 1)) {
    std::size_t end = at + mark.size();
    int cells = 0;
    while (end < comment.size() && comment[end] >= '0' && comment[end] <= '9')
      cells = cells * 10 + (comment[end++] - '0');
    if (end > at + mark.size() && comment.compare(end, 6, " cells") == 0) return cells;
  }
  return 0;
}

void check_translation(const Catalogue& catalogue, const Entry& e, const std::set<char32_t>& font) {
  const std::string& file = catalogue.path;
  std::size_t bad = 0;
  const auto chars = code_points(e.text.value, &bad);
  if (bad != std::string::npos) {
    fail_at(file, e.text.line_of(bad), "the translation is not UTF-8 (byte " + std::to_string(bad) + ")");
    return;
  }
  if (placeholders(e.dutch) != placeholders(e.text.value))
    fail_at(file, e.text.line_of(0), "\"" + e.text.value + "\" drops or adds a {N} of its text");
  for (std::size_t k = 0; k < chars.size(); ++k) {
    const auto [code, at] = chars[k];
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
  if (e.cells > 0 && static_cast<int>(chars.size()) > e.cells)
    fail_at(file, e.text.line_of(0),
            "\"" + e.text.value + "\" takes " + std::to_string(chars.size()) + " cells; its place has " +
                std::to_string(e.cells));
}

Catalogue read_po(const std::string& path, const std::set<char32_t>& font) {
  Catalogue catalogue;
  catalogue.path = path;
  const auto slash = path.find_last_of('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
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
  auto finish = [&] {
    if (in_entry && !dutch.value.empty()) {
      entry.dutch = dutch.value;
      entry.key = has_context ? context + '\004' + dutch.value : dutch.value;
      entry.page = page;
      entry.program = program || !located;
      entry.cells = cells_declared(comment);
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
      field = nullptr;
      // A context's continuation lines are rare enough to be refused rather than joined.
    } else if (keyword && line.rfind("msgid ", 0) == 0) {
      if (in_entry && field != nullptr && field != &dutch) finish();
      in_entry = true;
      start(dutch, line, line_no, 5);
    } else if (keyword && line.rfind("msgid_plural ", 0) == 0) {
      start(scratch, line, line_no, 12);
    } else if (keyword && (line.rfind("msgstr ", 0) == 0 || line.rfind("msgstr[0] ", 0) == 0)) {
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
  finish();
  std::sort(catalogue.entries.begin(), catalogue.entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  for (std::size_t i = 1; i < catalogue.entries.size(); ++i) {
    if (catalogue.entries[i].key == catalogue.entries[i - 1].key)
      fail_at(path, catalogue.entries[i].text.line_of(0), "a text is translated twice");
  }
  return catalogue;
}

// Every text `fallback` has and `catalogue` lacks, taken from `fallback`.
void fill_from(Catalogue& catalogue, const Catalogue& fallback) {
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
    if (!line.empty()) chars.insert(static_cast<char32_t>(std::strtoul(line.c_str(), nullptr, 16)));
  }
  if (chars.empty()) fail(path, 0, "lists no characters");
  return chars;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u >= 0x7f) {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", u);
      out += octal;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// As a JavaScript (and JSON) string: UTF-8 kept, the rest of the control characters escaped.
std::string js_quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escape[7];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

bool write_file(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file) std::cerr << "po2table: " << path << ": cannot be written\n";
  return static_cast<bool>(file);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path, 0, "cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `text` with its one `"key": "from"` made `"key": "to"`; a manifest without it fails the build,
// so a changed description is not left Dutch in every language.
std::string replace_value(const std::string& manifest, const std::string& path, const std::string& key,
                          const std::string& from, const std::string& to) {
  const std::string field = "\"" + key + "\": ";
  const auto at = manifest.find(field + js_quoted(from));
  if (at == std::string::npos) fail(path, 0, "no " + field + js_quoted(from));
  std::string out = manifest;
  out.replace(at + field.size(), js_quoted(from).size(), js_quoted(to));
  return out;
}

int write_page(const std::string& dir, const std::string& manifest_path, const std::vector<Catalogue>& catalogues) {
  std::string words =
      "'use strict';\n// Generated by po2table from the PO files; edit those instead.\nvar NOVALIK_WORDS = {";
  const std::string manifest = read_file(manifest_path);
  const auto at = manifest.find("\"description\": \"");
  if (at == std::string::npos) fail(manifest_path, 0, "no description");
  const auto from = at + 16;
  const std::string description = manifest.substr(from, manifest.find('"', from) - from);
  bool ok = true;
  for (std::size_t i = 0; i < catalogues.size(); ++i) {
    const Catalogue& c = catalogues[i];
    words += (i ? ",\n" : "\n") + js_quoted(c.code) + ": {";
    bool first = true;
    std::string translated = description;
    for (const Entry& e : c.entries) {
      if (e.key == description) translated = e.text.value;
      if (!e.page) continue;
      words += (first ? "\n  " : ",\n  ") + js_quoted(e.key) + ": " + js_quoted(e.text.value);
      first = false;
    }
    words += "}";
    std::string localised = replace_value(manifest, manifest_path, "description", description, translated);
    localised = replace_value(localised, manifest_path, "lang", "nl", c.code);
    ok = write_file(dir + "/manifest." + c.code + ".webmanifest", localised) && ok;
  }
  words += "\n};\n";
  ok = write_file(dir + "/page_words.js", words) && ok;
  return ok ? 0 : 1;
}

std::string write_table(const std::vector<Catalogue>& catalogues) {
  std::string out =
      "// Generated by po2table from the PO files; edit those instead.\n"
      "#include \"core/catalogue.hpp\"\n\nnamespace novalik::catalogue {\n\nnamespace {\n\n";
  std::vector<std::size_t> counts;
  counts.reserve(catalogues.size());
  for (std::size_t i = 0; i < catalogues.size(); ++i) {
    out += "const Entry entries_" + std::to_string(i) + "[] = {\n";
    // The page's own words are the page's: the program carries only its own.
    std::size_t count = 0;
    for (const Entry& e : catalogues[i].entries) {
      if (!e.program) continue;
      out += "    {" + quoted(e.key) + ",\n     " + quoted(e.text.value) + "},\n";
      ++count;
    }
    if (count == 0) out += "    {\"\", \"\"},\n";  // no empty arrays in C++
    counts.push_back(count);
    out += "};\n\n";
  }
  out += "const Language all[] = {\n";
  for (std::size_t i = 0; i < catalogues.size(); ++i) {
    const std::string n = std::to_string(i);
    // Qualified: std::quoted, found through the argument, would be taken for it.
    out +=
        "    {" + ::quoted(catalogues[i].code) + ", " + (counts[i] == 0 ? std::string("{}") : "entries_" + n) + "},\n";
  }
  if (catalogues.empty()) out += "    {\"\", {}},\n";
  out += "};\n\n}  // namespace\n\nconst std::span<const Language> languages{all, " +
         std::to_string(catalogues.size()) + "};\n\n}  // namespace novalik::catalogue\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string mode = "table";
  if (!args.empty() && (args[0] == "--page" || args[0] == "--check")) {
    mode = args[0].substr(2);
    args.erase(args.begin());
  }
  std::set<char32_t> font;
  if (args.size() >= 2 && args[0] == "--font-chars") {
    font = read_font_chars(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  const std::size_t outputs = mode == "page" ? 2 : mode == "table" ? 1 : 0;
  if (args.size() < outputs) {
    std::cerr << "usage: po2table [--font-chars CHARS] OUT.cpp LANG.po... | po2table --page OUT_DIR MANIFEST "
                 "LANG.po... | po2table --check [--font-chars CHARS] LANG.po...\n";
    return 1;
  }
  std::vector<std::string> paths(args.begin() + static_cast<std::ptrdiff_t>(outputs), args.end());
  std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    return a.substr(a.find_last_of('/') + 1) < b.substr(b.find_last_of('/') + 1);
  });
  std::vector<Catalogue> catalogues;
  catalogues.reserve(paths.size());
  for (const std::string& path : paths) catalogues.push_back(read_po(path, font));
  if (failed) return 1;
  if (mode == "check") {
    for (const Catalogue& c : catalogues) {
      const auto done = c.entries.size();
      std::cout << c.path << ": " << done << " of " << c.texts << " texts translated ("
                << (c.texts == 0 ? 100 : static_cast<int>(done * 100 / static_cast<std::size_t>(c.texts))) << " %)"
                << (done < static_cast<std::size_t>(c.texts) ? "; the others show in English\n" : "\n");
    }
    return 0;
  }
  // What a catalogue leaves open is English, the language for everyone the others do not serve.
  const auto english =
      std::find_if(catalogues.begin(), catalogues.end(), [](const Catalogue& c) { return c.code == "en"; });
  if (english != catalogues.end()) {
    const Catalogue fallback = *english;
    for (Catalogue& c : catalogues)
      if (c.code != "en") fill_from(c, fallback);
  }
  if (mode == "page") return write_page(args[0], args[1], catalogues);
  return write_file(args[0], write_table(catalogues)) ? 0 : 1;
}
