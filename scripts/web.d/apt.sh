# Debian side of the browser build: emscripten, Chromium and the library sources, by apt-get.
# Sourced by scripts/web-setup; every function returns 75 when the package archive itself
# cannot be reached, so a network fault can be told apart from a real failure.

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
APT_LOG=${APT_LOG:-$(mktemp)}
ARCHIVE_UNREACHABLE=75

# deb-src twins of the archive's own deb entries, so apt-get source finds the same versions.
web_add_deb_src() {
  local twin=/etc/apt/sources.list.d/trio-deb-src.sources
  [ -f "$twin" ] && return 0
  local src=/etc/apt/sources.list.d/debian.sources
  if [ -f "$src" ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' "$src" | $SUDO tee "$twin" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb [^ ]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/trio-deb-src.list >/dev/null
  fi
}

# True when the log's apt-get errors say the archive could not be reached (name lookup,
# connection, time-out), as opposed to a refused or missing package, which is a real fault.
web_archive_unreachable() {
  grep -qE 'Temporary failure resolving|Could not resolve|Could not connect|Connection (timed out|refused|failed)|Network is unreachable|No route to host|Unable to connect|Failed to fetch .*(Connection|resolv|timed out|Timeout)' "$1"
}

# Runs one apt-get command (waiting for another apt-get or dpkg on the machine rather than
# failing on its lock), its output added to APT_LOG. A failure is 75 when the archive could
# not be reached, apt-get's own status otherwise.
web_apt() {
  local step; step=$(mktemp)
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 "$@" >"$step" 2>&1
  local rc=$?
  cat "$step" >>"$APT_LOG"
  if [ $rc -ne 0 ] && web_archive_unreachable "$step"; then rc=$ARCHIVE_UNREACHABLE; fi
  rm -f "$step"
  return $rc
}

# A mirror that is down leaves apt-get update content with stale lists (status 0); whatever
# then cannot be fetched fails in the install or source step and is judged there.
web_apt_update() {
  web_apt update -qq
}

# Installs the named Debian packages that are missing.
web_apt_install() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "web: installing ${missing[*]}"
  web_apt install -y -qq --no-install-recommends "${missing[@]}"
}
