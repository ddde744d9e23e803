# shellcheck shell=bash
# Sourced by the solver's benchmark scripts from the top of the tree: installs what is
# missing, writes the held-out text (build/languages-heldout) when it is missing, and builds
# the benchmarks named in Release under build/bench.
build=build/bench

build_solver_benchmark() {
    bash scripts/install-deps.sh
    [ -f build/languages-heldout/en.txt ] || bash scripts/build-language-tables.sh
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    cmake --build "$build" --parallel --target "$@"
}
