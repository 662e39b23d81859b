#!/usr/bin/env bash
# Serves the browser build (build/web, made by scripts/build-web.sh) on 127.0.0.1 until stopped:
#   scripts/serve-web.sh [PORT]      then open http://127.0.0.1:PORT/slots.html (PORT 8080 by default)
# The server is the game's own norq_webserve from the desktop build, which is built when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h|--help) sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac
[ $# -le 1 ] || { echo "serve-web.sh: one argument at most, the port" >&2; exit 2; }
port=${1:-8080}
if [ ! -f build/web/slots.html ]; then
  echo "serve-web.sh: there is no build/web/slots.html; run scripts/build-web.sh first" >&2
  exit 1
fi
server=build/debug/norq_webserve
if [ ! -f build/debug/CMakeCache.txt ]; then cmake --preset debug >/dev/null; fi
cmake --build --preset debug --target norq_webserve -j4 >/dev/null
echo "serve-web.sh: open http://127.0.0.1:$port/slots.html"
exec "$server" build/web "$port"
