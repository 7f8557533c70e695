#!/usr/bin/env bash
# Fetches and builds the libraries of the web build (SDL2, SDL2_ttf, SDL2_mixer, FreeType,
# Bullet, Recast/Detour, GoogleTest) for WebAssembly from Debian's source packages, into a cache folder outside
# the clone, and prints that folder's prefix. A second run with the same inputs does nothing.
#
#   SD_WEB_CACHE  where the cache lives (default /var/cache/stardash-web, else ~/.cache)
#
# Sources are Debian's pristine upstream tarballs, fetched from the mirror apt is configured
# with and checked against the hashes pinned here; a tarball once fetched stays in the cache,
# so a mirror that answers 404 later costs nothing. Recast has a second source (sid's 1.6.0,
# same mesh format, same results) for when bookworm's tarball cannot be fetched.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$0")/.."
bash scripts/setup.sh web

# name|pool path below the mirror|sha256
bookworm_sources=(
  "sdl2|pool/main/libs/libsdl2/libsdl2_2.26.5+dfsg.orig.tar.gz|b3f2c822151804125d08db94c65852f711c2e5df2145a59da120748dc32eb9c3"
  "sdl2_ttf|pool/main/libs/libsdl2-ttf/libsdl2-ttf_2.20.1+dfsg.orig.tar.xz|89a5712f569ef3444b3388561eaa3cfa2ddfe2551c3146efac774a88c2e2e8af"
  "freetype|pool/main/f/freetype/freetype_2.12.1+dfsg.orig.tar.xz|7dedb6b9adf331559daea614a83b8de42a753e685ec8e1c4bdb4529eb880b0d1"
  "sdl2_mixer|pool/main/libs/libsdl2-mixer/libsdl2-mixer_2.6.2+dfsg.orig.tar.xz|648d9545a92a4839b5edecc775d54608516bc8963d609a8d2193df94518ca072"
  "bullet|pool/main/b/bullet/bullet_3.24+dfsg.orig.tar.xz|43c1edae2024ba18bb5d7bfd3bb2394b066a79151a29789504a2d8efcdc333d7"
  "recast|pool/main/r/recastnavigation/recastnavigation_1.5.1+git20210215.e75adf8.orig.tar.gz|c647e307d6cc62ba00bfd888e82da83844bf1e72f2c98bed2f1d95bac229b950"
)
recast_second="pool/main/r/recastnavigation/recastnavigation_1.6.0+dfsg.orig.tar.gz|d2f4a25e6e21d72f0cea4dd45152c790ffb312d7675582126602242102bdfec7"

if [ -z "${SD_WEB_CACHE:-}" ]; then
  if [ -w /var/cache ] || [ -w /var/cache/stardash-web ]; then SD_WEB_CACHE=/var/cache/stardash-web
  else SD_WEB_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/stardash-web"; fi
fi
export NODE_PATH=/usr/share/nodejs  # emcc's own node modules, under any node on the PATH
emver=$(emcc --version | sed -n 1p)  # sed reads it all: head would break the pipe under pipefail
# One prefix per compiler; within it each library is rebuilt only when its recipe (source
# and options) changes, so adding a library does not rebuild the others.
prefix="$SD_WEB_CACHE/prefix-$(echo "$emver" | sha256sum | cut -c1-16)"

log() { echo "web_deps: $*" >&2; }
srcdir="$SD_WEB_CACHE/src"
mkdir -p "$srcdir"

# The Debian mirror apt itself uses (deb822 or one-line sources).
mirror() {
  local m
  m=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  [ -z "$m" ] && m=$(awk '$1 == "deb" {for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' \
                       /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | head -1)
  echo "${m%/}"
}
helper=$(ls /usr/lib/apt/apt-helper 2>/dev/null || true)

# fetch POOLPATH SHA256 -> path of the checked tarball in the cache (empty when it cannot be had)
fetch() {
  local path=$1 sum=$2 file
  file="$srcdir/$(basename "$path")"
  if [ -f "$file" ] && echo "$sum  $file" | sha256sum -c --status; then echo "$file"; return; fi
  rm -f "$file"
  local uri
  uri="$(mirror)/$(echo "$path" | sed 's/+/%2b/g')"
  log "fetching $(basename "$path")"
  if [ -n "$helper" ] && "$helper" download-file "$uri" "$file.part" "SHA256:$sum" >/dev/null 2>&1; then
    mv "$file.part" "$file"; echo "$file"; return
  fi
  rm -f "$file.part"
  log "could not fetch $uri"
}

tarball_of() {
  local want=$1 e
  for e in "${bookworm_sources[@]}"; do
    IFS='|' read -r name path sum <<<"$e"
    [ "$name" = "$want" ] || continue
    local got
    got=$(fetch "$path" "$sum")
    if [ -z "$got" ] && [ "$name" = recast ]; then
      IFS='|' read -r path sum <<<"$recast_second"
      got=$(fetch "$path" "$sum")
    fi
    [ -n "$got" ] || { log "no source for $name"; exit 1; }
    echo "$got"
  done
}

source scripts/jobs.sh
jobs=$(parallel_jobs 400)
work="$SD_WEB_CACHE/work"
rm -rf "$work"
mkdir -p "$work" "$prefix"

unpack() {  # unpack NAME -> source folder
  local tb dir
  tb=$(tarball_of "$1")
  dir="$work/$1"
  mkdir -p "$dir"
  tar -xf "$tb" -C "$dir" --strip-components=1
  echo "$dir"
}

# cmake_lib NAME SOURCE|"source-of NAME" [cmake args...]: builds and installs one library
# unless the prefix holds it built from the same recipe.
cmake_lib() {
  local name=$1 src=$2; shift 2
  local recipe
  recipe="$(grep "^  \"$name|" "$self" || echo "$src") $*"
  if [ -f "$prefix/.built-$name" ] && [ "$(cat "$prefix/.built-$name")" = "$recipe" ]; then return; fi
  [ "${src#source-of }" != "$src" ] && src=$(unpack "${src#source-of }")
  log "building $name"
  rm -f "$prefix/.built-$name"
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
  echo "$recipe" >"$prefix/.built-$name"
}

cmake_lib sdl2 "source-of sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

cmake_lib freetype "source-of freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_lib sdl2_ttf "source-of sdl2_ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON -DSDL2TTF_BUILD_SHARED_LIBS=OFF

# The game's sounds are WAV files: no decoder libraries.
cmake_lib sdl2_mixer "source-of sdl2_mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
  -DSDL2MIXER_BUILD_SHARED_LIBS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

cmake_lib bullet "source-of bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
  -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DUSE_DOUBLE_PRECISION=OFF

cmake_lib recast "source-of recast" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF

# GoogleTest for the suites that run under node: the sources libgtest-dev ships.
cmake_lib googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON

# Header-only libraries: the headers of this machine's Debian packages (the same versions the
# native build compiles against), with nothing of the host's C library beside them.
mkdir -p "$prefix/include"
for d in nlohmann glm CLI fmt spdlog stb; do cp -r "/usr/include/$d" "$prefix/include/"; done

rm -rf "$work"
echo "$prefix"
