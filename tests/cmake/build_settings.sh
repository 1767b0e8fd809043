#!/usr/bin/env bash
# The build as a distribution configures it: the caller's hardening flags stay as given (a
# FORTIFY level, a stack protector, lazy binding) and only the missing kinds are added; the
# glyphs come from the FONT_PSF_GZ given; a missing font stops the configure with one line
# naming the Debian package that has it; no Google Benchmark leaves only the benchmarks out.
# usage: build_settings.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d /tmp/novalik-settings.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cp /usr/share/consolefonts/Lat15-VGA16.psf.gz "$work/font.psf.gz"
CXXFLAGS="-O2 -D_FORTIFY_SOURCE=3 -fstack-protector-all" LDFLAGS="-Wl,-z,lazy" \
  cmake -S "$source_dir" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DFONT_PSF_GZ="$work/font.psf.gz" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON > "$work/configure.log" 2>&1 \
  || { cat "$work/configure.log" >&2; echo "FAIL: configure with the caller's flags" >&2; exit 1; }
compile=$(grep -m1 -o '"command": "[^"]*src/core/framebuffer\.cpp"' "$work/build/compile_commands.json")
for want in -D_FORTIFY_SOURCE=3 -fstack-protector-all -fstack-clash-protection; do
  [[ " $compile " == *" $want "* ]] || fail "the compile line lacks $want: $compile"
done
for unwanted in -D_FORTIFY_SOURCE=2 -U_FORTIFY_SOURCE -fstack-protector-strong; do
  [[ " $compile " != *" $unwanted "* ]] || fail "the compile line has $unwanted: $compile"
done
link=$(cat "$work/build/CMakeFiles/novalik.dir/link.txt")
[[ $link == *-z,lazy* && $link != *-z,now* && $link == *-z,relro* ]] || fail "the link line: $link"
grep -q "Google Benchmark not found" "$work/configure.log" || fail "no line says the benchmarks are left out"
[ ! -e "$work/build/bench" ] || fail "the benchmarks are configured without Google Benchmark"
# The glyph table is made from the font given, and only from it.
grep -rq -- "$work/font.psf.gz" "$work/build/CMakeFiles/novalik_core.dir/build.make" \
  || fail "the glyph table is not made from the given FONT_PSF_GZ"
grep -rq -- "/usr/share/consolefonts" "$work/build/CMakeFiles/novalik_core.dir/build.make" \
  && fail "the build still reads the default font"

cmake -S "$source_dir" -B "$work/nofont" -DFONT_PSF_GZ="$work/none.psf.gz" > "$work/nofont.log" 2>&1 \
  && fail "the configure went on without the font"
lines=$(grep -c "console font $work/none.psf.gz is missing: install Debian's console-setup-linux package" "$work/nofont.log")
[ "$lines" -eq 1 ] || { cat "$work/nofont.log" >&2; fail "no one line names the missing font and its package"; }

[ "$failures" -eq 0 ] || exit 1
echo "ok: $compile"
