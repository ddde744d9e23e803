#!/usr/bin/env bash
# The solver on the cryptograms people bring: every case of bench/goals_bench.cpp (whole
# messages of held-out text in capitals, padded with nulls or 'X', several blocks, typing
# errors, an unknown size) with its default number of trials, two threads each, and the
# confidence's calibration over them all. The held-out text comes from
# scripts/build-language-tables.sh, which installs its corpora when they are missing.
# A case name (and a trial count) runs one case: bash bench/goals.sh n10_en_nulls 40
# `bash bench/goals.sh show n10_de_nulls 5` prints the first messages of a case instead.
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/heldout-build.sh
build_solver_benchmark goals_bench
"$build/bench/goals_bench" build/languages-heldout "$@"
