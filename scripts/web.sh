#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html, index.js, index.wasm,
# index.data (the packed assets) and sw.js (the page's offline copy).
#
# Everything comes from Debian 12: the compiler is Debian's emscripten (3.1.6, clang 14), and
# the libraries the game links (SDL2, SDL2_ttf with FreeType, Box2D, SQLite, libpng, zlib) are
# built from Debian's source packages, fetched with `apt-get source` from the deb-src entry this
# script adds (scripts/web_deps.sh). Emscripten's own "ports" download from elsewhere and are
# never used.
#
#   bash scripts/web.sh          install what is missing, build the libraries once, build the game
#   bash scripts/web.sh deps     only the libraries (into build-web/deps)
#   bash scripts/web.sh serve    build, then serve build-web/ on http://127.0.0.1:8000/
#   bash scripts/web.sh test     build, then play the page in headless Chromium (tests/web/web_test.py)
#   bash scripts/web.sh ready    exit 0 when the toolchain and the browser for the test are
#                                installed, else say what is missing (installs nothing)
#
# GATECRAWL_WEB_CACHE=DIR keeps the libraries (and their sources) in DIR instead of build-web/.
# Exit 3 means Debian's archive could not be reached, so nothing could be built or tested.
#
# Not done yet: the rewarded video stand-in (offered on the death summary) has not been
# reached in the browser.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/build-web
export JOBS=${JOBS:-$(nproc 2>/dev/null || echo 4)}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# --- Debian packages: the toolchain, and the tools that unpack and prepare the sources.
PACKAGES=(emscripten dpkg-dev cmake make pkg-config tcl nlohmann-json3-dev xfonts-base python3)
case "${1:-}" in test | ready) PACKAGES+=(chromium chromium-driver python3-selenium) ;; esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${1:-}" = ready ]; then
  if [ ${#missing[@]} -gt 0 ]; then
    echo "not installed: ${missing[*]}"
    exit 1
  fi
  exit 0
fi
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
  $SUDO apt-get update || { echo "web.sh: apt-get update failed (no network?)" >&2; exit 3; }
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# --- The libraries, built once into the cache folder (build-web/ unless GATECRAWL_WEB_CACHE
# names another, as CI does so that a fresh clone need not build them again).
CACHE=${GATECRAWL_WEB_CACHE:-$OUT}
DEPS=$CACHE/deps
bash "$ROOT/scripts/web_deps.sh" "$CACHE"
[ "${1:-}" = deps ] && exit 0

# --- The game. Debian's emscripten finds its JavaScript tools (acorn) among Debian's node
# modules, which a node from elsewhere does not look in by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
echo "== gatecrawl"
emcmake cmake -S "$ROOT" -B "$OUT/game" -DGATECRAWL_WEB=ON -DCMAKE_BUILD_TYPE=Release \
  -DGATECRAWL_WEB_DEPS="$DEPS" >/dev/null
cmake --build "$OUT/game" -j "$JOBS" --target gatecrawl
for f in index.html index.js index.wasm index.data; do cp "$OUT/game/$f" "$OUT/$f"; done
cp "$ROOT/web/sw.js" "$OUT/sw.js"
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
