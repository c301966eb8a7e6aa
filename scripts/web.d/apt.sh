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

web_apt_update() {
  if ! $SUDO apt-get update -qq >>"$APT_LOG" 2>&1; then return $ARCHIVE_UNREACHABLE; fi
  # apt-get update succeeds with stale lists when a mirror is down: an error line says so.
  if grep -qE '^(W|E): (Failed to fetch|Some index files failed)' "$APT_LOG"; then
    return $ARCHIVE_UNREACHABLE
  fi
}

# Installs the named Debian packages that are missing.
web_apt_install() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "web: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >>"$APT_LOG" 2>&1
}
