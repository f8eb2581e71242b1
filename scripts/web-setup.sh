#!/usr/bin/env bash
# Installs what the web build needs when it is missing: Debian's emscripten, Chromium and Node.js,
# and Bullet's sources (Debian's source package of the Bullet the native build links), unpacked
# into .cache/bullet.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
packages=(emscripten chromium dpkg-dev xz-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js may come with its own npm, or from Debian's nodejs and npm packages.
command -v node > /dev/null || missing+=(nodejs)
command -v npm > /dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

bullet="$root/.cache/bullet"
if [ ! -f "$bullet/src/btBulletDynamicsAll.cpp" ]; then
  # Source packages need a deb-src entry; it is made from the machine's own Debian entry.
  if ! apt-get source --print-uris bullet > /dev/null 2>&1; then
    list=/etc/apt/sources.list.d/debian.sources
    [ -f "$list" ] || { echo "web-setup: no $list to derive a source entry from" >&2; exit 1; }
    sed 's/^Types: deb$/Types: deb-src/' "$list" | $SUDO tee /etc/apt/sources.list.d/brochette-source.sources > /dev/null
    $SUDO apt-get update -qq
  fi
  work="$(mktemp -d)"
  (cd "$work" && apt-get source -qq bullet > /dev/null 2>&1) || { echo "web-setup: apt-get source bullet failed" >&2; exit 1; }
  mkdir -p "$root/.cache"
  rm -rf "$bullet"
  mv "$work"/bullet-*/ "$bullet"
  rm -rf "$work"
fi
