#!/usr/bin/env bash
# The headless demo with the promotion served from this machine: starts norq_webserve on 127.0.0.1 with
# the sample files of assets/promo, plays the demo against it (saving its PNGs, promo-banner.png and
# more-apps.png among them, into DIR), then stops the server.
#   scripts/demo-promo.sh [DIR]      DIR defaults to /tmp/norq-promo-demo; PORT=... picks the port
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build/debug}"
out="${1:-/tmp/norq-promo-demo}"
port="${PORT:-18431}"
for exe in slots norq_webserve; do
  if [ ! -x "$build/$exe" ]; then
    echo "demo-promo: $build/$exe is missing; build first (cmake --build --preset debug)" >&2
    exit 1
  fi
done
# The description names its picture by full address, so the served copy carries this run's port.
site="$(mktemp -d)"
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$site"
}
trap cleanup EXIT
cp "$root"/assets/promo/* "$site"/
base="http://127.0.0.1:$port"
sed -i "s|@BASE@|$base|g" "$site/moreapps.json"
"$build/norq_webserve" "$site" "$port" &
server=$!
# Ready once it answers (a tenth of a second at a time, for at most five seconds).
for _ in $(seq 50); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
  if ! kill -0 "$server" 2>/dev/null; then echo "demo-promo: the web server did not start" >&2; exit 1; fi
  sleep 0.1
done
mkdir -p "$out"
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$build/slots" --headless --promo-base "$base" --screenshots "$out"
echo "demo-promo: pictures in $out (promo-banner.png, more-apps.png)"
