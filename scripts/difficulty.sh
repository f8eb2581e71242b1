#!/usr/bin/env bash
# Difficulty: every level of the content played alone by the automatic player at a ladder of
# skills, from the good player down to one who runs straight on, and a difficulty figure per
# level. A player's share of a level is the share of its order lines delivered when the level is
# completed, 0 when it is failed; the figure is 100 times the share the ladder as a whole misses
# (0: every player fills the whole order; 100: none completes the level).
#
#   scripts/difficulty.sh [PROGRAM] [CONTENT]
#     PROGRAM  the built game (default: build-release/app/brochette)
#     CONTENT  the content folder (default: the program's own)
#
# Prints a table: a row per level, a column per skill (lines met / lines, or "fail"), then the
# figure. LEVELS (default 20) is how many levels from the first are played; JOBS (default 6)
# how many runs go at once.
set -euo pipefail
program="${1:-build-release/app/brochette}"
content="${2:-}"
[ -x "$program" ] || { echo "difficulty: no program at $program" >&2; exit 2; }

# The ladder: "name reaction-seconds steering-share", best first.
skills=(
    "good 0 1"
    "r0.1 0.1 1"
    "r0.2 0.2 1"
    "r0.3 0.3 1"
    "r0.5 0.5 1"
    "s0.3 0 0.3"
    "s0.2 0 0.2"
    "s0.15 0 0.15"
    "r0.2s0.5 0.2 0.5"
    "straight 0 0"
)
levels="${LEVELS:-20}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run: level index, skill number; leaves "<completed 0/1> <met> <lines>" in its own file.
play() {
    local index="$1" skill="$2"
    read -r _ reaction steering <<<"${skills[$skill]}"
    local data="$work/$index-$skill"
    mkdir -p "$data"
    printf '{"LevelManager": %d, "LevelCounter": %d}' "$index" "$((index + 1))" >"$data/settings.json"
    local extra=()
    [ -n "$content" ] && extra=(--content "$content")
    "$program" --headless --autoplay --reaction "$reaction" --steering "$steering" --levels 1 \
        --data-dir "$data" "${extra[@]}" >"$data/out.txt" 2>&1 || true
    awk '/^level [0-9]+: /{ split($5, o, "/"); print ($3 == "complete," ? 1 : 0), o[1], o[2]; exit }' \
        "$data/out.txt" >"$data/result"
}
export -f play
export work program content
export skills_text="$(printf '%s\n' "${skills[@]}")"

jobs=()
for ((i = 0; i < levels; ++i)); do
    for ((k = 0; k < ${#skills[@]}; ++k)); do jobs+=("$i $k"); done
done
printf '%s\n' "${jobs[@]}" | xargs -P "${JOBS:-6}" -L 1 bash -c \
    'mapfile -t skills <<<"$skills_text"; play "$0" "$1"'

header="level"
for s in "${skills[@]}"; do header+=" | ${s%% *}"; done
echo "$header | difficulty"
for ((i = 0; i < levels; ++i)); do
    row="$((i + 1))"
    missed=0
    for ((k = 0; k < ${#skills[@]}; ++k)); do
        read -r completed met lines <"$work/$i-$k/result" || { completed=0; met=0; lines=1; }
        if [ "$completed" = 1 ]; then
            row+=" | $met/$lines"
            missed=$(awk -v m="$missed" -v a="$met" -v b="$lines" 'BEGIN { print m + 1 - a / b }')
        else
            row+=" | fail"
            missed=$(awk -v m="$missed" 'BEGIN { print m + 1 }')
        fi
    done
    figure=$(awk -v m="$missed" -v n="${#skills[@]}" 'BEGIN { printf "%.0f", 100 * m / n }')
    echo "$row | $figure"
done
