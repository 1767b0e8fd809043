#!/usr/bin/env bash
# The catalogues: po/novalik.pot holds exactly the texts the sources mark, po/LINGUAS names only
# catalogues that exist, every PO file passes msgfmt --check and the converter's checks (each text
# fits its place, in the font's letters), and the shipped ones, named after the converter's
# arguments, translate every text of the template. The others may be partial: their coverage is
# reported, and what they leave open shows in English.
# usage: catalogue_check.sh SOURCE_DIR PO2TABLE FONT_CHARS [COMPLETE_CODE...]
set -uo pipefail
cd "$1" || exit 1
po2table=$2 chars=$3
shift 3
failures=0
fresh=$(mktemp)
scripts/update_po.sh --pot "$fresh" 2>/dev/null
# Lines moving in a source move its texts' locations, not the texts: only those are held current.
if ! diff -u <(grep -v '^#:' po/novalik.pot) <(grep -v '^#:' "$fresh") >&2; then
  echo "FAIL: po/novalik.pot is not current; run scripts/update_po.sh" >&2
  failures=$((failures + 1))
fi
rm -f "$fresh"
for code in $(grep -v '^#' po/LINGUAS); do
  [ -f "po/$code.po" ] || { echo "FAIL: po/LINGUAS lists $code, and po/$code.po does not exist" >&2; failures=$((failures + 1)); }
done
for po in po/*.po; do
  msgfmt --check -o /dev/null "$po" || { echo "FAIL: $po" >&2; failures=$((failures + 1)); }
  "$po2table" --check --font-chars "$chars" "$po" || { echo "FAIL: $po" >&2; failures=$((failures + 1)); }
  msgcmp --use-untranslated "$po" po/novalik.pot || { echo "FAIL: $po lacks texts of the template" >&2; failures=$((failures + 1)); }
done
for code in "$@"; do
  po=po/$code.po
  # Untranslated and fuzzy texts would show in another language; a shipped catalogue has none.
  stats=$(LC_ALL=C msgfmt --statistics -o /dev/null "$po" 2>&1)
  case "$stats" in *untranslated* | *fuzzy*) echo "FAIL: $po: $stats" >&2; failures=$((failures + 1)) ;; esac
  msgcmp "$po" po/novalik.pot || { echo "FAIL: $po lacks translations of the template" >&2; failures=$((failures + 1)); }
done
exit $((failures > 0))
