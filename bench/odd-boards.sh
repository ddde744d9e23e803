#!/usr/bin/env bash
# The solver on boards of odd side: every case of bench/odd_boards_bench.cpp with its default
# number of trials, two threads each, on held-out text (built by
# scripts/build-language-tables.sh when missing). A case name (and a trial count) runs one case:
#   bash bench/odd-boards.sh s7_en_auto 10
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/heldout-build.sh
build_solver_benchmark odd_boards_bench
"$build/bench/odd_boards_bench" "$heldout" "${1:-all}" ${2:+"$2"}
