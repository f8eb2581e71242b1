#!/usr/bin/env bash
# The web build's tests: builds it into build-web/, runs its unit tests under node, plays the page
# in the system's Chromium (web/tests), and checks that a run recorded by the native game replays
# the same under node. Expects the native build-test/ that scripts/test.sh makes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-web"
"$root/scripts/web-setup.sh"
"$root/scripts/web-build.sh" "$build"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

cd "$root/web"
npm ci --no-audit --no-fund
BROCHETTE_PAGE_DIR="$build/page" npx --no-install playwright test

# A recorded run replays the same natively and in the web build: the two traces are equal byte for
# byte. The recording stops with the first completed level.
native="$root/build-test/app/brochette"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$native" --headless --autoplay --until completed --record "$work/run.txt" --data-dir "$work/recorded" > /dev/null
"$native" --headless --replay "$work/run.txt" --until completed --data-dir "$work/native" --trace "$work/native.jsonl" > /dev/null
node --no-experimental-fetch "$build/app/brochette.js" --headless --replay "$work/run.txt" --until completed \
  --content "$root/content" --data-dir "$work/node" --trace "$work/node.jsonl" > /dev/null
if ! cmp "$work/native.jsonl" "$work/node.jsonl"; then
  echo "web-test: the replay's trace under node differs from the native one; the first differing lines:" >&2
  diff "$work/native.jsonl" "$work/node.jsonl" | head -n 10 >&2
  exit 1
fi
echo "web-test: the recorded run replays the same natively and under node ($(wc -l < "$work/native.jsonl") trace lines)"
