#!/usr/bin/env bash
# Prints the end of the output of every failed test attempt in a CTest log: scripts/failed-tests.sh LOG
set -euo pipefail
log="$1"
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Testing: / { n = 0; name = substr($0, index($0, ": ") + 2) }
  { section[n++] = $0 }
  /^Test Failed/ {
    printf "\n==== failed attempt: %s (the last lines of its output)\n", name
    for (i = (n > 80 ? n - 80 : 0); i < n; ++i) print section[i]
  }
' "$log"
