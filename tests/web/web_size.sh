#!/usr/bin/env bash
# The browser version's whole transfer, each file gzipped as a server would send it, within a
# limit; the icons apart, as a browser fetches them only to show or install the page. Every
# language's manifest counts, as the service worker keeps them all.
# usage: web_size.sh BUILD_WEB_DIR LIMIT_BYTES
set -euo pipefail
dir=$1
limit=$2
total=0
manifests=$(cd "$dir" && ls manifest.*.webmanifest 2>/dev/null || true)
[ -n "$manifests" ] || { echo "not ok - no manifest for a second language in $dir"; exit 1; }
for f in index.html page.js novalik.js novalik.wasm manifest.webmanifest $manifests sw.js; do
  [ -f "$dir/$f" ] || { echo "not ok - $dir/$f is missing"; exit 1; }
  size=$(gzip -9c "$dir/$f" | wc -c)
  echo "$f: $(stat -c %s "$dir/$f") bytes, $size gzipped"
  total=$((total + size))
done
echo "whole page: $total bytes gzipped (limit $limit)"
[ "$total" -le "$limit" ]
