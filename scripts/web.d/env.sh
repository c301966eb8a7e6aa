# Paths and environment every browser-build step shares. Sourced with the repo as the
# working folder.

WEB_ROOT=$(pwd)
WEB_DEPS=$WEB_ROOT/build/web-deps
WEB_PREFIX=$WEB_DEPS/prefix
WEB_BUILD=$WEB_ROOT/build/web
WEB_JOBS=${JOBS:-$(nproc)}   # JOBS caps the parallel jobs on a shared machine

# Debian's emscripten runs its JavaScript tools with node; a node that is not Debian's lacks
# the modules Debian ships (acorn, ...), so they are named here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMSDK_PYTHON=/usr/bin/python3 EMCC_SKIP_SANITY_CHECK=1
# emcc's own compiles go through the shared compiler cache when there is one.
if command -v ccache >/dev/null && [ -n "${CCACHE_DIR:-}" ]; then export EM_COMPILER_WRAPPER=ccache; fi
