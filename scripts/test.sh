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
# A test that fails is run once more, so that one crash inside a system library (the software
# GL driver under the sanitizers) does not hide the rest of the run; every failed attempt's output
# is printed again at the end, where a shortened log still shows it, and a second failure fails.
status=0
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600 --repeat until-pass:2) || status=$?
"$root/scripts/failed-tests.sh" "$build/Testing/Temporary/LastTest.log"
[ "$status" -eq 0 ] || exit "$status"
"$root/scripts/web-test.sh"
