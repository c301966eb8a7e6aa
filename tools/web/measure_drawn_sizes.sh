#!/usr/bin/env bash
# measure_drawn_sizes: how large the game ever draws each picture, against the picture's own
# size, to see whether the art is sized for the screen it is drawn on.
# Plays the demo tour and every driver scenario with the optimised desktop build, drawing
# each frame offscreen at the reference size (1920x1080), and writes build/drawn-sizes.txt:
# "picture pixelsWide pixelsHigh drawnWide drawnHigh" (drawn in reference pixels). Then lists
# the pictures more than 1.5 times larger than the tallest phone canvas draws them (a 430 CSS
# px tall landscape phone at pixel ratio 3: 1.2 times the reference height). A picture the
# runs never show is not in the report. Takes about five minutes.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${JOBS:-$(nproc)}
cmake --preset release >/dev/null
cmake --build --preset release --target trio trio_assets -j "$jobs" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
report=$PWD/build/drawn-sizes.txt
rm -f "$report"
# The scenarios' runner starts the program it is given; this one records as it plays.
cat >"$work/trio" <<WRAP
#!/bin/sh
exec "$PWD/build/release/src/app/trio" --drawn-sizes "$report" "\$@"
WRAP
chmod +x "$work/trio"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
"$work/trio" --headless --demo --demo-dir "$work/tour" --prefs "$work/tour.db" --seed 7 \
  >"$work/tour.log" 2>&1 || { cat "$work/tour.log"; exit 1; }
for script in "$PWD"/tests/scenarios/*.script; do
  # A scenario that fails still drew what it got to; the scenarios are tested elsewhere.
  tests/scenarios/run_scenario.sh "$work/trio" "$script" "$work/scenarios" pass >/dev/null 2>&1 ||
    echo "measure_drawn_sizes: $(basename "$script") did not pass; its draws count as far as it got"
done
echo "measure_drawn_sizes: $(wc -l <"$report") pictures measured in $report"
awk '{ need = ($4 / $2 > $5 / $3 ? $4 / $2 : $5 / $3) * 1.2
       if (need * 1.5 <= 1) printf "  %s %dx%d, a phone draws at most %.0f%% of it\n", $1, $2, $3, 100 * need }' \
  "$report"
