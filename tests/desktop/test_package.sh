#!/usr/bin/env bash
# The Debian package end to end, made the one way the README gives (scripts/package.sh, that is
# dpkg-buildpackage -us -uc -b from debian/): lintian finds no tag in the binary package or the
# source package (pedantic and informational ones included; an override says why where one is
# kept), two builds give the same bytes, hardening-check finds the program hardened, apt-get
# installs it into this machine, the program and its manual page are found, the real
# xscreensaver daemon runs it as a user who took the one step the README gives, and removing it
# leaves none of its files behind. The suite has run already, so the builds here leave the tests
# out (DEB_BUILD_OPTIONS=nocheck). It changes the machine, so only root runs it, and never over
# a NOVALIK that was installed before.
# usage: test_package.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then echo "skipped: installing a package needs root"; exit 77; fi
# One run at a time on a machine, whichever build tree it comes from: each installs and purges
# the one novalik package.
exec 9> /run/lock/novalik-package-test.lock
flock 9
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

for round in 1 2; do
  DEB_BUILD_OPTIONS=nocheck "$source_dir/scripts/package.sh" "$work/out$round" > "$work/package.log" 2>&1 \
    || { cat "$work/package.log" >&2; echo "FAIL: scripts/package.sh" >&2; exit 1; }
done
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb=$work/out1/novalik_${version}_${arch}.deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb") in $(ls "$work/out1")" >&2; exit 1; }
# The same sources and SOURCE_DATE_EPOCH (from the changelog), built in two other directories.
cmp -s "$deb" "$work/out2/$(basename "$deb")" || fail "two builds gave different packages"
# The build's flags: dpkg-buildflags' FORTIFY level, once, and the hardening it leaves out added.
compile=$(grep -m1 -- '-c .*/src/core/framebuffer\.cpp$' "$work/out1/build.log")
[ "$(grep -o -- '-D_FORTIFY_SOURCE=[0-9]' <<< "$compile")" = "$(dpkg-buildflags --get CPPFLAGS | grep -o -- '-D_FORTIFY_SOURCE=[0-9]')" ] \
  && [[ $compile != *-U_FORTIFY_SOURCE* && $compile == *-fstack-clash-protection* ]] \
  || fail "the package's compile line: $compile"

# The control fields, and the library dependencies dpkg-shlibdeps computed.
[ "$(dpkg-deb -f "$deb" Section)" = x11 ] || fail "section $(dpkg-deb -f "$deb" Section)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2-2.0-0 libx11-6 libasound2; do
  [[ $depends == *"$lib "* || $depends == *"$lib," || $depends == *"$lib" ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] || fail "no extended description"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$(sed -n 's/^Maintainer: //p' "$source_dir/debian/control")" ] \
  || fail "Maintainer $(dpkg-deb -f "$deb" Maintainer)"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' > "$work/files"
for want in /usr/bin/novalik /usr/share/man/man6/novalik.6.gz /usr/share/doc/novalik/copyright \
            /usr/share/doc/novalik/changelog.Debian.gz /usr/share/applications/nl.novalik.novalik.desktop \
            /usr/share/metainfo/nl.novalik.novalik.metainfo.xml /usr/share/xscreensaver/config/novalik.xml \
            /usr/libexec/xscreensaver/novalik /usr/libexec/novalik/novalik-sdl \
            /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256,512x512}/apps/novalik.png; do
  grep -qx "$want" "$work/files" || fail "the package lacks $want"
done
# The manual in each language of po/LINGUAS it has a catalogue for.
for code in $(grep -v '^#' "$source_dir/po/LINGUAS"); do
  [ "$code" != en ] && [ -f "$source_dir/po/man/$code.po" ] || continue
  grep -qx "/usr/share/man/$code/man6/novalik.6.gz" "$work/files" || fail "the package lacks the $code manual"
done
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/novalik/copyright)
grep -q "Lat15-VGA16" <<< "$copyright" || fail "the copyright file does not cover the console font"
grep -q "^Source: ." <<< "$copyright" || fail "the copyright file has no Source"
# The program's own files under the MIT (Expat) licence, whose text the file holds.
awk '/^Files: \*$/ {f = 1} f && /^License:/ {print; exit}' <<< "$copyright" | grep -qx "License: Expat" \
  || fail "Files: * is not under License: Expat"
grep -q "^License: Expat$" <<< "$(awk '/^Files:/ {f = 1} /^$/ {f = 0} !f' <<< "$copyright")" \
  || fail "the copyright file has no stand-alone Expat licence text"

# Every tag, the pedantic and informational ones too, of the binary packages and of the source
# package made beside them from the same tree.
lintian --display-info --pedantic --tag-display-limit 0 "$work/out1/novalik_${version}_${arch}.changes" > "$work/lintian.log" 2>&1
lintian --display-info --pedantic --tag-display-limit 0 "$work/out1/novalik_${version}.dsc" >> "$work/lintian.log" 2>&1
if grep -E '^[EWIPX]: ' "$work/lintian.log"; then fail "lintian reports tags"; fi

# The program as packaged is hardened as the distribution's own are.
mkdir "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
if ! "$here/hardening.sh" "$work/unpacked/usr/bin/novalik" > "$work/hardening.log" 2>&1; then
  cat "$work/hardening.log" >&2
  fail "hardening-check"
fi

if DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" > "$work/apt.log" 2>&1; then
  installed=1
else
  cat "$work/apt.log" >&2
  fail "apt-get install"
fi
if [ "$installed" -eq 1 ]; then
  out=$(/usr/bin/novalik --version)
  [ "$out" = "novalik ${version%-*}" ] || fail "novalik --version printed \"$out\", the changelog's version is $version"
  page=$(man -w novalik)
  [ "$page" = /usr/share/man/man6/novalik.6.gz ] || fail "man -w novalik found \"$page\""
  [ "$(readlink -f /usr/libexec/xscreensaver/novalik)" = /usr/bin/novalik ] \
    || fail "the hack directory's novalik leads to $(readlink -f /usr/libexec/xscreensaver/novalik)"
  PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$here/test_xscreensaver.py" --installed /usr > "$work/xscreensaver.log" 2>&1 \
    || { cat "$work/xscreensaver.log" >&2; fail "the daemon did not run the installed NOVALIK"; }
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq novalik > "$work/apt.log" 2>&1 || fail "apt-get purge"
  installed=0
  dpkg-query -W -f='${Status}' novalik 2>/dev/null | grep -q "installed" && fail "dpkg still lists novalik"
  # Directories the system shares (/usr/share/man/man6, say) stay; no file or own directory may.
  while read -r path; do
    if [ -f "$path" ] || [ -L "$path" ]; then fail "$path is left after removal"; fi
  done < "$work/files"
  for dir in /usr/share/doc/novalik; do [ -e "$dir" ] && fail "$dir is left after removal"; done
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok: $(basename "$deb"), $(stat -c %s "$deb") bytes; Depends: $depends"
