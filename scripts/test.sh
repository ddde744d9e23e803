#!/usr/bin/env bash
# Installs what is missing, checks the format of the C++ sources, then builds and
# tests from scratch:
#   1. the normal build, warnings as errors, the whole test suite, then the
#      desktop files and the Debian package with the validators' and lintian's
#      reports;
#   1b. the static page: the WebAssembly build and the site (scripts/build-web.sh), its
#      core's tests in node (CTest label web) and the page's browser tests in chromium
#      (tests/web/page), each against the normal build's command line;
#   2. the same suite under AddressSanitizer, LeakSanitizer and UBSan;
#   3. the fuzz targets (tests/fuzz: one for each part that reads outside input) for a
#      bounded time (FUZZ_SECONDS, default 60, the total, split between them as said
#      below; 0 skips it), each printing its runs per second.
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

echo "== web build and tests"
# The WebAssembly core and the static site (build/web/site), tested in node against the
# command line just built.
VELMAR_NATIVE_CLI="$PWD/build/test/cli/velmar-grille-cli" bash scripts/build-web.sh
ctest --test-dir build/web --output-on-failure --timeout 600 --parallel 3 --label-regex web
# The page itself in chromium, opened from file://, against the same command line.
npm ci --prefix tests/web/page --no-audit --no-fund --silent
VELMAR_NATIVE_CLI="$PWD/build/test/cli/velmar-grille-cli" npm --prefix tests/web/page test --silent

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

# The fuzz time is split between the targets by the weights below: the crack's requests
# run a bounded search (a few milliseconds an input) and the engine's runs the commands, so
# they take more of it; each parser's target gets one
# share. Each target's inputs are capped at its longest useful input (-max_len): the
# notations' longest key, the seeds' longest file; the command line's words come from its
# dictionary. Each target's runs per second follow as a name=value line.
fuzz_plan=(
    # target                weight  max_len  dictionary
    "engine_fuzzer          2       4096     -"
    "crack_fuzzer           3       4096     -"
    "known_plaintext_fuzzer 1       2048     -"
    "key_notation_fuzzer    1       2048     -"
    "model_file_fuzzer      1       2048     -"
    "language_build_fuzzer  1       1024     -"
    "session_file_fuzzer    1       1024     -"
    "command_line_fuzzer    1       512      tests/fuzz/command_line.dict"
)

fuzz_target() {
    local target=$1 seconds=$2 max_len=$3 dictionary=$4 corpus log
    local options=(-max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1)
    [ "$dictionary" = - ] || options+=(-dict="$dictionary")
    corpus=$(mktemp -d)
    log=$(mktemp)
    cp tests/fuzz/corpus/"$target"/* "$corpus"/
    build/fuzz/tests/fuzz/"$target" "$corpus" "${options[@]}" 2>&1 | tee "$log"
    echo "${target}_runs_per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
    rm -rf "$corpus" "$log"
}

fuzz_seconds=${FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
    total_weight=0
    targets=()
    for row in "${fuzz_plan[@]}"; do
        read -r target weight _ <<<"$row"
        total_weight=$((total_weight + weight))
        targets+=("$target")
    done
    echo "== fuzzing for ${fuzz_seconds} s: ${targets[*]}"
    # The fuzz build has no windows; it still builds the command line's library, for its
    # target, with Qt's libraries as installed.
    CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELMAR_FUZZ=ON -DVELMAR_BUILD_WINDOW=OFF -DVELMAR_BUILD_BENCH=OFF -DBUILD_TESTING=ON
    cmake --build build/fuzz --parallel "$jobs" --target "${targets[@]}"
    for row in "${fuzz_plan[@]}"; do
        read -r target weight max_len dictionary <<<"$row"
        seconds=$((fuzz_seconds * weight / total_weight))
        [ "$seconds" -gt 0 ] || seconds=1
        echo "== ${target}: ${seconds} s"
        fuzz_target "$target" "$seconds" "$max_len" "$dictionary"
    done
fi
