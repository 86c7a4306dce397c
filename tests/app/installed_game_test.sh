#!/usr/bin/env bash
# The installed game runs from any folder without the source tree: install into a temporary
# prefix, then start it headless from an unrelated folder with its own empty home, and check
# that a first start built the tutorial, with its disc and gramophone, from the installed assets.
set -euo pipefail
build="$(cd "$1" && pwd)"
source_assets="$(cd "$(dirname "$0")/../../assets" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for f in bin/gatecrawl share/gatecrawl/assets/scenes/Boot.json share/applications/gatecrawl.desktop \
         share/icons/hicolor/64x64/apps/gatecrawl.png; do
  [ -e "$tmp/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
if grep -q "$source_assets" "$tmp/prefix/bin/gatecrawl"; then
  echo "the installed program still holds the source tree's assets path"
  exit 1
fi

mkdir -p "$tmp/elsewhere" "$tmp/home"
cd "$tmp/elsewhere"
env -u GATECRAWL_ASSETS HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/share" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$tmp/prefix/bin/gatecrawl" --headless --seed 1 --frames 400 --data-dir "$tmp/data" \
  --dump "$tmp/dump.json" --screenshot shot.png
grep -q '"Tutorial"' "$tmp/dump.json" || { echo "the first start did not reach the tutorial"; exit 1; }
grep -q '"path": "Gramophone"' "$tmp/dump.json" || { echo "the tutorial was not built"; exit 1; }
[ -s shot.png ] || { echo "no screenshot"; exit 1; }
echo "installed game ran from $tmp/elsewhere"
