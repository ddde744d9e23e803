#!/usr/bin/env bash
# The solver's regression gate: every class of cryptograms the solver's benchmarks measure,
# cracked by a base build and by the working tree in one run on this machine, side by side.
#   bash bench/gate.sh [BASE_REF] [--trials-scale F | --quick] [--cases REGEX] [--jobs J]
#                      [--seed S]
# BASE_REF is a commit or a ref; without it, the last commit of `main` that HEAD descends
# from (git merge-base HEAD main). It is checked out in its own git worktree, build/gate-base,
# and built in Release there (build/gate-base/build/bench), kept and reused while it stays at
# that commit; the working tree, uncommitted changes included, is built in Release under
# build/bench. Both build the working tree's bench/ (copied over the base's), so that both
# sides draw the same trials and write the same lines; when that copy does not build against
# the base's solver, the base's own bench/ is built instead and its trials are compared as
# unpaired.
# The classes: every case of bench/goals_bench.cpp (the two cracks of an `_auto_vs_given`
# case are two classes, `.given` and `.auto`; `n10_user_model` is skipped with a note when
# the user's text is missing) and every case of bench/solver_bench.cpp, named `solver.CASE`.
# Each trial is its own process (the benchmarks' FIRST argument); the base's and the new
# build's run of a trial are queued next to each other in one queue of J parallel jobs
# (default: half the cores, as each crack uses two threads), so that the machine's load falls
# on both alike. Each case runs its default number of trials times F, at least one
# (--quick: F = 0.25). --cases keeps the cases whose name or class matches a (Python)
# regular expression, e.g. 'n10_en|^solver\.'.
# Prints name=value lines per class and side, each side's calibration over all its trials,
# an aligned table, and last `gate.fallen=` with every class whose solved share fell by more
# than its trial count makes noise (bench/gate_table.py states the rule); exits 1 when one
# fell. The trials' stdout and stderr are kept in build/gate-logs/DATE/{base,new}/, the
# table in build/gate-logs/DATE/table.txt (build/gate-logs/latest links the last run).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

usage() {
    sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

base_ref=""
scale=1
cases=""
jobs=$(($(nproc) / 2))
seed=2026
while [ $# -gt 0 ]; do
    case "$1" in
    --trials-scale) [ $# -ge 2 ] || usage; scale=$2; shift 2 ;;
    --quick) scale=0.25; shift ;;
    --cases) [ $# -ge 2 ] || usage; cases=$2; shift 2 ;;
    --jobs) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
    --seed) [ $# -ge 2 ] || usage; seed=$2; shift 2 ;;
    -h | --help) usage ;;
    -*) echo "gate: unknown option $1" >&2; usage ;;
    *) [ -z "$base_ref" ] || usage; base_ref=$1; shift ;;
    esac
done
[[ "$jobs" =~ ^[0-9]+$ ]] && [ "$jobs" -ge 1 ] || jobs=1
[[ "$scale" =~ ^[0-9]*\.?[0-9]+$ ]] || { echo "gate: --trials-scale takes a number" >&2; exit 2; }
[[ "$seed" =~ ^[0-9]+$ ]] || { echo "gate: --seed takes a whole number" >&2; exit 2; }

if [ -z "$base_ref" ]; then
    main_ref=main
    git rev-parse -q --verify "$main_ref^{commit}" > /dev/null || main_ref=origin/main
    base=$(git merge-base HEAD "$main_ref" 2> /dev/null) ||
        { echo "gate: HEAD has no ancestor on main; name a BASE_REF" >&2; exit 2; }
else
    base=$(git rev-parse -q --verify "$base_ref^{commit}") ||
        { echo "gate: no commit $base_ref" >&2; exit 2; }
fi
head=$(git rev-parse HEAD)
dirty=no
[ -z "$(git status --porcelain --untracked-files=no)" ] || dirty=yes

stamp=$(date +%Y%m%d-%H%M%S)
log=$top/build/gate-logs/$stamp
mkdir -p "$log/base" "$log/new"
previous=""
[ -e build/gate-logs/latest ] && previous=$(readlink -f build/gate-logs/latest)
ln -sfn "$stamp" build/gate-logs/latest
echo "gate: base $base, new the working tree at $head (uncommitted changes: $dirty)," \
    "logs in $log" >&2

# The new side, and the held-out text both sides read.
# shellcheck source=bench/heldout-build.sh
source bench/heldout-build.sh
build_solver_benchmark goals_bench solver_bench > "$log/build-new.txt" 2>&1 ||
    { tail -30 "$log/build-new.txt" >&2; echo "gate: the working tree does not build" >&2; exit 2; }
new_bin=$top/$build/bench
heldout_dir=$top/$heldout

# The base side, in its own worktree.
base_tree=$top/build/gate-base
if [ ! -e "$base_tree/.git" ]; then
    [ ! -e "$base_tree" ] || { echo "gate: $base_tree is in the way, not a worktree" >&2; exit 2; }
    git worktree prune
    git worktree add -q --detach "$base_tree" "$base"
elif [ "$(git -C "$base_tree" rev-parse HEAD)" != "$base" ]; then
    # The bench/ copied over the last base's goes before the checkout.
    git -C "$base_tree" checkout -q --force -- bench
    git -C "$base_tree" clean -fdq -- bench
    git -C "$base_tree" checkout -q --force --detach "$base"
fi
base_build=$base_tree/build/bench
build_base() {
    cmake -S "$base_tree" -B "$base_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF &&
        cmake --build "$base_build" --parallel --target goals_bench solver_bench
}
# Copied with their times, so that an unchanged file is not built again.
base_bench=overlaid
rm -rf "$base_tree/bench"
cp -a bench "$base_tree/bench"
if ! build_base > "$log/build-base.txt" 2>&1; then
    echo "gate: the working tree's bench/ does not build against the base;" \
        "building the base's own bench/" >&2
    base_bench=own
    rm -rf "$base_tree/bench"
    git -C "$base_tree" checkout -q -- bench
    build_base >> "$log/build-base.txt" 2>&1 ||
        { tail -30 "$log/build-base.txt" >&2; echo "gate: the base does not build" >&2; exit 2; }
fi
base_bin=$base_build/bench

# The cases, from the new side's benchmarks.
"$new_bin/goals_bench" list > "$log/goals-list.txt"
"$new_bin/solver_bench" list > "$log/solver-list.txt"
skip=()
notes=()
if [ ! -f "$heldout_dir/user-train.txt" ] || [ ! -f "$heldout_dir/user-heldout.txt" ]; then
    skip+=(--skip n10_user_model)
    maker="bash bench/user-model-corpus.sh $heldout"
    notes+=("skipped=n10_user_model (no user text in $heldout: $maker writes it)")
fi
python3 bench/gate_table.py jobs --goals-list "$log/goals-list.txt" \
    --solver-list "$log/solver-list.txt" --scale "$scale" --seed "$seed" --cases "$cases" \
    --previous "$previous" --plan "$log/plan.txt" ${skip[@]+"${skip[@]}"} > "$log/jobs.txt"
total=$(wc -l < "$log/jobs.txt")
[ "$total" -gt 0 ] || { echo "gate: no case matches '$cases'" >&2; exit 2; }
echo "gate: $total runs ($((total / 2)) trials a side) in $jobs parallel jobs" >&2

# One trial of one side: its lines in the log folder, its exit status and wall time in
# done.txt. A failed trial does not stop the queue.
# shellcheck disable=SC2317 # run by xargs
run_trial() {
    local side=$1 bench=$2 case=$3 trials=$4 seed=$5 first=$6 timeout=$7
    local dir=$GATE_NEW_BIN
    [ "$side" = base ] && dir=$GATE_BASE_BIN
    local out=$GATE_LOG/$side/$bench.$case.t$first
    local start ms rc=0
    start=$(date +%s%N)
    timeout --kill-after=10 "$timeout" "$dir/${bench}_bench" "$GATE_HELDOUT" "$case" "$trials" \
        "$seed" "$first" > "$out.out" 2> "$out.err" || rc=$?
    ms=$((($(date +%s%N) - start) / 1000000))
    printf '%s %s %s %s %s %d.%03d\n' "$side" "$bench" "$case" "$first" "$rc" $((ms / 1000)) \
        $((ms % 1000)) >> "$GATE_LOG/done.txt"
}
export -f run_trial
export GATE_NEW_BIN=$new_bin GATE_BASE_BIN=$base_bin GATE_LOG=$log GATE_HELDOUT=$heldout_dir
: > "$log/done.txt"

started=$(date +%s)
(
    while sleep 60; do
        echo "gate: $(wc -l < "$log/done.txt") of $total runs done," \
            "$(($(date +%s) - started)) s" >&2
    done
) &
monitor=$!
trap 'kill "$monitor" 2> /dev/null || true' EXIT
xargs -P "$jobs" -L 1 bash -c 'run_trial "$@"' _ < "$log/jobs.txt"
kill "$monitor" 2> /dev/null || true
wall=$(($(date +%s) - started))

{
    echo "base_commit=$base"
    echo "base_bench=$base_bench"
    echo "new=working tree at $head, uncommitted changes: $dirty"
    echo "trials_scale=$scale"
    echo "seed=$seed"
    echo "jobs=$jobs"
    echo "cores=$(nproc)"
    echo "runs=$total"
    echo "wall_seconds=$wall"
    echo "logs=$log"
    for note in ${notes[@]+"${notes[@]}"}; do echo "$note"; done
} > "$log/meta.txt"

status=0
python3 bench/gate_table.py table "$log" > "$log/table.txt" || status=$?
cat "$log/table.txt"
exit "$status"
