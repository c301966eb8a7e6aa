#!/usr/bin/env bash
# Drives every built scene headless with random taps, drags and keys, presses held across
# scene changes among them, for a number of simulated minutes in all, and reports crashes, sanitizer reports and the resident memory
# at the start and the end of each scene's run. Exit status 0 only when nothing crashed.
#   run_soak.sh TRIO SIMULATED_MINUTES WORKDIR [SEED]
set -uo pipefail
trio=$1 minutes=$2 work=$3 seed=${4:-1}
mkdir -p "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A small quarantine keeps the resident size about the game, not the sanitizer's freed-memory pool.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:quarantine_size_mb=8} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# The scenes this build has: each is started once to see whether it loads.
candidates=(health Main KovaniGame WeaponUpgrade Game)
scenes=()
for scene in "${candidates[@]}"; do
  printf 'advance 0.1\nexpect-scene %s\nquit\n' "$scene" >"$work/probe.script"
  if "$trio" --headless --seed 1 --prefs "$work/probe.sqlite" --scene "$scene" \
       --script "$work/probe.script" >/dev/null 2>&1; then
    scenes+=("$scene")
  fi
done
[ ${#scenes[@]} -gt 0 ] || { echo "soak: no scene starts" >&2; exit 1; }

# A script of random input lasting about SECONDS of game time. Besides random taps, drags
# and keys it plays what two hands do: a finger holds a stick or a button while the other
# hand leaves the scene (a home button, escape) and the held finger then moves, lifts or
# presses again as if its up was lost; and it taps the menu's game buttons so runs go
# between the menu and the games. Spots are screen pixels (origin bottom left) on the
# 1920x1080 headless screen.
random_script() {
  awk -v seconds="$1" -v seed="$2" 'BEGIN {
    srand(seed); t = 0; n = split("a d w s space up down left right e b escape return", keys, " ")
    nh = split("250,250 1670,250 220,220 1700,220 240,230 1680,230 1420,1000 1670,560 960,540", held, " ")
    nl = split("90,990 100,990 1820,1000", leave, " ")
    nm = split("1589,704 1589,555 1589,388 600,110 960,110 1320,110", menu, " ")
    while (t < seconds) {
      r = rand()
      if (r < 0.35) {
        x = int(rand() * 1920); y = int(rand() * 1080); id = int(rand() * 3)
        printf "touch %d down %d %d\n", id, x, y
        if (rand() < 0.5) printf "touch %d move %d %d\n", id, x + int(rand() * 400) - 200, y + int(rand() * 400) - 200
        printf "touch %d up %d %d\n", id, x, y
      } else if (r < 0.5) {
        split(held[1 + int(rand() * nh)], p, ","); h = int(rand() * 2); o = h + 1
        printf "touch %d down %d %d\n", h, p[1], p[2]
        if (rand() < 0.7) printf "touch %d move %d %d\n", h, p[1] + int(rand() * 200) - 100, p[2] + int(rand() * 200) - 100
        printf "advance 0.10\n"
        if (rand() < 0.7) {
          split(leave[1 + int(rand() * nl)], q, ",")
          printf "touch %d down %d %d\ntouch %d up %d %d\n", o, q[1], q[2], o, q[1], q[2]
        } else {
          printf "key escape down\nadvance 0.05\nkey escape up\n"
        }
        d = 1 + rand() * 2; printf "advance %.2f\n", d; t += d + 0.15
        x = int(rand() * 1920); y = int(rand() * 1080); w = rand()
        if (w < 0.5) printf "touch %d down %d %d\n", h, x, y
        else if (w < 0.8) printf "touch %d move %d %d\n", h, x, y
        printf "touch %d up %d %d\n", h, x, y
      } else if (r < 0.58) {
        split(menu[1 + int(rand() * nm)], q, ",")
        printf "touch 0 down %d %d\ntouch 0 up %d %d\nadvance 1.50\n", q[1], q[2], q[1], q[2]; t += 1.5
      } else if (r < 0.85) {
        k = keys[1 + int(rand() * n)]
        printf "key %s down\n", k; d = 0.05 + rand() * 0.6; printf "advance %.2f\n", d; t += d
        printf "key %s up\n", k
      }
      d = 0.05 + rand() * 0.5; printf "advance %.2f\n", d; t += d
    }
    print "quit"
  }'
}

rss_of() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

seconds_each=$(awk -v m="$minutes" -v n="${#scenes[@]}" 'BEGIN { s = m * 60 / n; print (s < 5 ? 5 : s) }')
crashes=0 reports=0 i=0
for scene in "${scenes[@]}"; do
  i=$((i + 1))
  random_script "$seconds_each" "$((seed * 100 + i))" >"$work/$scene.script"
  rm -f "$work/$scene.sqlite"*
  "$trio" --headless --seed "$seed" --prefs "$work/$scene.sqlite" --scene "$scene" \
    --script "$work/$scene.script" >"$work/$scene.log" 2>&1 &
  pid=$!
  start="" last=""
  while kill -0 "$pid" 2>/dev/null; do
    now=$(rss_of "$pid")
    if [ -n "$now" ]; then
      # The first sample after the scene is up counts as the start.
      if [ -z "$start" ] && grep -q "Scene loaded" "$work/$scene.log"; then start=$now; fi
      last=$now
    fi
    sleep 0.2
  done
  wait "$pid"
  status=$?
  found=$(grep -cE 'ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer' "$work/$scene.log")
  reports=$((reports + found))
  verdict=ok
  if [ "$status" -ne 0 ]; then
    if grep -q '^FAIL line' "$work/$scene.log"; then verdict="script failed (status $status)"; else verdict="crashed (status $status)"; fi
    crashes=$((crashes + 1))
  fi
  printf 'soak: %-14s %5.1f simulated min  RSS start %6s KB  end %6s KB  sanitizer reports %s  %s\n' \
    "$scene" "$(awk -v s="$seconds_each" 'BEGIN { print s / 60 }')" "${start:-?}" "${last:-?}" "$found" "$verdict"
  [ "$verdict" = ok ] || tail -20 "$work/$scene.log"
done
echo "soak: ${#scenes[@]} scenes, $crashes crashed, $reports sanitizer reports"
[ "$crashes" -eq 0 ] && [ "$reports" -eq 0 ]
