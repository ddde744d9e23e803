#!/usr/bin/env bash
# The solver on the cryptograms people bring: every case of bench/goals_bench.cpp (whole
# messages of held-out text in capitals, padded with nulls or 'X', several blocks, typing
# errors, an unknown size, every built-in language given and told from the cryptogram, a
# model built from the user's own text) with its default number of trials, two threads
# each, and the confidence's calibration over them all. The held-out text comes from
# scripts/build-language-tables.sh and the user's text from bench/user-model-corpus.sh, each
# run when its text is missing.
# A case name (and a trial count) runs one case: bash bench/goals.sh n10_en_nulls 40
# `bash bench/goals.sh show n10_de_nulls 5` prints the first messages of a case instead.
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/heldout-build.sh
build_solver_benchmark goals_bench
[ -f "$heldout/user-train.txt" ] && [ -f "$heldout/user-heldout.txt" ] ||
    bash bench/user-model-corpus.sh "$heldout"
"$build/bench/goals_bench" "$heldout" "$@"
