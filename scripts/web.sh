#!/usr/bin/env bash
# Builds the game's web page into build-web/ and serves it on the loopback address (one line
# with the address; PORT and HOST change it, default 127.0.0.1:8080):
#   scripts/web.sh [--build-only]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_only=false
case "${1:-}" in
  --build-only) build_only=true ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--build-only]" >&2; exit 2 ;;
esac
"$root/scripts/web-setup.sh"
"$root/scripts/web-build.sh" "$root/build-web"
$build_only && exit 0
HOST="${HOST:-127.0.0.1}" exec node "$root/web/serve.mjs" "$root/build-web/page" "${PORT:-8080}"
