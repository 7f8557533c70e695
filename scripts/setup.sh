#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need.
# Idempotent: prints nothing and does nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libbullet-dev librecast-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev libstb-dev libglm-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei
  xvfb xauth glmark2-es2-x11
  time python3
)
# `setup.sh fuzz` (or `clang`): also what scripts/fuzz.sh and `scripts/sanitize.sh --clang`
# build with, Clang and its sanitizer and libFuzzer runtimes.
if [ "${1:-}" = fuzz ] || [ "${1:-}" = clang ]; then packages+=(clang libclang-rt-14-dev); fi
# `setup.sh curve`: also the plotting library bench/curve.py draws its picture with.
if [ "${1:-}" = curve ]; then packages+=(python3-matplotlib); fi
# `setup.sh fonts`: also the font subsetter tools/subset_font.py cuts the game's font with.
if [ "${1:-}" = fonts ]; then packages+=(python3-fonttools); fi
# `setup.sh web`: also what scripts/web_deps.sh and scripts/web.sh build and test the page with:
# the WebAssembly compiler and a browser to run the page in.
if [ "${1:-}" = web ]; then
  packages+=(emscripten xz-utils chromium gzip)
  # The browser test's driver comes from npm; a node that brings its own npm needs no other.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
