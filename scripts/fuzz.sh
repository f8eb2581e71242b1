#!/usr/bin/env bash
# Fuzzes the loaders of the scene, template, material, animation, mesh and sound files and the
# input-script parser with libFuzzer, each program for a bounded time, seeded from content/:
#   scripts/fuzz.sh [SECONDS_PER_PROGRAM (60)] [WORK_DIR (/tmp/brochette-fuzz)]
# Builds build-fuzz with clang (-DBROCHETTE_FUZZ=ON). The corpora grow in WORK_DIR/corpus from run
# to run; crash files are kept in WORK_DIR/crashes/PROGRAM (a crash file is a content file of its
# kind: `build-fuzz/fuzz/PROGRAM FILE` replays it). Prints per program the inputs run, the crash
# files written and, for each distinct crash, where it stopped.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
work="$(mkdir -p "${2:-/tmp/brochette-fuzz}" && cd "${2:-/tmp/brochette-fuzz}" && pwd)"
build="$root/build-fuzz"
programs=(SceneFuzz TemplateFuzz MaterialFuzz AnimationFuzz MeshFuzz ClipFuzz InputScriptFuzz)

# The seeds of each program: the content files of its kind; for the input scripts, a few scripts
# that use every command.
seed() {
  local program="$1" corpus="$2"
  case "$program" in
    SceneFuzz) cp "$root"/content/scenes/*.json "$root"/content/prefabs/*/*.json "$root"/content/Resources/*/*.json "$corpus" ;;
    TemplateFuzz) cp "$root"/content/prefabs/*/*.json "$root"/content/Resources/*/*.json "$corpus" ;;
    MaterialFuzz) cp "$root"/content/materials/*.json "$corpus" ;;
    AnimationFuzz) cp "$root"/content/animation/*.json "$corpus" ;;
    MeshFuzz) cp "$root"/content/meshes/*/*.json "$corpus" ;;
    ClipFuzz) cp "$root"/content/sounds/* "$corpus" ;;
    InputScriptFuzz)
      printf '1 tap tapToStartButton\n2.5 axis Horizontal -0.6\n4 axis Horizontal 0\n' > "$corpus/start.txt"
      printf '# a drag\n6 tap 540 300\n6.5 down 540 300\n6.6 move 600 300\n7 up\n7.5 up 10 20\n' > "$corpus/pointer.txt"
      printf '8 key down Left\n8.25 key up Left\n9 key down Left Shift   # held\n' > "$corpus/keys.txt" ;;
  esac
}

# Where a crash stopped: what the sanitizer, the exception or libFuzzer said (quoted input left out,
# so that one fault is one line), and the first frame in the project's sources outside fuzz/.
signature() {
  local program="$1" file="$2" out what frame
  out="$(cd "$work/tmp" && TMPDIR="$work/tmp" timeout 60 "$build/fuzz/$program" -runs=1 "$file" 2>&1 || true)"
  what="$( (grep -m1 -oE 'runtime error: .*' <<< "$out" || grep -m1 -oE 'what\(\): .*' <<< "$out" ||
    grep -m1 -oE 'SUMMARY: [A-Za-z]+: [a-z-]+' <<< "$out" || grep -m1 -oE 'ERROR: libFuzzer: .*' <<< "$out") |
    sed -E "s|$root/||g; s/'[^']*'/'...'/g" || true)"
  out="$(sed "s|$build/\.\./|$root/|g" <<< "$out")"
  frame="$(grep -E "^ +#[0-9]+ .* in .* $root/(engine|game|utilities|app)/" <<< "$out" | head -1 |
    sed -E 's/^ +#[0-9]+ 0x[0-9a-f]+ in //' | awk -v root="$root/" '{ fn = $0; gsub(/\(anonymous namespace\)::/, "", fn); sub(/\(.*/, "", fn); loc = $NF; sub(root, "", loc); print fn " " loc }' || true)"
  echo "${what:-no report} | ${frame:-no frame of the project}"
}

main() {
  launcher=()
  if command -v ccache > /dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBROCHETTE_FUZZ=ON \
    -DBROCHETTE_BENCHMARKS=OFF "${launcher[@]}" > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
  cmake --build "$build" --target fuzz_programs --parallel "$(nproc)"

  rm -rf "$work/tmp"
  mkdir -p "$work/tmp"
  for program in "${programs[@]}"; do
    corpus="$work/corpus/$program" crashes="$work/crashes/$program" log="$work/$program.log"
    mkdir -p "$corpus" "$crashes"
    seed "$program" "$corpus"
    largest="$(find "$corpus" -type f -printf '%s\n' | sort -n | tail -1)"
    max_len=$(( largest > 262144 ? largest : 262144 ))
    find "$crashes" -type f | sort > "$work/tmp/before"
    case "$program" in
      InputScriptFuzz) dict=() ;;
      ClipFuzz) dict=(-dict="$root/fuzz/clip.dict") ;;
      *) dict=(-dict="$root/fuzz/json.dict") ;;
    esac
    echo "== $program: $seconds s"
    # Forked runs go on after a crash, so that one run finds more than one.
    (cd "$work/tmp" && TMPDIR="$work/tmp" "$build/fuzz/$program" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
      -ignore_ooms=1 -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len="$max_len" \
      "${dict[@]}" -artifact_prefix="$crashes/" "$corpus" > "$log" 2>&1) || true
    runs="$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)"
    new="$(find "$crashes" -type f | sort | comm -13 "$work/tmp/before" -)"
    echo "inputs run: ${runs:-0} (log: $log)"
    echo "crash files: $(grep -c . <<< "$new" || true) (in $crashes)"
    if [[ -n "$new" ]]; then
      while IFS= read -r file; do
        case "$(basename "$file")" in
          timeout-*) echo "timeout (over 20 s)" ;;
          oom-*) echo "out of memory (over 2 GB)" ;;
          *) signature "$program" "$file" ;;
        esac
      done <<< "$new" | sort | uniq -c | sort -rn
    fi
  done
}

# Read whole before it runs, so that an edit during a run does not change it.
main "$@"
exit
