#!/usr/bin/env bash
# Installs the Debian 12 packages a command needs, if any is missing.
#   deps.sh        what building and playing the game needs
#   deps.sh test   that, and what building and running the tests and benchmarks needs
#   deps.sh fuzz   that, and clang with its fuzzer runtime
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libbox2d-dev libsqlite3-dev
          nlohmann-json3-dev libpng-dev xfonts-base)
case "${1:-}" in
  test) PACKAGES+=(googletest libgtest-dev libbenchmark-dev xvfb xauth) ;;
  fuzz) PACKAGES+=(clang libclang-rt-14-dev) ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
