// Build-time converter: gettext PO files become the C++ tables of translations compiled into the
// program, so nothing is read from the disk at run time; for the page also its words as a script
// and one manifest a language.
//   po2table OUT.cpp LANG.po...   (each file's language is its name without ".po")
//   po2table --page OUT_DIR MANIFEST LANG.po...
//     OUT_DIR/page_words.js: `NOVALIK_WORDS`, each language's translations of the page script's
//     texts; OUT_DIR/manifest.LANG.webmanifest: MANIFEST with its description and language translated.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Entry {
  std::string dutch;
  std::string text;
  bool page = false;    // marked in the page's script
  bool program = true;  // marked in the program's sources, or nowhere said
};

struct Catalogue {
  std::string code;
  std::vector<Entry> entries;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
  std::cerr << "po2table: " << file << ':' << line << ": " << what << '\n';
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

Catalogue read_po(const std::string& path) {
  Catalogue catalogue;
  const auto slash = path.find_last_of('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  if (name.size() < 4 || name.substr(name.size() - 3) != ".po") fail(path, 0, "not a .po file");
  catalogue.code = name.substr(0, name.size() - 3);

  std::ifstream in(path);
  if (!in) fail(path, 0, "cannot be read");
  Entry entry;
  std::string* field = nullptr;  // the text the next continuation line belongs to
  bool fuzzy = false;
  bool page = false;
  bool program = false;
  bool located = false;
  auto finish = [&] {
    entry.page = page;
    entry.program = program || !located;
    // An untranslated or unsure entry leaves the Dutch text on the screen.
    if (!entry.dutch.empty() && !entry.text.empty() && !fuzzy) catalogue.entries.push_back(entry);
    entry = {};
    fuzzy = false;
    page = false;
    program = false;
    located = false;
    field = nullptr;
  };
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    if (line.rfind("#,", 0) == 0) {
      if (field != nullptr) finish();
      if (line.find("fuzzy") != std::string::npos) fuzzy = true;
    } else if (line.empty() || line[0] == '#') {
      if (field != nullptr && (line.empty() || line.rfind("#~", 0) != 0)) finish();
      if (line.rfind("#:", 0) == 0) {
        located = true;
        if (line.find("web/page.js") != std::string::npos) page = true;
        if (line.find("src/") != std::string::npos) program = true;
      }
    } else if (line.rfind("msgctxt", 0) == 0 || line.rfind("msgid_plural", 0) == 0) {
      fail(path, line_no, "contexts and plurals are not used by the program");
    } else if (line.rfind("msgid ", 0) == 0) {
      if (field != nullptr) finish();
      entry.dutch = unquote(path, line_no, line, 5);
      field = &entry.dutch;
    } else if (line.rfind("msgstr ", 0) == 0) {
      entry.text = unquote(path, line_no, line, 6);
      field = &entry.text;
    } else if (line[0] == '"' && field != nullptr) {
      *field += unquote(path, line_no, line, 0);
    } else {
      fail(path, line_no, "a line the table does not take");
    }
  }
  finish();
  std::sort(catalogue.entries.begin(), catalogue.entries.end(),
            [](const Entry& a, const Entry& b) { return a.dutch < b.dutch; });
  for (const Entry& e : catalogue.entries) {
    if (placeholders(e.dutch) != placeholders(e.text))
      fail(path, 0, "\"" + e.text + "\" drops or adds a {N} of its text");
  }
  for (std::size_t i = 1; i < catalogue.entries.size(); ++i) {
    if (catalogue.entries[i].dutch == catalogue.entries[i - 1].dutch) fail(path, 0, "a text is translated twice");
  }
  return catalogue;
}

std::string c_quoted(const std::string& text) {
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
      if (e.dutch == description) translated = e.text;
      if (!e.page) continue;
      words += (first ? "\n  " : ",\n  ") + js_quoted(e.dutch) + ": " + js_quoted(e.text);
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

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--page") {
    std::vector<std::string> paths(argv + 4, argv + argc);
    std::sort(paths.begin(), paths.end());
    std::vector<Catalogue> catalogues;
    catalogues.reserve(paths.size());
    for (const std::string& path : paths) catalogues.push_back(read_po(path));
    return write_page(argv[2], argv[3], catalogues);
  }
  if (argc < 2) {
    std::cerr << "usage: po2table OUT.cpp LANG.po... | po2table --page OUT_DIR MANIFEST LANG.po...\n";
    return 1;
  }
  std::vector<std::string> paths(argv + 2, argv + argc);
  std::sort(paths.begin(), paths.end());
  std::string out =
      "// Generated by po2table from the PO files; edit those instead.\n"
      "#include \"core/catalogue.hpp\"\n\nnamespace novalik::catalogue {\n\nnamespace {\n\n";
  std::vector<Catalogue> catalogues;
  catalogues.reserve(paths.size());
  for (const std::string& path : paths) catalogues.push_back(read_po(path));
  std::vector<std::size_t> counts;
  counts.reserve(catalogues.size());
  for (std::size_t i = 0; i < catalogues.size(); ++i) {
    out += "const Entry entries_" + std::to_string(i) + "[] = {\n";
    // The page's own words are the page's: the program carries only its own.
    std::size_t count = 0;
    for (const Entry& e : catalogues[i].entries) {
      if (!e.program) continue;
      out += "    {" + c_quoted(e.dutch) + ",\n     " + c_quoted(e.text) + "},\n";
      ++count;
    }
    if (count == 0) out += "    {\"\", \"\"},\n";  // no empty arrays in C++
    counts.push_back(count);
    out += "};\n\n";
  }
  out += "const Language all[] = {\n";
  for (std::size_t i = 0; i < catalogues.size(); ++i) {
    const std::string n = std::to_string(i);
    out +=
        "    {" + c_quoted(catalogues[i].code) + ", " + (counts[i] == 0 ? std::string("{}") : "entries_" + n) + "},\n";
  }
  if (catalogues.empty()) out += "    {\"\", {}},\n";
  out += "};\n\n}  // namespace\n\nconst std::span<const Language> languages{all, " +
         std::to_string(catalogues.size()) + "};\n\n}  // namespace novalik::catalogue\n";
  std::ofstream file(argv[1], std::ios::binary);
  file << out;
  return file ? 0 : 1;
}
