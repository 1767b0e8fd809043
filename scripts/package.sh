#!/usr/bin/env bash
# Builds the Debian package from debian/ with dpkg-buildpackage -us -uc -b, offline, in a copy
# of the source tree (dpkg-buildpackage writes into debian/ and puts its results beside the
# tree), and leaves novalik_*.deb, the .buildinfo and the .changes in OUT_DIR (default
# build-deb/), beside the source package made from the same copy (.dsc, the upstream tarball
# without debian/, and debian/'s own). DEB_BUILD_OPTIONS is passed on: nocheck leaves the
# tests out, parallel=N sets the jobs (default: every core).
#   scripts/package.sh [OUT_DIR]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$source_dir/build-deb}" && cd "${1:-$source_dir/build-deb}" && pwd)
work=$(mktemp -d /tmp/novalik-deb.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/novalik"
# The tracked files and new ones not ignored: no build directory comes along.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # A file deleted but not yet committed is still listed: tar passes over it.
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard \
    | tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -C "$work/novalik" -xf -
else
  tar -C "$source_dir" --exclude='./build' --exclude='./build-*' --exclude='./obj-*' -cf - . | tar -C "$work/novalik" -xf -
fi
version=$(dpkg-parsechangelog -l "$work/novalik/debian/changelog" -S Version)
upstream=${version%-*}
mv "$work/novalik" "$work/novalik-$upstream"
tar -C "$work" --exclude="novalik-$upstream/debian" --sort=name --owner=0 --group=0 --numeric-owner \
  -cJf "$work/novalik_$upstream.orig.tar.xz" "novalik-$upstream"
(cd "$work" && dpkg-source -b "novalik-$upstream") > "$work/source.log" 2>&1 \
  || { cat "$work/source.log" >&2; echo "package: dpkg-source failed" >&2; exit 1; }
options=${DEB_BUILD_OPTIONS:-}
[[ $options == *parallel=* ]] || options="$options parallel=$(nproc)"
(cd "$work/novalik-$upstream" && DEB_BUILD_OPTIONS="${options# }" dpkg-buildpackage -us -uc -b) > "$work/build.log" 2>&1 \
  || { tail -n 60 "$work/build.log" >&2; cp "$work/build.log" "$out/build.log"; echo "package: dpkg-buildpackage failed; the whole log is $out/build.log" >&2; exit 1; }
cp "$work/build.log" "$out/build.log"
find "$work" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.ddeb' -o -name '*.buildinfo' -o -name '*.changes' -o -name '*.dsc' -o -name '*.tar.xz' \) -exec cp -t "$out" {} +
ls "$out"/novalik_*.deb
