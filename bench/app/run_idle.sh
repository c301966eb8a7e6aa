#!/usr/bin/env bash
# Times ten simulated minutes of an idle scene through the driver, headless.
#   bench/app/run_idle.sh [path/to/trio]   (default: the release build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
trio=${1:-$here/../../build/release/src/app/trio}
prefs=$(mktemp -d)/idle.sqlite
start=$(date +%s.%N)
"$trio" --headless --seed 1 --prefs "$prefs" --scene DriverTest --script "$here/idle_10min.script"
end=$(date +%s.%N)
echo "10 simulated minutes: $(echo "$end - $start" | bc) s"
