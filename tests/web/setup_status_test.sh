#!/usr/bin/env bash
# The browser build's setup tells an unreachable package archive (status 75, which
# scripts/test-web reports as a skip) from a real failure. A real failure must never come out
# as 75, whatever else failed beside it.
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/web.d/env.sh
APT_LOG=/dev/null  # nothing here runs apt-get
source scripts/web.d/apt.sh
source scripts/web.d/libs.sh

failures=0
expect() {  # expect WHAT WANTED GOT
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: wanted $2, got $3"
    failures=$((failures + 1))
  fi
}

# Parallel steps: a real failure wins over an unreachable archive, in either order.
status_of_jobs() {
  local pids=() s
  for s in "$@"; do
    (exit "$s") & pids+=($!)
  done
  web_wait_all "${pids[@]}"
  echo $?
}
expect "all fine" 0 "$(status_of_jobs 0 0 0)"
expect "archive unreachable" 75 "$(status_of_jobs 0 75 0)"
expect "a real failure" 1 "$(status_of_jobs 0 1 0)"
expect "unreachable first, then a real failure" 1 "$(status_of_jobs 75 1 0)"
expect "a real failure, then unreachable" 2 "$(status_of_jobs 2 75)"

# apt-get's words: only a network fault means the archive cannot be reached.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
judge() {  # judge LOG_TEXT -> unreachable | failure
  printf '%s\n' "$1" >"$log"
  if web_archive_unreachable "$log"; then echo unreachable; else echo failure; fi
}
expect "name lookup" unreachable \
  "$(judge "W: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  Temporary failure resolving 'deb.debian.org'")"
expect "connection" unreachable "$(judge "E: Failed to fetch http://x/y.deb  Could not connect to deb.debian.org:80 (1.2.3.4), connection timed out")"
expect "a version no longer served" failure \
  "$(judge "E: Failed to fetch http://deb.debian.org/debian/pool/main/s/sqlite3/sqlite3_3.40.1.dsc  404  Not Found [IP: 1.2.3.4 80]")"
expect "a missing package" failure "$(judge "E: Unable to locate package chromium-nope")"
expect "no candidate" failure "$(judge "E: Package 'emscripten' has no installation candidate")"

[ $failures -eq 0 ] && echo "setup status: all cases hold"
exit $((failures > 0))
