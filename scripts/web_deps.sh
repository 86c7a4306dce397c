#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf with FreeType, Box2D, SQLite,
# libpng, zlib) with Debian's emscripten from Debian's source packages (`apt-get source`),
# into CACHE/deps; the sources go to CACHE/src and the build trees to CACHE/b.
#
#   bash scripts/web_deps.sh CACHE
#
# Each library is built once. CACHE/deps/.recipe holds a digest of this script and the
# compiler's version: when either changes, the libraries are built again from the same
# sources. Called by scripts/web.sh, which installs the toolchain first. Exits 3 when a source
# package cannot be fetched.
set -euo pipefail
CACHE=${1:?usage: web_deps.sh CACHE}
mkdir -p "$CACHE"
CACHE=$(cd "$CACHE" && pwd)
SRC=$CACHE/src
DEPS=$CACHE/deps
BUILD=$CACHE/b
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 4)}

recipe=$( { sha256sum "$0" | cut -d' ' -f1; emcc --version | head -1; } | tr '\n' ' ')
if [ -d "$DEPS" ] && [ "$(cat "$DEPS/.recipe" 2>/dev/null)" != "$recipe" ]; then
  echo "The library recipe or the compiler changed: building the libraries again"
  rm -rf "$DEPS" "$BUILD"
fi
mkdir -p "$SRC" "$DEPS" "$BUILD"
echo "$recipe" >"$DEPS/.recipe"

# --- Debian's sources, unpacked with Debian's patches applied.
SOURCE_PACKAGES=(libsdl2 libsdl2-ttf freetype box2d sqlite3 libpng1.6 zlib)
src_dir() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }
for p in "${SOURCE_PACKAGES[@]}"; do
  if [ -z "$(src_dir "$p")" ]; then
    # Exit 3: nothing was built because the sources could not be had (no network, no deb-src).
    (cd "$SRC" && apt-get source -q "$p") || {
      echo "web_deps.sh: cannot fetch Debian's source package $p (no network, or no deb-src entry)" >&2
      exit 3
    }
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
  rm -rf "$BUILD/$name"
  emcm -S "$dir" -B "$BUILD/$name" "$@"
  cmake --build "$BUILD/$name" -j "$JOBS" >/dev/null
  cmake --install "$BUILD/$name" >/dev/null
  done_with "$name"
}

if ! stamp zlib; then
  # Debian's zlib tree leaves out the Windows files its CMake list names: its own configure
  # script builds the static library instead.
  echo "== zlib"
  rm -rf "$BUILD/zlib" && cp -r "$(src_dir zlib)" "$BUILD/zlib"
  (cd "$BUILD/zlib" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$DEPS" >/dev/null &&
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
  mkdir -p "$BUILD/sqlite"
  (cd "$BUILD/sqlite" && { [ -f sqlite3.c ] || { "$dir/configure" >/dev/null && make -j "$JOBS" sqlite3.c >/dev/null; }; })
  emcc -O2 -c "$BUILD/sqlite/sqlite3.c" -o "$BUILD/sqlite/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0
  mkdir -p "$DEPS/lib" "$DEPS/include"
  emar rcs "$DEPS/lib/libsqlite3.a" "$BUILD/sqlite/sqlite3.o"
  cp "$BUILD/sqlite/sqlite3.h" "$BUILD/sqlite/sqlite3ext.h" "$DEPS/include/"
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
