#!/usr/bin/env bash
# Installs the Debian packages NOVALIK needs, skipping what is there.
#   scripts/setup.sh          what the desktop program needs to build, run and test
#   scripts/setup.sh web      what the browser version needs to build and be tested
#   scripts/setup.sh package  what building and checking the Debian package needs
#   scripts/setup.sh all      all of these
#   scripts/setup.sh bench    the screensaver hacks bench/peers.py measures beside NOVALIK
set -euo pipefail

native=(
  build-essential cmake pkg-config time clang-format clang-tidy
  libsdl2-dev libpng-dev zlib1g-dev libgif-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev gettext po4a
  console-setup-linux
  libx11-dev libasound2-dev
  xvfb xauth xdotool x11-utils sox evilwm python3-xlib
  desktop-file-utils groff-base man-db appstream
  xscreensaver weston
)
# The browser build compiles the font converter natively, so it needs the compiler too, and
# takes the header-only shortest-decimal search from libfmt-dev.
web=(build-essential cmake console-setup-linux emscripten chromium nodejs python3 libfmt-dev)
# scripts/package.sh builds from debian/ with dpkg-buildpackage and debhelper; the package test
# installs with apt-get and checks the binary with hardening-check (devscripts).
package=(dpkg-dev debhelper xz-utils file lintian appstream man-db devscripts)
# The peers that the performance figures measure beside NOVALIK.
bench=(xscreensaver-data xscreensaver-data-extra xvfb evilwm python3-xlib)

packages=()
case "${1:-native}" in
  native) packages=("${native[@]}") ;;
  web) packages=("${web[@]}") ;;
  package) packages=("${package[@]}") ;;
  all) packages=("${native[@]}" "${web[@]}" "${package[@]}") ;;
  bench) packages=("${bench[@]}") ;;
  *) echo "setup: unknown group \"$1\" (native, web, package, all or bench)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  # A Node.js from elsewhere (a nodesource package, say) serves as well as Debian's.
  if [ "$p" = nodejs ] && command -v node >/dev/null; then continue; fi
  if [ "$p" = python3 ] && command -v python3 >/dev/null; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo env DEBIAN_FRONTEND=noninteractive); fi
echo "setup: installing ${missing[*]}" >&2
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
