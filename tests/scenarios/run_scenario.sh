#!/usr/bin/env bash
# Runs one driver scenario headless with a fresh store. A line "# restart" ends one run of
# the program: the lines after it run in a second start on the same store (the options line
# holds for both), so a scenario can check what a restart finds.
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
if grep -qx '# restart' "$script"; then
  first="$work/$name.first.script" second="$work/$name.second.script"
  sed '/^# restart$/,$d' "$script" >"$first"
  sed '1,/^# restart$/d' "$script" >"$second"
  output=$(run "$first")
  status=$?
  if [ $status -eq 0 ]; then
    output+=$'\n--- restart ---\n'$(run "$second")
    status=$?
  fi
else
  output=$(run "$script")
  status=$?
fi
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
