#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html, gatecrawl.js, gatecrawl.wasm
# and gatecrawl.data (the packed assets).
#
# Everything comes from Debian 12: the compiler is Debian's emscripten (3.1.6, clang 14), and
# the libraries the game links (SDL2, SDL2_ttf with FreeType, Box2D, SQLite, libpng, zlib) are
# built from Debian's source packages, fetched with `apt-get source` from the deb-src entry this
# script adds. Emscripten's own "ports" download from elsewhere and are never used.
#
#   bash scripts/web.sh          install what is missing, build the libraries once, build the game
#   bash scripts/web.sh deps     only the libraries (into build-web/deps)
#   bash scripts/web.sh serve    build, then serve build-web/ on http://127.0.0.1:8000/
#   bash scripts/web.sh test     build, then play the page in headless Chromium (tests/web/web_test.py)
#
# Not done yet: the page has no offline cache; the rewarded video stand-in and a level
# reached through the hub have not been checked in the browser; tests/web/web_test.py is not
# part of .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/build-web
SRC=$OUT/src
DEPS=$OUT/deps
JOBS=${JOBS:-4}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# --- Debian packages: the toolchain, and the tools that unpack and prepare the sources.
PACKAGES=(emscripten dpkg-dev cmake make pkg-config tcl nlohmann-json3-dev xfonts-base python3)
if [ "${1:-}" = test ]; then PACKAGES+=(chromium chromium-driver python3-selenium); fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Source packages need a deb-src entry; Debian's own archive only.
SOURCES_FILE=/etc/apt/sources.list.d/gatecrawl-web-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding Debian's source archive to apt ($SOURCES_FILE)"
  $SUDO tee "$SOURCES_FILE" >/dev/null <<'SRCS'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRCS
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  $SUDO apt-get update
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# --- Debian's sources, unpacked with Debian's patches applied.
SOURCE_PACKAGES=(libsdl2 libsdl2-ttf freetype box2d sqlite3 libpng1.6 zlib)
mkdir -p "$SRC" "$DEPS" "$OUT/b"
src_dir() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }
for p in "${SOURCE_PACKAGES[@]}"; do
  if [ -z "$(src_dir "$p")" ]; then
    (cd "$SRC" && apt-get source -q "$p")
  fi
done

stamp() { [ -f "$DEPS/.built-$1" ]; }
done_with() { touch "$DEPS/.built-$1"; }
emcm() { emcmake cmake "$@" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$DEPS" -DCMAKE_PREFIX_PATH="$DEPS" \
  -DCMAKE_FIND_ROOT_PATH="$DEPS" -DBUILD_SHARED_LIBS=OFF >/dev/null; }
build_cmake() {  # name source-dir cmake-args...
  local name=$1 dir=$2
  shift 2
  echo "== $name"
  rm -rf "$OUT/b/$name"
  emcm -S "$dir" -B "$OUT/b/$name" "$@"
  cmake --build "$OUT/b/$name" -j "$JOBS" >/dev/null
  cmake --install "$OUT/b/$name" >/dev/null
  done_with "$name"
}

if ! stamp zlib; then
  # Debian's zlib tree leaves out the Windows files its CMake list names: its own configure
  # script builds the static library instead.
  echo "== zlib"
  rm -rf "$OUT/b/zlib" && cp -r "$(src_dir zlib)" "$OUT/b/zlib"
  (cd "$OUT/b/zlib" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$DEPS" >/dev/null &&
    emmake make -j "$JOBS" libz.a >/dev/null && emmake make install >/dev/null)
  done_with zlib
fi
stamp libpng || build_cmake libpng "$(src_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$DEPS" -DZLIB_LIBRARY="$DEPS/lib/libz.a" -DZLIB_INCLUDE_DIR="$DEPS/include" -DM_LIBRARY=""
stamp freetype || build_cmake freetype "$(src_dir freetype)" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
  -DZLIB_LIBRARY="$DEPS/lib/libz.a" -DZLIB_INCLUDE_DIR="$DEPS/include"
# SDL without threads: the game runs on one thread, and a threaded wasm needs headers the
# page cannot always send.
stamp sdl2 || build_cmake sdl2 "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
stamp sdl2_ttf || build_cmake sdl2_ttf "$(src_dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_FREETYPE=ON -DSDL2_DIR="$DEPS/lib/cmake/SDL2" -Dfreetype_DIR="$DEPS/lib/cmake/freetype"
stamp box2d || build_cmake box2d "$(src_dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF
if ! stamp sqlite; then
  # Debian ships SQLite's full tree; its one-file amalgamation is made by the tree's own
  # tools (tclsh), then compiled for the browser.
  echo "== sqlite"
  dir=$(src_dir sqlite3)
  mkdir -p "$OUT/b/sqlite"
  (cd "$OUT/b/sqlite" && { [ -f sqlite3.c ] || { "$dir/configure" >/dev/null && make -j "$JOBS" sqlite3.c >/dev/null; }; })
  emcc -O2 -c "$OUT/b/sqlite/sqlite3.c" -o "$OUT/b/sqlite/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0
  mkdir -p "$DEPS/lib" "$DEPS/include"
  emar rcs "$DEPS/lib/libsqlite3.a" "$OUT/b/sqlite/sqlite3.o"
  cp "$OUT/b/sqlite/sqlite3.h" "$OUT/b/sqlite/sqlite3ext.h" "$DEPS/include/"
  done_with sqlite
fi
# nlohmann-json is header-only: Debian's -dev package ships all of it.
if ! stamp json; then
  mkdir -p "$DEPS/include" "$DEPS/share/cmake"
  cp -r /usr/include/nlohmann "$DEPS/include/"
  cp -r /usr/share/cmake/nlohmann_json "$DEPS/share/cmake/"
  done_with json
fi
echo "Libraries for the browser are in $DEPS"
[ "${1:-}" = deps ] && exit 0

# --- The game. Debian's emscripten finds its JavaScript tools (acorn) among Debian's node
# modules, which a node from elsewhere does not look in by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
echo "== gatecrawl"
emcmake cmake -S "$ROOT" -B "$OUT/game" -DGATECRAWL_WEB=ON -DCMAKE_BUILD_TYPE=Release \
  -DGATECRAWL_WEB_DEPS="$DEPS" >/dev/null
cmake --build "$OUT/game" -j "$JOBS" --target gatecrawl
for f in index.html index.js index.wasm index.data; do cp "$OUT/game/$f" "$OUT/$f"; done
echo "The page is in $OUT: serve that folder (bash scripts/web.sh serve) and open index.html."
sizes() { for f in index.wasm index.data index.js; do printf '  %-11s %8d bytes, %8d gzipped\n' "$f" \
  "$(stat -c %s "$OUT/$f")" "$(gzip -9c "$OUT/$f" | wc -c)"; done; }
sizes

if [ "${1:-}" = test ]; then
  exec /usr/bin/python3 "$ROOT/tests/web/web_test.py" "$OUT"
fi
if [ "${1:-}" = serve ]; then
  echo "Serving $OUT on http://127.0.0.1:${PORT:-8000}/ (Ctrl-C stops)"
  exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$OUT" "${PORT:-8000}"
fi
