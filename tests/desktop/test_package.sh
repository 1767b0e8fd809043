#!/usr/bin/env bash
# The Debian package end to end: cpack makes it, lintian finds no error or warning, apt-get
# installs it into this machine, the program and its manual page are found, and removing it
# leaves none of its files behind. It changes the machine, so only root runs it, and never
# over a NOVALIK that was installed before.
# usage: test_package.sh BUILD_DIR
set -uo pipefail
build=$1
if [ "$(id -u)" -ne 0 ]; then echo "skipped: installing a package needs root"; exit 77; fi
if dpkg-query -W -f='${Status}' novalik 2>/dev/null | grep -q "ok installed"; then
  echo "skipped: a novalik package is installed already"; exit 77
fi

work=$(mktemp -d /tmp/novalik-package.XXXXXX)
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq novalik >/dev/null 2>&1
  fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
debs=("$work"/novalik_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single novalik_*.deb in ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
arch=$(dpkg --print-architecture)
version=$(sed -n 's/^CPACK_PACKAGE_VERSION:.*=//p; s/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ "$(basename "$deb")" = "novalik_${version}_${arch}.deb" ] || fail "package named $(basename "$deb"), want novalik_${version}_${arch}.deb"

# What the issue asks of the control fields, and computed library dependencies.
[ "$(dpkg-deb -f "$deb" Section)" = x11 ] || fail "section $(dpkg-deb -f "$deb" Section)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2-2.0-0 libx11-6; do
  [[ $depends == *"$lib "* || $depends == *"$lib," || $depends == *"$lib" ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] || fail "no extended description"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' > "$work/files"
for want in /usr/bin/novalik /usr/share/man/man6/novalik.6.gz /usr/share/doc/novalik/copyright \
            /usr/share/doc/novalik/changelog.gz /usr/share/applications/nl.novalik.novalik.desktop \
            /usr/share/metainfo/nl.novalik.novalik.metainfo.xml /usr/share/novalik/novalik.xml \
            /usr/share/icons/hicolor/48x48/apps/novalik.png /usr/share/icons/hicolor/128x128/apps/novalik.png; do
  grep -qx "$want" "$work/files" || fail "the package lacks $want"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/novalik/copyright | grep -q "Lat15-VGA16" \
  || fail "the copyright file does not cover the console font"

lintian --no-tag-display-limit "$deb" > "$work/lintian.log" 2>&1
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi

if DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" > "$work/apt.log" 2>&1; then
  installed=1
else
  cat "$work/apt.log" >&2
  fail "apt-get install"
fi
if [ "$installed" -eq 1 ]; then
  out=$(/usr/bin/novalik --version)
  [ "$out" = "novalik $version" ] || fail "novalik --version printed \"$out\""
  page=$(man -w novalik)
  [ "$page" = /usr/share/man/man6/novalik.6.gz ] || fail "man -w novalik found \"$page\""
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq novalik > "$work/apt.log" 2>&1 || fail "apt-get purge"
  installed=0
  dpkg-query -W -f='${Status}' novalik 2>/dev/null | grep -q "installed" && fail "dpkg still lists novalik"
  # Directories the system shares (/usr/share/man/man6, say) stay; no file or own directory may.
  while read -r path; do
    if [ -f "$path" ] || [ -L "$path" ]; then fail "$path is left after removal"; fi
  done < "$work/files"
  for dir in /usr/share/novalik /usr/share/doc/novalik; do [ -e "$dir" ] && fail "$dir is left after removal"; done
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok: $(basename "$deb"), $(stat -c %s "$deb") bytes; Depends: $depends"
