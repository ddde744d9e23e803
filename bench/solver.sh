#!/usr/bin/env bash
# The solver's goals on held-out text: every case of bench/solver_bench.cpp with its default
# number of trials, two threads each, and how often each way of scoring picks the start
# position (about 11 minutes on two cores). The held-out text comes from
# scripts/build-language-tables.sh, which installs its corpora when they are missing.
# A case name (and a trial count) runs one case: bash bench/solver.sh n10_en_letters 40
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
[ -f build/languages-heldout/en.txt ] || bash scripts/build-language-tables.sh
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build" --parallel --target solver_bench
"$build/bench/solver_bench" build/languages-heldout "${1:-all}" "${2:-0}"
