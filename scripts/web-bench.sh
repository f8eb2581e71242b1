#!/usr/bin/env bash
# The web page's figures: its download size (each file and the sum, compressed with gzip -9),
# then in the system's Chromium (web/bench.mjs) the time to the first frame, the frames per second
# and the wasm heap. scripts/web-bench.sh [PAGE_FOLDER] (default build-web/page, made by
# scripts/web.sh --build-only).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
page="$(cd "${1:-$root/build-web/page}" && pwd)"
total=0
for file in index.html index.js index.wasm index.data; do
  packed=$(gzip -9c "$page/$file" | wc -c)
  printf '%-10s %10d bytes, %10d with gzip -9\n' "$file" "$(stat -c %s "$page/$file")" "$packed"
  total=$((total + packed))
done
echo "download with gzip -9, the four files summed: $total bytes ($((total / 1024)) KiB)"
cd "$root/web"
[ -d node_modules/@playwright/test ] || npm ci --no-audit --no-fund
node bench.mjs "$page"
