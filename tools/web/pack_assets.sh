#!/usr/bin/env bash
# pack_assets: copies the generated art for the browser build and shrinks it for download:
# sounds become Ogg Vorbis (the game loads .ogg as readily as .wav), pictures are quantised
# to a palette where that keeps them looking the same (pngquant skips those it cannot).
# Usage: pack_assets.sh GENERATED_ASSETS_DIR OUTPUT_DIR
set -euo pipefail
src=$1 out=$2
jobs=${JOBS:-$(nproc)}

rm -rf "$out"
mkdir -p "$out"
cp -a "$src/." "$out/"
rm -f "$out/.trio_assets.stamp"
# The game's icon is the page's (its manifest, favicon), served beside it, never loaded in game.
rm -rf "$out/App"

# Sounds: mono or stereo as made, at a quality that keeps the generated tones clean.
find "$out" -name '*.wav' -print0 |
  xargs -0 -r -P "$jobs" -I{} sh -c 'oggenc -Q -q 2 -o "${1%.wav}.ogg" "$1" && rm "$1"' _ {}

# Pictures: exit codes 98 (would be larger) and 99 (quality too low) leave the file as it was.
find "$out" -name '*.png' -print0 |
  xargs -0 -r -P "$jobs" -n 16 sh -c 'pngquant --force --ext .png --skip-if-larger --strip \
      --quality=70-100 --speed 3 -- "$@" || [ $? -eq 98 ] || [ $? -eq 99 ]' _
