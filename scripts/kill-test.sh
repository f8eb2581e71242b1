#!/usr/bin/env bash
# Kill test: headless runs of several levels played by the automatic player are killed with
# SIGKILL at moments spread over a whole run (one moment drawn at random in each of KILLS equal
# slices of its length). After each kill the stored settings must be a readable settings file
# (or absent while no level has been completed) holding every level that the run completed, as
# the analytics outbox recorded it, and no level more.
#
#   scripts/kill-test.sh [PROGRAM] [KILLS] [LEVELS]
#     PROGRAM  the built game (default: build-release/app/brochette)
#     KILLS    how many runs are killed (default: 60)
#     LEVELS   levels in a whole run (default: 10)
#
# Prints a line per kill and a summary; exits 1 when a kill lost a completed level or left a
# file that cannot be read. Needs python3 (to read the JSON files).
set -euo pipefail
program="${1:-build-release/app/brochette}"
kills="${2:-60}"
levels="${3:-10}"
command -v python3 >/dev/null || { echo "kill-test: python3 is needed (apt-get install -y python3)" >&2; exit 2; }
[ -x "$program" ] || { echo "kill-test: no program at $program" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# What one killed run left: "<completions> <stored level number or - when absent> <verdict>".
judge() {
    python3 - "$1" <<'EOF'
import json, os, sys
folder = sys.argv[1]
completions = 0
outbox = os.path.join(folder, "analytics-outbox.jsonl")
if os.path.exists(outbox):
    with open(outbox) as lines:
        for line in lines:
            try:
                completions += json.loads(line).get("event") == "level_complete"
            except ValueError:
                pass  # the line the kill cut short
settings = os.path.join(folder, "settings.json")
if not os.path.exists(settings):
    print(completions, "-", "ok" if completions == 0 else "lost")
    sys.exit()
try:
    with open(settings) as f:
        values = json.load(f)
    readable = isinstance(values, dict) and all(type(v) is int for v in values.values())
except ValueError:
    readable = False
if not readable:
    print(completions, "?", "unreadable")
    sys.exit()
stored = values.get("LevelCounter", 1)
verdict = "ok" if stored == 1 + completions else ("lost" if stored < 1 + completions else "too-many")
print(completions, stored, verdict)
EOF
}

start=$(date +%s%N)
"$program" --headless --autoplay --levels "$levels" --data-dir "$work/whole" >/dev/null 2>&1 || { echo "kill-test: a whole run of $levels levels failed" >&2; exit 1; }
length_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "a whole run of $levels levels takes ${length_ms} ms; killing $kills runs at moments spread over it"

total_completed=0 total_lost=0 unreadable=0 bad=0
for ((i = 0; i < kills; i++)); do
    folder="$work/kill-$i"
    moment_ms=$(( (i * length_ms + RANDOM % length_ms) / kills ))
    # Started directly (not in a subshell), so that the kill reaches the game itself.
    "$program" --headless --autoplay --levels "$levels" --data-dir "$folder" >/dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((moment_ms / 1000)) $((moment_ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    read -r completed stored verdict < <(judge "$folder")
    total_completed=$((total_completed + completed))
    case "$verdict" in
        ok) ;;
        lost) total_lost=$((total_lost + 1 + completed - ${stored/-/1})); bad=$((bad + 1)) ;;
        unreadable) unreadable=$((unreadable + 1)); bad=$((bad + 1)) ;;
        *) bad=$((bad + 1)) ;;
    esac
    printf 'kill %2d at %6d ms: %2d levels completed, stored level number %s: %s\n' \
        "$((i + 1))" "$moment_ms" "$completed" "$stored" "$verdict"
    rm -rf "$folder"
done
echo "kills: $kills, levels completed: $total_completed, levels lost: $total_lost, unreadable files: $unreadable"
[ "$bad" -eq 0 ]
