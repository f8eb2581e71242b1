#!/usr/bin/env bash
# Sets up a fresh machine, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# the content checker on the scene, then every test; then the web build's tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-test"
mkdir -p "$build"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DBROCHETTE_SANITIZE=ON -DBROCHETTE_BENCHMARKS=OFF
# Leak detection stays on; only the system libraries' own leaks are suppressed, by library name.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/leak-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The scene must hold everything the code relies on.
"$build/app/brochette-check"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
"$root/scripts/web-test.sh"
