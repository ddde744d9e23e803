# shellcheck shell=bash
# Sourced by the solver's benchmark scripts from the top of the tree: installs what is
# missing, writes the held-out text (build/languages-heldout) when a language's is missing,
# and builds the benchmarks named in Release under build/bench.
build=build/bench
heldout=build/languages-heldout

build_solver_benchmark() {
    bash scripts/install-deps.sh
    local code
    while read -r code; do
        [ -f "$heldout/$code.txt" ] || { bash scripts/build-language-tables.sh; break; }
    done < data/languages/languages.txt
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    cmake --build "$build" --parallel --target "$@"
}
