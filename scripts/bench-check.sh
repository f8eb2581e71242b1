#!/usr/bin/env bash
# Bench check: the whole game's bench (brochette --headless --bench) judged against its aims on
# the machine as it is. The bare floors (bench/FloorBench: the scene file parsed by nlohmann-json,
# a Bullet world like a level's stepped once) run before and after the game in the same run; how
# much slower than their reference they run is the machine's load, and the aims of the timed
# figures are eased by as much. A figure fails when it misses its eased aim by more than MARGIN
# (memory is not eased: the load takes no memory from the game).
#
#   scripts/bench-check.sh [BUILD_DIR] [MARGIN]
#     BUILD_DIR  a Release build with the benchmarks (default: build-release)
#     MARGIN     the share by which a figure may miss its eased aim (default: 0.25)
#
# Prints the floors, the game's bench, then a line per figure beside its aim; exits 1 when a
# figure misses its aim, naming each. Run by hand: it times things, which the tests never do.
# Needs python3.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-release}"
margin="${2:-0.25}"
game="$build/app/brochette"
floors="$build/bench/FloorBench"
command -v python3 >/dev/null || { echo "bench-check: python3 is needed (apt-get install -y python3)" >&2; exit 2; }
for program in "$game" "$floors"; do
  [ -x "$program" ] || { echo "bench-check: no program at $program (scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release)" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run_floors() {
  "$floors" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out_format=json --benchmark_out="$1" > /dev/null
}

run_floors "$work/floors-before.json"
mkdir "$work/data"
"$game" --headless --bench --content "$root/content" --data-dir "$work/data" | tee "$work/bench.txt"
run_floors "$work/floors-after.json"

python3 - "$work" "$margin" <<'EOF'
import json, math, re, sys
work, margin = sys.argv[1], float(sys.argv[2])

# The floors' medians on this machine with no other load (15 cores, Release, wall time).
REFERENCE = {"BM_SceneFileParse": 20.0, "BM_BareBulletStep": 8.0}

def medians(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    return {r["run_name"]: r["real_time"] for r in runs if r.get("aggregate_name") == "median"}

before, after = medians(f"{work}/floors-before.json"), medians(f"{work}/floors-after.json")
ratios = []
for name, reference in REFERENCE.items():
    if name not in before or name not in after:
        print(f"bench-check: the floor {name} did not run"); sys.exit(2)
    now = (before[name] + after[name]) / 2
    ratios.append(now / reference)
    print(f"bench-check: floor {name}: {now:.2f} (reference {reference:.2f}): {now / reference:.2f}x")
load = max(1.0, math.exp(sum(math.log(r) for r in ratios) / len(ratios)))
print(f"bench-check: the machine runs {load:.2f}x slower than the floors' reference; timed aims are eased by as much, "
      f"and each figure may miss its eased aim by {margin:.0%}")

# "<what> <figure><unit>[ words] (aim: at most|least <aim>", as the bench prints each figure it aims at.
figure = re.compile(r"^bench: (.*?)([0-9.]+)(x| ms| MB)[a-z ]* \(aim: at (most|least) ([0-9.]+)")
missed = []
with open(f"{work}/bench.txt") as f:
    for line in f:
        m = figure.match(line)
        if not m:
            continue
        what, value, unit, side, aim = m.group(1).strip(" :,"), float(m.group(2)), m.group(3), m.group(4), float(m.group(5))
        ease = 1.0 if unit == " MB" else load
        if side == "most":
            limit = aim * ease * (1 + margin)
            ok = value <= limit
        else:
            limit = aim / (ease * (1 + margin))
            ok = value >= limit
        verdict = "ok" if ok else "MISSES its aim"
        print(f"bench-check: {what}: {value:g}{unit}, aim at {side} {aim:g}{unit}, "
              f"passes at {side} {limit:.4g}{unit} here: {verdict}")
        if not ok:
            missed.append(f"{what} {value:g}{unit} (aim at {side} {aim:g}{unit})")
if not missed:
    print("bench-check: every figure meets its aim")
    sys.exit(0)
print(f"bench-check: FAILED: {len(missed)} figure(s) miss their aims by more than {margin:.0%} on this machine now:")
for m in missed:
    print(f"bench-check:   {m}")
sys.exit(1)
EOF
