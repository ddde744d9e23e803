#!/usr/bin/env bash
# Installs what is missing, checks the format of the C++ sources, then builds and
# tests from scratch:
#   1. the normal build, warnings as errors, the whole test suite, then the
#      desktop files and the Debian package with the validators' and lintian's
#      reports;
#   2. the same suite under AddressSanitizer, LeakSanitizer and UBSan;
#   3. the two fuzz targets for a bounded time (FUZZ_SECONDS, default 60, split
#      between them as said below; 0 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
jobs=$(nproc)

echo "== format"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "== normal build"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMAR_WERROR=ON
cmake --build build/test --parallel "$jobs"
ctest --test-dir build/test --output-on-failure --timeout 600 --parallel "$jobs" \
    --label-exclude desktop

echo "== desktop files and Debian package"
# The tests' own reports (validators, dependencies, lintian) and their results.
ctest --test-dir build/test --output-on-failure --timeout 600 --label-regex desktop --verbose |
    grep -E '^[0-9]+: |Test +#|tests passed' |
    grep -v '^[0-9]*: Test command:\|^[0-9]*: Working Directory:\|^[0-9]*: Test timeout'

echo "== sanitizer build"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMAR_WERROR=ON \
    -DVELMAR_SANITIZE=ON -DVELMAR_BUILD_BENCH=OFF
cmake --build build/sanitize --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/sanitize --output-on-failure --timeout 900 --parallel "$jobs" \
    --label-exclude desktop

# The fuzz time is split between the two targets: two thirds to engine_fuzzer (the
# commands and runs, the key notations, the known-plaintext recovery), the rest to
# crack_fuzzer (the solver's crack requests, each with a bounded search, a few
# milliseconds an input). Each target's runs per second follow as a name=value line.
fuzz_target() {
    local target=$1 seconds=$2 corpus log
    corpus=$(mktemp -d)
    log=$(mktemp)
    cp tests/fuzz/corpus/"$target"/* "$corpus"/
    build/fuzz/tests/fuzz/"$target" "$corpus" -max_total_time="$seconds" -max_len=4096 \
        -print_final_stats=1 2>&1 | tee "$log"
    echo "${target}_runs_per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
    rm -rf "$corpus" "$log"
}

fuzz_seconds=${FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
    engine_seconds=$(((2 * fuzz_seconds + 2) / 3))
    crack_seconds=$((fuzz_seconds - engine_seconds))
    [ "$crack_seconds" -gt 0 ] || crack_seconds=1
    echo "== fuzzing for ${fuzz_seconds} s: engine_fuzzer ${engine_seconds} s, crack_fuzzer ${crack_seconds} s"
    CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELMAR_FUZZ=ON -DVELMAR_BUILD_WINDOW=OFF -DVELMAR_BUILD_BENCH=OFF -DBUILD_TESTING=ON
    cmake --build build/fuzz --parallel "$jobs" --target engine_fuzzer crack_fuzzer
    fuzz_target engine_fuzzer "$engine_seconds"
    fuzz_target crack_fuzzer "$crack_seconds"
fi
