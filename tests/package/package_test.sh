#!/usr/bin/env bash
# Checks the Debian package: its contents list (the program, every data file and every
# generated picture and sound, the desktop entry, the icon in the hicolor sizes, the metadata,
# the man page, and nothing outside /usr or left over from the build), its dependencies, the
# desktop entry and metadata under their validators, and the installed program playing the
# demo tour headless from a home folder of its own, far from the checkout, finding its data
# beside itself and saving in the player's data folder.
# The package is unpacked into a fresh folder (dpkg-deb -x), never installed into the system.
#   package_test.sh DEB                 checks that package
#   package_test.sh --build BUILD_DIR   makes the package of that build with cpack first
# Exit status 77 (a skip) when the machine cannot make or unpack a Debian package, with why.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
APP_ID=org.trio.Trio
ICON_SIZES=(16 24 32 48 64 128 192 256 512)
SKIP=77

passed=0 failed=0
ok() { passed=$((passed + 1)); echo "package: ok - $*"; }
bad() { failed=$((failed + 1)); echo "package: FAIL - $*"; }
check() { local what=$1; shift; if "$@"; then ok "$what"; else bad "$what"; fi; }
skip() { echo "package: skipped: $*"; exit $SKIP; }

command -v dpkg-deb >/dev/null || skip "dpkg-deb is not on this machine (not a Debian system), so the package was not checked"

work=$(mktemp -d "${TMPDIR:-/tmp}/trio-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ "${1:-}" = "--build" ]; then
  build=$2
  command -v cpack >/dev/null || skip "cpack is not on this machine"
  command -v dpkg-shlibdeps >/dev/null ||
    skip "dpkg-shlibdeps (Debian's dpkg-dev) is missing, so the package's dependencies cannot be found"
  # gzip rather than the release's xz: the same package, made in a third of the time.
  if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
    >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "package: FAIL - cpack could not make the package"
    exit 1
  fi
  deb=$(ls "$work"/out/trio_*.deb 2>/dev/null | head -1)
else
  deb=${1:-}
fi
[ -f "$deb" ] || { echo "package: FAIL - no package at '$deb'"; exit 1; }

# ---- the contents list
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' | sort >"$work/contents"
has() { grep -qxF "$1" "$work/contents"; }
check "the program is in /usr/games" has /usr/games/trio
check "the desktop entry is in the applications folder" has /usr/share/applications/$APP_ID.desktop
check "the metadata is in the metainfo folder" has /usr/share/metainfo/$APP_ID.metainfo.xml
check "the man page is in section 6" has /usr/share/man/man6/trio.6.gz
missing_icons=()
for size in "${ICON_SIZES[@]}"; do
  has "/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png" || missing_icons+=("$size")
done
check "the icon is there in every hicolor size (missing: ${missing_icons[*]:-none})" [ ${#missing_icons[@]} -eq 0 ]

(cd "$source_dir/data" && find . -type f | sed 's|^\.|/usr/share/trio/data|' | sort) >"$work/data-files"
missing_data=$(comm -23 "$work/data-files" "$work/contents" | head -3)
check "every data file is there ($(wc -l <"$work/data-files") files${missing_data:+; missing $missing_data})" \
  [ -z "$missing_data" ]

outside=$(grep -vE '^(/usr|/usr/.*)$' "$work/contents" | grep -vx '/' | head -3)
check "nothing outside /usr${outside:+ ($outside)}" [ -z "$outside" ]
leftovers=$(grep -E '\.trio_assets\.stamp$|/usr/share/trio/assets/App(/|$)|CMakeFiles|\.o$' "$work/contents" | head -3)
check "nothing left over from the build${leftovers:+ ($leftovers)}" [ -z "$leftovers" ]

# ---- the dependencies: the libraries the program links and the font it asks for
depends=$(dpkg-deb -f "$deb" Depends)
missing_deps=()
for dep in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 \
  libbox2d fonts-wqy-microhei; do
  grep -q "$dep" <<<"$depends" || missing_deps+=("$dep")
done
check "the dependencies name SDL2, its add-ons, SQLite, Box2D and the font (missing: ${missing_deps[*]:-none})" \
  [ ${#missing_deps[@]} -eq 0 ]

# ---- unpacked into a fresh folder: the metadata, the desktop entry and the man page
root=$work/root
dpkg-deb -x "$deb" "$root"
assets_missing=$(grep -v '^App/' "$root/usr/share/trio/assets/MANIFEST.txt" |
  while read -r file; do [ -f "$root/usr/share/trio/assets/$file" ] || echo "$file"; done | head -3)
check "every generated file the manifest lists is there${assets_missing:+ (missing $assets_missing)}" \
  [ -z "$assets_missing" ]
entry=$root/usr/share/applications/$APP_ID.desktop
check "the desktop entry starts the installed program" grep -qx 'Exec=trio' "$entry"
check "the desktop entry's icon is the installed icon" grep -qx "Icon=$APP_ID" "$entry"
if command -v desktop-file-validate >/dev/null; then
  check "the desktop entry is valid" desktop-file-validate "$entry"
else
  echo "package: the desktop entry was not validated: desktop-file-validate is not installed"
fi
if command -v appstreamcli >/dev/null; then
  check "the metadata is valid" appstreamcli validate --no-net "$root/usr/share/metainfo/$APP_ID.metainfo.xml"
else
  echo "package: the metadata was not validated: appstreamcli (Debian's appstream) is not installed"
fi
check "the man page is the program's help" \
  sh -c "gzip -dc '$root/usr/share/man/man6/trio.6.gz' | grep -q 'automation script'"

# ---- the installed program, from a home folder that is not the checkout
home=$work/home
mkdir -p "$home"
run_installed() {
  (cd "$home" && env -u XDG_DATA_HOME HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS=detect_leaks=0 "$root/usr/games/trio" "$@")
}
version=$(run_installed --version 2>/dev/null)
check "the installed program says its version ($version)" grep -qxE 'trio [0-9]+\.[0-9]+\.[0-9]+' <<<"$version"
run_installed --headless --demo --demo-dir "$home/tour" >"$work/demo.log" 2>&1
status=$?
check "the installed program played the demo tour (status $status)" [ $status -eq 0 ]
check "it read the data and art installed beside it" \
  grep -qF "data from $root/usr/share/trio/data, art from $root/usr/share/trio/assets" "$work/demo.log"
unloaded=$(grep -m3 'nothing to load' "$work/demo.log")
check "it found every file it asked for${unloaded:+ ($unloaded)}" [ -z "$unloaded" ]
shots=$(ls "$home/tour"/*.png 2>/dev/null | wc -l)
check "the tour saved a screenshot of each scene ($shots)" [ "$shots" -ge 5 ]
check "its progress was saved in the player's data folder" \
  sh -c "ls '$home/.local/share/Trio/Trio/'*.sqlite >/dev/null 2>&1"
[ $failed -eq 0 ] || { echo "package: the demo tour's output:"; tail -20 "$work/demo.log"; }

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
