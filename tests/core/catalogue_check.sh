#!/usr/bin/env bash
# The catalogue: po/novalik.pot holds exactly the texts the sources mark, every PO file passes
# msgfmt --check, and every text of the template is in each of them.
# usage: catalogue_check.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
failures=0
fresh=$(mktemp)
scripts/update_po.sh --pot "$fresh" 2>/dev/null
if ! diff -u po/novalik.pot "$fresh" >&2; then
  echo "FAIL: po/novalik.pot is not current; run scripts/update_po.sh" >&2
  failures=$((failures + 1))
fi
rm -f "$fresh"
for po in po/*.po; do
  msgfmt --check -o /dev/null "$po" || { echo "FAIL: $po" >&2; failures=$((failures + 1)); }
  # Untranslated and fuzzy texts stay Dutch on the screen; a shipped catalogue has none.
  stats=$(LC_ALL=C msgfmt --statistics -o /dev/null "$po" 2>&1)
  case "$stats" in *untranslated* | *fuzzy*) echo "FAIL: $po: $stats" >&2; failures=$((failures + 1)) ;; esac
  msgcmp "$po" po/novalik.pot || { echo "FAIL: $po lacks texts of the template" >&2; failures=$((failures + 1)); }
done
exit $((failures > 0))
