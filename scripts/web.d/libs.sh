# The browser build's libraries, compiled from Debian's own sources with emscripten into one
# static prefix under build/web-deps. Each library is built once per pinned version and recipe
# (a stamp file remembers it); a failed step leaves its log in build/web-deps/logs.
# Sourced by scripts/web-setup after web.d/apt.sh and web.d/env.sh.

# Source package versions the archive serves (newer ones in some indexes answered 404).
declare -A WEB_PIN=(
  [libsdl2]=2.26.5+dfsg-1
  [libsdl2-image]=2.6.3+dfsg-1
  [libsdl2-ttf]=2.20.1+dfsg-2
  [libsdl2-mixer]=2.6.2+dfsg-2
  [box2d]=2.4.1-3
  [sqlite3]=3.40.1-2+deb12u2
  [freetype]=2.12.1+dfsg-5+deb12u4
  [libpng1.6]=1.6.39-2+deb12u5
  [zlib]=1:1.2.13.dfsg-1
  [fmtlib]=9.1.0+ds1-2
  [googletest]=1.12.1-0.2
)

DEPS_SRC=$WEB_DEPS/src
DEPS_BUILD=$WEB_DEPS/build
DEPS_LOGS=$WEB_DEPS/logs
DEPS_STAMPS=$WEB_DEPS/stamps

# Unpacks one source package (pinned) and prints the folder it made.
web_fetch_source() {
  local pkg=$1 ver=${WEB_PIN[$1]}
  local dir=$DEPS_SRC/$pkg-${ver//:/_}
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    local step=$DEPS_LOGS/$pkg.fetch.log
    if ! (cd "$dir" && apt-get source -qq --only-source "$pkg=$ver") >"$step" 2>&1; then
      cat "$step" >>"$DEPS_LOGS/$pkg.log"
      web_archive_unreachable "$step" && return $ARCHIVE_UNREACHABLE
      echo "web: apt-get source $pkg=$ver failed (is that version still served?); see $step" >&2
      return 1
    fi
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# The stamp names the version and the recipe, so a changed recipe rebuilds that library.
web_stamp() {
  local pkg=$1; shift
  echo "$DEPS_STAMPS/$pkg-$(echo "${WEB_PIN[$pkg]} $*" | sha1sum | cut -c1-12)"
}

# Configures, builds and installs one CMake project into the prefix.
web_cmake_lib() {
  local pkg=$1; shift
  local stamp; stamp=$(web_stamp "$pkg" "$@")
  [ -f "$stamp" ] && return 0
  local src; src=$(web_fetch_source "$pkg") || return $?
  local log=$DEPS_LOGS/$pkg.log bdir=$DEPS_BUILD/$pkg
  echo "web: building $pkg ${WEB_PIN[$pkg]} for the browser"
  rm -rf "$bdir"
  {
    emcmake cmake -S "$src" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" \
      -DCMAKE_PREFIX_PATH="$WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" \
      -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" &&
      cmake --build "$bdir" -j "$WEB_JOBS" && cmake --install "$bdir"
  } >>"$log" 2>&1 || { echo "web: building $pkg failed; see $log" >&2; return 1; }
  touch "$stamp"
}

# zlib's CMake file wants a file the Debian tarball lacks; its own configure serves.
web_zlib() {
  local stamp; stamp=$(web_stamp zlib configure-static)
  [ -f "$stamp" ] && return 0
  local src; src=$(web_fetch_source zlib) || return $?
  local log=$DEPS_LOGS/zlib.log
  echo "web: building zlib ${WEB_PIN[zlib]} for the browser"
  (cd "$src" && make distclean >/dev/null 2>&1; emconfigure ./configure --static --prefix="$WEB_PREFIX" &&
    emmake make -j "$WEB_JOBS" libz.a && emmake make install) >>"$log" 2>&1 ||
    { echo "web: building zlib failed; see $log" >&2; return 1; }
  touch "$stamp"
}

# SQLite: the host's configure makes the single-file amalgamation, emcc compiles it without
# threads or extension loading (neither exists in a browser).
web_sqlite() {
  local flags="-O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0"
  local stamp; stamp=$(web_stamp sqlite3 "$flags")
  [ -f "$stamp" ] && return 0
  local src; src=$(web_fetch_source sqlite3) || return $?
  local log=$DEPS_LOGS/sqlite3.log bdir=$DEPS_BUILD/sqlite3
  echo "web: building sqlite3 ${WEB_PIN[sqlite3]} for the browser"
  rm -rf "$bdir" && mkdir -p "$bdir"
  (cd "$bdir" && "$src/configure" --disable-tcl >/dev/null && make sqlite3.c &&
    emcc $flags -c sqlite3.c -o sqlite3.o && emar rcs libsqlite3.a sqlite3.o &&
    mkdir -p "$WEB_PREFIX/lib" "$WEB_PREFIX/include" &&
    cp libsqlite3.a "$WEB_PREFIX/lib/" && cp sqlite3.h "$WEB_PREFIX/include/") >>"$log" 2>&1 ||
    { echo "web: building sqlite3 failed; see $log" >&2; return 1; }
  touch "$stamp"
}

# Header-only libraries need no compiler: their Debian -dev packages (scripts/setup installs
# them) are mirrored into the prefix, headers and CMake package files alike. Their source
# packages are not always served beside the binaries.
WEB_HEADER_PACKAGES=(nlohmann-json3-dev libutfcpp-dev libcli11-dev)

web_header_libs() {
  local pkg file
  for pkg in "${WEB_HEADER_PACKAGES[@]}"; do
    while read -r file; do
      [ -f "$file" ] || continue
      case $file in
        /usr/include/* | */cmake/* | */pkgconfig/*) ;;
        *) continue ;;
      esac
      mkdir -p "$WEB_PREFIX/$(dirname "${file#/usr/}")"
      cp "$file" "$WEB_PREFIX/${file#/usr/}"
      # The host's packages were made for 64-bit pointers; headers alone fit wasm32 as well.
      case $file in
        *ConfigVersion.cmake) echo 'unset(PACKAGE_VERSION_UNSUITABLE)' >>"$WEB_PREFIX/${file#/usr/}" ;;
      esac
    done < <(dpkg -L "$pkg")
  done
}

web_sdl2() {
  web_cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
}

web_png_chain() {
  web_zlib &&
    web_cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
      -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$WEB_PREFIX" &&
    web_cmake_lib freetype -DFT_REQUIRE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
      -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE -DZLIB_ROOT="$WEB_PREFIX"
}

web_small_libs() {
  web_cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF &&
    web_sqlite &&
    web_cmake_lib fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF &&
    web_header_libs &&
    web_cmake_lib googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON
}

web_sdl_addons() {
  local pids=()
  web_cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF & pids+=($!)
  web_cmake_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF & pids+=($!)
  web_cmake_lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF & pids+=($!)
  web_wait_all "${pids[@]}"
}

# Waits for every job; the first failure's status wins (75 = archive unreachable), except
# that a real failure beside an unreachable archive is still a failure, never a skip.
web_wait_all() {
  local rc=0 s
  for pid in "$@"; do
    wait "$pid"; s=$?
    if [ $s -ne 0 ] && { [ $rc -eq 0 ] || [ $rc -eq $ARCHIVE_UNREACHABLE ]; }; then rc=$s; fi
  done
  return $rc
}

web_build_libs() {
  mkdir -p "$DEPS_SRC" "$DEPS_BUILD" "$DEPS_LOGS" "$DEPS_STAMPS" "$WEB_PREFIX"
  local pids=()
  web_sdl2 & pids+=($!)
  web_png_chain & pids+=($!)
  web_small_libs & pids+=($!)
  web_wait_all "${pids[@]}" || return $?
  web_sdl_addons
}
