#!/usr/bin/env bash
# The solver's goals on held-out text: every case of bench/solver_bench.cpp with its default
# number of trials, two threads each, and how often each way of scoring picks the start
# position (about 11 minutes on two cores). The held-out text comes from
# scripts/build-language-tables.sh, which installs its corpora when they are missing.
# A case name (and a trial count) runs one case: bash bench/solver.sh n10_en_letters 40
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/heldout-build.sh
build_solver_benchmark solver_bench
"$build/bench/solver_bench" build/languages-heldout "${1:-all}" "${2:-0}"
