#!/usr/bin/env bash
# Builds and runs every test in build/test*: a warnings-as-errors build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a bounded libFuzzer run of the lenient reader, and a format check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

echo "== format"
# Tracked and new files alike, so a check before committing sees what will be committed.
mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null |
    while read -r file; do [ -f "$file" ] && echo "$file"; done)
clang-format --dry-run --Werror "${sources[@]}"

run_suite() {
    local dir=$1
    shift
    echo "== build $dir"
    cmake -S . -B "$dir" -G Ninja -DBRANTOLLE_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    echo "== test $dir"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build/test -DCMAKE_BUILD_TYPE=Debug
# Leaks fail a suite like any other fault: whatever the program and the tests still hold at exit must be
# reachable (process-wide caches are).
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build/test-sanitize -DCMAKE_BUILD_TYPE=Debug -DBRANTOLLE_SANITIZE=ON

echo "== fuzz"
cmake -S . -B build/test-fuzz -G Ninja -DBRANTOLLE_WERROR=ON -DBRANTOLLE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/test-fuzz -j "$jobs"
for fuzzer in build/test-fuzz/bin/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    # New inputs go to a scratch folder; the committed seeds are only read.
    scratch=$(mktemp -d)
    ASAN_OPTIONS=detect_leaks=1 "$fuzzer" -runs=20000 -max_len=8192 "$scratch" \
        "tests/fuzz/corpus/$(basename "$fuzzer")" > build/test-fuzz/$(basename "$fuzzer").log 2>&1 ||
        { tail -n 40 build/test-fuzz/$(basename "$fuzzer").log; exit 1; }
    tail -n 1 build/test-fuzz/$(basename "$fuzzer").log
    rm -rf "$scratch"
done
echo "All suites passed."
