#!/usr/bin/env bash
# The catalogue converter holds every translation to what the screen can show, naming the file
# and line of each one it refuses, and lets a catalogue be partial: what it leaves open is English.
# The languages are codes reserved for local use, so no real catalogue is presumed.
# usage: po2table_check.sh PO2TABLE FONT_CHARS
set -uo pipefail
po2table=$1 chars=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

header='msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
'
# A text on the screen (its comment gives its cells) and one that is not.
entry() {  # entry CELLS DUTCH TRANSLATION
  [ "$1" -gt 0 ] && printf '#. Help page 1, row 4, from column 1: at most %s cells.\n' "$1"
  printf '#: src/shell/help.cpp:10\nmsgid "%s"\nmsgstr "%s"\n\n' "$2" "$3"
}
write() {  # write CODE ENTRIES...
  local code=$1
  shift
  { echo "$header"; printf '%s\n' "$@"; } >"$work/$code.po"
}

# Each refusal names the file, the line of the translation, and the reason.
refused() {  # refused WHAT EXPECTED-LINE-PATTERN ENTRY
  local what=$1 pattern=$2
  write qaa "$3"
  if out=$("$po2table" --font-chars "$chars" "$work/table.cpp" "$work/qaa.po" 2>&1); then
    fail "$what: accepted"
  elif ! grep -qE "^$work/qaa.po:$pattern" <<<"$out"; then
    fail "$what: $out"
  fi
}
refused "too long for its place" "8: .* takes 9 cells; its place has 8" "$(entry 8 "Welkom" "Willkomm!")"
refused "a letter the font lacks" "8: \"ł\" \(U\+0142\) is not in the screen's font" "$(entry 20 "Welkom" "Witaj, miło")"
refused "a new line on the screen" "8: the control character U\+000A" "$(entry 20 "Welkom" 'Hallo\nWelt')"
refused "not UTF-8" "8: the translation is not UTF-8" "$(entry 20 "Welkom" $'f\xfcr')"
refused "a {N} dropped" "7: .* drops or adds a \{N\}" "$(entry 0 "{1} ontbreekt" "fehlt")"
# A translation's continuation line is the line named.
write qaa "$(printf '#. at most 5 cells\nmsgid "Welkom"\nmsgstr ""\n"ok "\n"ok ł"\n')"
out=$("$po2table" --font-chars "$chars" "$work/table.cpp" "$work/qaa.po" 2>&1) && fail "continuation: accepted"
grep -q "qaa.po:9: \"ł\"" <<<"$out" || fail "continuation line not named: $out"

# What fits is taken: exactly the cells, Latin-9 and typographic letters, a text off the screen as
# long as it likes, a context, plurals, fuzzy and untranslated texts left open.
write qab "$(entry 8 "Welkom" "Größe €‘")" "$(entry 0 "Lang" "$(printf '%*s' 200 x)")" \
  "$(printf 'msgctxt "toggle"\nmsgid "aan"\nmsgstr "ein"\n')" \
  "$(printf 'msgid "ster"\nmsgid_plural "sterren"\nmsgstr[0] "Stern"\nmsgstr[1] "Sterne"\n')" \
  "$(printf '#, fuzzy\nmsgid "Vaag"\nmsgstr "Unscharf"\n')" "$(entry 0 "Open" "")"
write en "$(entry 0 "Open" "Open in English")" "$(entry 0 "Vaag" "Vague")" "$(entry 8 "Welkom" "Welcome")"
if ! "$po2table" --font-chars "$chars" "$work/table.cpp" "$work/qab.po" "$work/en.po" 2>"$work/err"; then
  fail "a fitting catalogue refused: $(cat "$work/err")"
fi
# The table writes bytes past ASCII in octal; each entry is the Dutch text, then its translation.
for expected in '"Gr\303\266\303\237e \342\202\254\342\200\230"' '"toggle\004aan",' '"ster",'; do
  grep -qF -- "$expected" "$work/table.cpp" || fail "table lacks $expected"
done
grep -A1 '{"Open",' "$work/table.cpp" | grep -q '"Open in English"' || fail "an open text is not English"
grep -A1 '"Vaag"' "$work/table.cpp" | grep -q Unscharf && fail "a fuzzy translation was taken"
coverage=$("$po2table" --check --font-chars "$chars" "$work/qab.po")
grep -qx "$work/qab.po: 4 of 6 texts translated (66 %); the others show in English" <<<"$coverage" ||
  fail "coverage: $coverage"
# A text written on the terminal (its comment says so) is held to one line, its {N}, options and
# variables kept, and left out of the table of a build that writes nothing there, unless
# novalik-replay, which runs in that build too, writes it.
refused "a terminal line split" "7: the control character U\+000A" \
  "$(printf '#. On the terminal, an error line.\nmsgid "fout {1}"\nmsgstr "Fehler\\n{1}"\n')"
refused "an option's name translated" "7: .* drops --screensaver, a name that stays as it is" \
  "$(printf '#. On the terminal, an error line.\nmsgid "--cycle geldt alleen met --screensaver"\nmsgstr "--cycle gilt nur mit --bildschirmschoner"\n')"
refused "a variable's name translated" "7: .* drops XSCREENSAVER_WINDOW" \
  "$(printf '#. On the terminal, an error line.\nmsgid "XSCREENSAVER_WINDOW is leeg"\nmsgstr "XSCREENSAVER_FENSTER ist leer"\n')"
write qac "$(printf '#. On the terminal, an error line.\nmsgid "fout {1}"\nmsgstr "Fehler {1}"\n')" \
  "$(entry 8 "Welkom" "Hallo")" \
  "$(printf "#. On the terminal, in novalik-replay's too, an error line.\nmsgid \"ook\"\nmsgstr \"auch\"\n")"
for flag in "" --no-terminal; do
  "$po2table" --font-chars "$chars" $flag "$work/table.cpp" "$work/qac.po" || fail "terminal texts $flag: refused"
  grep -qF '"Hallo"' "$work/table.cpp" || fail "a screen text left out $flag"
  grep -qF '"auch"' "$work/table.cpp" || fail "a text of novalik-replay's left out $flag"
  if grep -qF '"Fehler {1}"' "$work/table.cpp"; then terminal=kept; else terminal=left; fi
  [ "$terminal" = "$([ -z "$flag" ] && echo kept || echo left)" ] || fail "a terminal text $terminal out with '$flag'"
done
exit $((failures > 0))
