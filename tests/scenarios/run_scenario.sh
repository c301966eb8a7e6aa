#!/usr/bin/env bash
# Runs one driver scenario headless with a fresh store. (A line "# restart" is the program's
# own: it runs the rest in a fresh start on the same store, with the same options.)
#   run_scenario.sh TRIO SCRIPT WORKDIR pass
#   run_scenario.sh TRIO SCRIPT WORKDIR fail "TEXT THE OUTPUT MUST HOLD"
set -uo pipefail
trio=$1 script=$2 work=$3 mode=$4 expected=${5:-}
name=$(basename "$script" .script)
mkdir -p "$work"
rm -f "$work/$name.sqlite" "$work/$name.sqlite-wal" "$work/$name.sqlite-shm"
cd "$work"
# A line "# options: ..." in the script adds command-line options (a start scene, say).
extra=$(grep -m1 '^# options:' "$script" | sed 's/^# options://')
run() {
  # shellcheck disable=SC2086
  "$trio" --headless --seed 1 --prefs "$work/$name.sqlite" $extra --script "$1" 2>&1
}
output=$(run "$script")
status=$?
echo "$output"
if [ "$mode" = pass ]; then
  exit $status
fi
if [ $status -eq 0 ]; then
  echo "expected a non-zero exit status" >&2
  exit 1
fi
if ! grep -qF -- "$expected" <<<"$output"; then
  echo "expected the output to hold: $expected" >&2
  exit 1
fi
exit 0
