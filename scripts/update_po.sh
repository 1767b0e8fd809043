#!/usr/bin/env bash
# Regenerates po/novalik.pot from the sources and merges it into every po/xx.po, so a translator
# finds each new text untranslated and each changed one marked fuzzy with its old text beside it
# (#| lines). The comments that start "TRANSLATORS:" in the sources go with their texts: where a
# text stands, the cells it may take ("at most N cells" is held by the build), what each {N} is.
# The manual's catalogues in po/man are kept the same way by po4a, from the manual a build makes
# (its option and key entries come from the program's tables), which is why they need one.
#   scripts/update_po.sh [BUILD]   update the files in po/ and po/man/, the manual's from BUILD
#                                  (default: build, else build-ci)
#   scripts/update_po.sh --pot OUT only write the program's template to OUT (the check compares it)
set -euo pipefail
cd "$(dirname "$0")/.."

# Every file that marks texts: N_("...") in C++, t('...') in the page's script; and the page's
# manifest, whose description is its one text.
cxx_sources=(src/shell/program.hpp src/shell/help.cpp src/shell/menu.cpp src/displays/display_table.hpp
  src/displays/display_table.cpp src/hosts/web/web_main.cpp src/hosts/web/page_settings.cpp src/core/screen_title.cpp
  src/options/option_row.hpp src/options/option_table.cpp src/options/desktop_options.cpp src/options/option_readers.cpp
  src/options/desktop_usage.cpp src/hosts/common/program_main.cpp src/hosts/x11/main.cpp src/hosts/sdl/main.cpp
  src/hosts/common/terminal_lines.hpp src/hosts/x11/x11_window.cpp src/hosts/x11/x11_host.cpp src/hosts/sdl/sdl_video.cpp
  src/hosts/sdl/sdl_environment.cpp src/hosts/common/tune_speaker.cpp)
js_sources=(web/page.js)

# The address is the build's default contact, on a domain reserved never to be anyone's.
common=(--from-code=UTF-8 --no-wrap --add-location --sort-by-file --add-comments=TRANSLATORS: --package-name=novalik
  --copyright-holder="the NOVALIK developers" --msgid-bugs-address=developers@novalik.invalid)

write_pot() {
  local out=$1 tmp manifest
  tmp=$(mktemp)
  manifest=$(mktemp -d)
  xgettext "${common[@]}" --language=C++ --keyword= --keyword=N_ --keyword=C_:1c,2 -o "$tmp" "${cxx_sources[@]}"
  sed -i 's/charset=CHARSET/charset=UTF-8/' "$tmp"
  xgettext "${common[@]}" --join-existing --language=JavaScript --keyword= --keyword=t -o "$tmp" "${js_sources[@]}"
  # A JSON string is a JavaScript one: the description as the one marked text of a file by the
  # manifest's name, so the template names where it comes from.
  mkdir "$manifest/web"
  sed -n 's/^ *"description": \(".*"\),$/t(\1);/p' web/manifest.webmanifest >"$manifest/web/manifest.webmanifest"
  (cd "$manifest" && xgettext "${common[@]}" --join-existing --language=JavaScript --keyword= --keyword=t \
    -o "$tmp" web/manifest.webmanifest)
  rm -rf "$manifest"
  # The desktop entry and the store text, as msgfmt --desktop and --xml put their translations in.
  xgettext "${common[@]}" --join-existing --language=Desktop --keyword= --keyword=GenericName --keyword=Comment \
    --keyword=Keywords -o "$tmp" data/nl.novalik.novalik.desktop.in
  xgettext "${common[@]}" --join-existing --its=/usr/share/gettext/its/metainfo.its -o "$tmp" \
    data/nl.novalik.novalik.metainfo.xml.in
  # No creation date, so the template changes only when the texts do.
  grep -v '^"POT-Creation-Date:' "$tmp" |
    sed "s/^# SOME DESCRIPTIVE TITLE\./# NOVALIK's texts, Dutch: the template every catalogue is made from./" >"$out"
  rm -f "$tmp"
}

if [ "${1:-}" = --pot ]; then
  write_pot "$2"
  exit 0
fi
write_pot po/novalik.pot
for po in po/*.po; do
  msgmerge --quiet --no-wrap --add-location --previous --update --backup=none "$po" po/novalik.pot
done

# The manual as the build hands it to po4a: its date, version and paths as tokens, which the
# build puts back in each translation.
master=
for build in ${1:-build build-ci}; do
  [ -f "$build/man/novalik.6.master" ] && { master=$build/man/novalik.6.master; break; }
done
if [ -z "$master" ]; then
  echo "update_po: no manual built; build one first (cmake --build --preset ci --target novalik_manual_page)" >&2
  exit 1
fi
# Run beside the master, so the locations name it and not the build directory.
dir=$(cd "$(dirname "$master")" && pwd)
po4a_common=(--format man --master novalik.6.master --master-charset UTF-8 --msgmerge-opt "--no-wrap --previous --backup=none")
tmp=$(mktemp -d)
(cd "$dir" && po4a-updatepo "${po4a_common[@]}" --po "$tmp/novalik.6.pot" --package-name novalik \
  --copyright-holder "the NOVALIK developers" --msgid-bugs-address developers@novalik.invalid >/dev/null 2>&1)
msgcat --no-wrap "$tmp/novalik.6.pot" | grep -v '^"POT-Creation-Date:' |
  sed "s/^# SOME DESCRIPTIVE TITLE$/# NOVALIK's manual page, English: the template its catalogues are made from./" >po/man/novalik.6.pot
rm -rf "$tmp"
for po in po/man/*.po; do
  po=$(pwd)/$po
  (cd "$dir" && po4a-updatepo "${po4a_common[@]}" --po "$po" >/dev/null 2>&1)
  # No creation date, as in the template.
  sed -i '/^"POT-Creation-Date:/d' "$po"
done
