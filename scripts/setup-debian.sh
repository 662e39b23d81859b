#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and tools need (clang and its runtime for the fuzz
# targets, time for the soak). Safe to run again.
#   scripts/setup-debian.sh --web   also what the browser build (scripts/build-web.sh) and its test
#                                   need: emscripten, the tools to unpack source packages, chromium
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
  clang libclang-rt-14-dev time
)
for arg in "$@"; do
  case "$arg" in
    # tcl generates SQLite's single-file source from Debian's source tree.
    --web) packages+=(emscripten nodejs dpkg-dev tcl chromium) ;;
    *) echo "setup-debian.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
