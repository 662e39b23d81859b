#!/usr/bin/env bash
# Builds the game for a phone's browser into build/web (slots.html, .js, .wasm, .data).
#
# Emscripten's own ports download their sources, which cannot be done here, so the libraries the game
# links are built from Debian's source packages with emcmake into build/web-deps/prefix. Each library
# is built once; a second run only rebuilds the game. Needs Debian's emscripten
# (scripts/setup-debian.sh --web installs it).
#
#   scripts/build-web.sh            the libraries when missing, then the game
#   scripts/build-web.sh --clean    the same from scratch (removes build/web-deps and build/web)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

case "${1:-}" in
  "") ;;
  --clean) rm -rf build/web-deps build/web ;;
  -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "build-web.sh: unknown option $1" >&2; exit 2 ;;
esac

if ! command -v emcc >/dev/null; then
  echo "build-web.sh: emscripten is not installed; run scripts/setup-debian.sh --web" >&2
  exit 1
fi
# Debian's emscripten finds its JavaScript parser among Debian's node modules, which another build of
# node does not search by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The machine is shared: a few cores, at a low priority (cores 3 to 14 where the machine has them).
jobs=${NORQ_WEB_JOBS:-4}
if taskset -c 3-14 true 2>/dev/null; then
  run() { nice -n 10 taskset -c 3-14 "$@"; }
else
  run() { nice -n 10 "$@"; }
fi

deps=$root/build/web-deps
src=$deps/src
prefix=$deps/prefix
mkdir -p "$src" "$prefix"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# apt-get source needs a deb-src entry; Debian 12 ships without one.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then return; fi
  echo "build-web.sh: adding Debian's source packages to the apt sources"
  "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/norq-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  "${sudo_cmd[@]}" apt-get update -qq
}

# The unpacked source folder of a Debian source package, fetched when missing.
source_dir() {
  local pkg=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    (cd "$src" && apt-get source -qq "$pkg" >/dev/null)
    dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  fi
  [ -n "$dir" ] || { echo "build-web.sh: apt-get source $pkg gave no folder" >&2; exit 1; }
  echo "$dir"
}

# Runs a library's build once; its stamp in the prefix marks it done.
built() { [ -f "$prefix/.built-$1" ]; }
mark() { touch "$prefix/.built-$1"; }

cmake_lib() {
  local name=$1 dir=$2
  shift 2
  local b=$deps/build/$name
  rm -rf "$b" && mkdir -p "$deps/build"
  run emcmake cmake -S "$dir" -B "$b" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$b.log" 2>&1 ||
    { tail -30 "$b.log"; exit 1; }
  run cmake --build "$b" -j"$jobs" >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
  run cmake --install "$b" >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
  mark "$name"
  echo "build-web.sh: built $name"
}

started=$(date +%s)

if ! built nlohmann-json; then
  cmake_lib nlohmann-json "$(source_dir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
fi

if ! built sqlite; then
  # Debian ships SQLite's full source tree: its single-file amalgamation is generated on the host,
  # then compiled for the browser. One thread, no extensions to load: there is no dlopen in a page.
  # One page holds the one connection: exclusive locking keeps the journal's index in the heap (a page
  # has no shared memory), and early checkpoints keep the files written back to the browser small.
  d=$(source_dir sqlite3)
  b=$deps/build/sqlite
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && run "$d/configure" --disable-tcl --disable-readline >"$b.log" 2>&1 &&
     run make -j"$jobs" sqlite3.c >>"$b.log" 2>&1) || { tail -30 "$b.log"; exit 1; }
  run emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -DSQLITE_DEFAULT_WAL_AUTOCHECKPOINT=64 >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$d/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$b/sqlite3.h" "$prefix/include/"
  mark sqlite
  echo "build-web.sh: built sqlite"
fi

if ! built sdl2; then
  # No threads: the page runs on the browser's main thread, sound included.
  cmake_lib sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
fi

if ! built freetype; then
  # DejaVu is a plain TrueType font: no compressed fonts, colour bitmaps or shaping library are needed.
  cmake_lib freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
fi

if ! built sdl2-image; then
  # The pictures are SVG (nanosvg, built in) and PNG (stb_image, built in): no image library to build.
  cmake_lib sdl2-image "$(source_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
fi

if ! built sdl2-ttf; then
  cmake_lib sdl2-ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
fi

if ! built sdl2-mixer; then
  # The game's clips are WAV, which the mixer reads by itself: none of the codec libraries is needed.
  cmake_lib sdl2-mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
fi

deps_done=$(date +%s)
echo "build-web.sh: libraries ready in $((deps_done - started)) s"

run cmake --preset web >/dev/null
run cmake --build --preset web -j"$jobs"
finished=$(date +%s)
echo "build-web.sh: the game built in $((finished - deps_done)) s; page in build/web (all in $((finished - started)) s)"
ls -l build/web/slots.html build/web/slots.js build/web/slots.wasm build/web/slots.data | awk '{print "  " $5 "\t" $9}'
