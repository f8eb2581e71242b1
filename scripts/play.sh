#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and plays it: in a window where there is a display,
# otherwise a short headless run that taps to start and prints the log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-release"
mkdir -p "$build"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DBROCHETTE_BENCHMARKS=OFF
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/app/brochette" "$@"
else
  exec "$build/app/brochette" --headless --demo "$@"
fi
