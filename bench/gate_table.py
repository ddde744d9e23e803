#!/usr/bin/env python3
"""The solver's regression gate, the parts that are not shell: the job queue's list and the
table of both sides' figures (bench/gate.sh runs both).

  gate_table.py jobs --goals-list FILE --solver-list FILE [--scale F] [--seed S]
                     [--cases REGEX] [--skip CASE]... [--previous LOGDIR] --plan FILE
      prints one job a line: SIDE BENCH CASE TRIALS SEED FIRST TIMEOUT, the base and the
      new build's run of each trial side by side, the costliest cases first; writes the
      plan (BENCH CASE TRIALS a line) to FILE.
  gate_table.py table LOGDIR
      reads LOGDIR/plan.txt, done.txt, meta.txt and the trials' stderr under base/ and new/,
      prints the name=value lines, the aligned table and gate.fallen=; exits 1 when a
      class fell.

A class has fallen when its solved share is lower on the new side by more than one trial in
20 (5 points) and an exact two-sided test says the fall is unlikely to be chance (p < 0.05):
McNemar's test, a binomial test of the trials only one side solved, when both sides ran the
same cryptograms (their lines name them by the same hash), else Fisher's exact test.
"""

import argparse
import math
import os
import re
import statistics
import sys

SIDES = ("base", "new")
FALL_POINTS = 5.0
ALPHA = 0.05
CONFIDENT = 0.9
BINS = 10

# "CASE trial N [LANG of K]: solved in S s, ..." (goals_bench) and
# "CASE trial N: solved in S s, R restarts ..." (solver_bench).
LINE = re.compile(r"^(\S+) trial (\d+)( \[\S+ of \d+\])?: (solved|missed) in (\S+) s, (.*)$")
CONFIDENCE = re.compile(r"\bconfidence (\S+)")
KEY = re.compile(r"\bkey (right|wrong)\b")
FIRST = re.compile(r"\bfirst (right|wrong)\b")
HASH = re.compile(r"\bcryptogram ([0-9a-f]{16})\b")
END = re.compile(r"\bend (\w+) cryptogram ")


def class_name(bench, case, told):
    """The class a trial's line counts in: the two cracks of an `_auto_vs_given` case are
    two classes, and solver_bench's cases are named apart from goals_bench's."""
    if bench == "solver":
        return "solver." + case
    if case.endswith("_auto_vs_given"):
        return case + (".auto" if told else ".given")
    return case


def classes_of(bench, case):
    if bench == "goals" and case.endswith("_auto_vs_given"):
        return [case + ".given", case + ".auto"]
    return [class_name(bench, case, False)]


def scaled(trials, scale):
    return max(1, int(math.floor(trials * scale + 0.5)))


def read_list(path):
    cases = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3:
                cases.append((parts[0], int(parts[1]), float(parts[2])))
    return cases


def previous_seconds(logdir):
    """Each case's mean seconds a trial in an earlier run, to start the costliest first."""
    per_case = {}
    try:
        with open(os.path.join(logdir, "done.txt")) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 6:
                    per_case.setdefault((parts[1], parts[2]), []).append(float(parts[5]))
    except OSError:
        return {}
    return {k: statistics.mean(v) for k, v in per_case.items()}


def jobs(args):
    seconds = previous_seconds(args.previous) if args.previous else {}
    try:
        pattern = re.compile(args.cases) if args.cases else None
    except re.error as e:
        sys.exit(f"gate: --cases {args.cases!r} is no regular expression: {e}")
    plan = []
    for bench, path in (("goals", args.goals_list), ("solver", args.solver_list)):
        for case, trials, guard in read_list(path):
            if case in args.skip and bench == "goals":
                continue
            names = classes_of(bench, case) + ([case] if bench == "goals" else [])
            if pattern and not any(pattern.search(n) for n in names):
                continue
            cracks = 2 if bench == "goals" and case.endswith("_auto_vs_given") else 1
            # Without an earlier run, a case's time guard stands for its cost.
            cost = seconds.get((bench, case), guard * cracks / 20.0)
            plan.append((cost, bench, case, scaled(trials, args.scale), cracks * guard))
    plan.sort(key=lambda p: -p[0])
    with open(args.plan, "w") as f:
        for _, bench, case, trials, _ in plan:
            f.write(f"{bench} {case} {trials}\n")
    for _, bench, case, trials, guard in plan:
        # A process is killed only when it outlives its guards twice over: a hang.
        timeout = int(2 * guard + 60)
        for first in range(trials):
            for side in SIDES:
                print(side, bench, case, first + 1, args.seed, first, timeout)


class Trial:
    def __init__(self, solved, seconds, confidence, key, first, digest, guarded):
        self.solved = solved
        self.seconds = seconds
        self.confidence = confidence
        self.key = key
        self.first = first
        self.digest = digest
        self.guarded = guarded


def number(text):
    try:
        value = float(text)
    except ValueError:
        return None
    return value if math.isfinite(value) else None


def parse_err(path, bench, case, first):
    """The trials a process's stderr reports, by class: only the lines of its own trial."""
    found = {}
    try:
        with open(path, errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return found
    for line in lines:
        m = LINE.match(line)
        if not m or m.group(1) != case or int(m.group(2)) != first:
            continue
        rest = m.group(6)
        conf = CONFIDENCE.search(rest)
        key = KEY.search(rest)
        first_key = FIRST.search(rest)
        digest = HASH.search(rest)
        end = END.search(rest)
        found[class_name(bench, case, m.group(3) is not None)] = Trial(
            solved=m.group(4) == "solved",
            seconds=number(m.group(5)),
            confidence=number(conf.group(1)) if conf else None,
            key=(key.group(1) == "right") if key else None,
            first=(first_key.group(1) == "right") if first_key else None,
            digest=digest.group(1) if digest else None,
            # Older lines said so only for a trial that went wrong.
            guarded=end.group(1) == "time_limit" if end else "stopped by the time guard" in rest,
        )
    return found


def binomial_two_sided(b, c):
    """McNemar's exact test: the chance of a split of the b + c discordant trials at least
    as uneven as b to c when either side is as likely to win each."""
    m = b + c
    if m == 0:
        return 1.0
    tail = sum(math.comb(m, i) for i in range(min(b, c) + 1)) / 2.0**m
    return min(1.0, 2.0 * tail)


def fisher_two_sided(k1, n1, k2, n2):
    """Fisher's exact test of k1 of n1 against k2 of n2: the chance of every table with the
    same margins no likelier than the one seen."""
    k = k1 + k2
    n = n1 + n2
    total = math.comb(n, k)

    def chance(x):
        return math.comb(n1, x) * math.comb(n2, k - x) / total

    seen = chance(k1)
    low, high = max(0, k - n2), min(k, n1)
    return min(1.0, sum(chance(x) for x in range(low, high + 1) if chance(x) <= seen * (1 + 1e-9)))


def percent(part, whole):
    return "-" if whole == 0 else f"{100.0 * part / whole:.1f}"


def read_meta(logdir):
    meta = []
    try:
        with open(os.path.join(logdir, "meta.txt")) as f:
            for line in f:
                line = line.rstrip("\n")
                if "=" in line:
                    meta.append(tuple(line.split("=", 1)))
    except OSError:
        pass
    return meta


class Side:
    """One side's trials of one class, a missing or failed run counted as a miss."""

    def __init__(self, planned):
        self.planned = planned
        self.trials = {}  # first -> Trial
        self.failed = 0

    def outcome(self, first):
        t = self.trials.get(first)
        return t is not None and t.solved

    def figures(self):
        ran = list(self.trials.values())
        seconds = [t.seconds for t in ran if t.seconds is not None]
        keys = [t.key for t in ran]
        firsts = [t.first for t in ran]
        out = {
            "trials": str(self.planned),
            "solved_percent": percent(sum(t.solved for t in ran), self.planned),
            "key_right_percent": (
                percent(sum(bool(k) for k in keys), self.planned)
                if ran and None not in keys
                else "-"
            ),
            "median_seconds": f"{statistics.median(seconds):.3f}" if seconds else "-",
            "max_seconds": f"{max(seconds):.3f}" if seconds else "-",
            "stopped_by_time_guard": str(sum(t.guarded for t in ran)),
            "failed_runs": str(self.planned - len(ran)),
        }
        if ran and None not in firsts:
            out["right_key_first_percent"] = percent(sum(firsts), self.planned)
        return out


def calibration(trials):
    """The share right among the confident answers, the share of the right answers that
    were confident, and the expected calibration error over 10 equal-width bins."""
    rated = [t for t in trials if t.confidence is not None]
    confident = [t for t in rated if t.confidence >= CONFIDENT]
    right = [t for t in rated if t.solved]
    bins = [[] for _ in range(BINS)]
    for t in rated:
        bins[min(BINS - 1, max(0, int(t.confidence * BINS)))].append(t)
    ece = None
    if rated:
        ece = 0.0
        for b in bins:
            if b:
                right_share = sum(t.solved for t in b) / len(b)
                confidence = statistics.mean(t.confidence for t in b)
                ece += len(b) / len(rated) * abs(right_share - confidence)
    return {
        "trials": str(len(rated)),
        "right_percent": percent(len(right), len(rated)),
        "confident_trials": str(len(confident)),
        "confident_right_percent": percent(sum(t.solved for t in confident), len(confident)),
        "right_confident_percent": percent(
            sum(t.confidence >= CONFIDENT for t in right), len(right)
        ),
        "expected_calibration_error": "-" if ece is None else f"{ece:.4f}",
    }


def table(args):
    logdir = args.logdir
    plan = []
    with open(os.path.join(logdir, "plan.txt")) as f:
        for line in f:
            bench, case, trials = line.split()
            plan.append((bench, case, int(trials)))
    rc = {}
    try:
        with open(os.path.join(logdir, "done.txt")) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 6:
                    rc[(parts[0], parts[1], parts[2], int(parts[3]))] = int(parts[4])
    except OSError:
        pass

    classes = []  # (name, {side: Side})
    pooled = {side: [] for side in SIDES}
    for bench, case, trials in plan:
        sides = {side: {n: Side(trials) for n in classes_of(bench, case)} for side in SIDES}
        for side in SIDES:
            for first in range(trials):
                path = os.path.join(logdir, side, f"{bench}.{case}.t{first}.err")
                found = parse_err(path, bench, case, first)
                if rc.get((side, bench, case, first), 0) != 0:
                    # A process that failed counts for none of its lines' trials.
                    found = {}
                for name, t in found.items():
                    sides[side][name].trials[first] = t
                    if not name.endswith(".given"):
                        pooled[side].append(t)
        for name in classes_of(bench, case):
            classes.append((name, {side: sides[side][name] for side in SIDES}))

    out = []
    rows = []
    fallen = []
    not_compared = []
    totals = {side: [0, 0] for side in SIDES}
    discordant = [0, 0]
    all_paired = True
    for name, sides in classes:
        base, new = sides["base"], sides["new"]
        n = base.planned
        figures = {side: sides[side].figures() for side in SIDES}
        for side in SIDES:
            for key, value in figures[side].items():
                out.append(f"{name}.{side}.{key}={value}")
        kb = sum(base.outcome(i) for i in range(n))
        kn = sum(new.outcome(i) for i in range(n))
        # The same trials when every trial both sides ran names the same cryptogram.
        both = [i for i in range(n) if i in base.trials and i in new.trials]
        paired = bool(both) and all(
            base.trials[i].digest is not None and base.trials[i].digest == new.trials[i].digest
            for i in both
        )
        if paired:
            b = sum(base.outcome(i) and not new.outcome(i) for i in range(n))
            c = sum(new.outcome(i) and not base.outcome(i) for i in range(n))
            p = binomial_two_sided(b, c)
            discordant[0] += b
            discordant[1] += c
        else:
            all_paired = False
            p = fisher_two_sided(kb, n, kn, n)
        compared = bool(base.trials)
        fall = 100.0 * (kb - kn) / n
        fell = compared and fall > FALL_POINTS + 1e-9 and p < ALPHA
        if compared:
            totals["base"][0] += kb
            totals["new"][0] += kn
            totals["base"][1] += n
            totals["new"][1] += n
        else:
            not_compared.append(name)
        if fell:
            fallen.append(name)
        out.append(f"{name}.test={'mcnemar' if paired else 'fisher'}")
        out.append(f"{name}.p_value={p:.4f}")
        rows.append(
            [
                name,
                str(n),
                figures["base"]["solved_percent"],
                figures["new"]["solved_percent"],
                figures["base"]["median_seconds"],
                figures["new"]["median_seconds"],
                figures["base"]["max_seconds"],
                figures["new"]["max_seconds"],
                f"{p:.3f}",
                "FALLEN" if fell else ("no base" if not compared else ""),
            ]
        )

    # Every class pooled, for a look at the whole; the gate is per class.
    for side in SIDES:
        out.append(f"all.{side}.solved_percent={percent(*totals[side])}")
        out.append(f"all.{side}.trials={totals[side][1]}")
    if all_paired:
        out.append(f"all.p_value={binomial_two_sided(*discordant):.4f}")
    for side in SIDES:
        for key, value in calibration(pooled[side]).items():
            out.append(f"calibration.{side}.{key}={value}")
    for key, value in read_meta(logdir):
        out.append(f"gate.{key}={value}")
    if not_compared:
        out.append("gate.not_compared=" + ",".join(not_compared))

    header = [
        "class",
        "trials",
        "base solved",
        "new solved",
        "base median s",
        "new median s",
        "base max s",
        "new max s",
        "p",
        "gate",
    ]
    rows.append(
        ["all (not gated)", str(totals["base"][1]), percent(*totals["base"]),
         percent(*totals["new"]), "", "", "", "", "", ""]
    )
    widths = [max(len(r[i]) for r in [header] + rows) for i in range(len(header))]

    def line(cells):
        text = " | ".join(
            c.ljust(w) if i == 0 else c.rjust(w) for i, (c, w) in enumerate(zip(cells, widths))
        )
        return text.rstrip()

    print("\n".join(out))
    print()
    print(line(header))
    print("-+-".join("-" * w for w in widths))
    for r in rows:
        print(line(r))
    print()
    print(
        f"# fallen: solved share lower by more than {FALL_POINTS:g} points (one trial in 20) "
        f"and p < {ALPHA:g},"
    )
    print("# by McNemar's exact test on the same cryptograms, Fisher's otherwise;")
    print("# a run that failed or was killed counts as a miss.")
    print("gate.fallen=" + ",".join(fallen))
    return 1 if fallen else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    j = sub.add_parser("jobs")
    j.add_argument("--goals-list", required=True)
    j.add_argument("--solver-list", required=True)
    j.add_argument("--scale", type=float, default=1.0)
    j.add_argument("--seed", type=int, default=2026)
    j.add_argument("--cases", default="")
    j.add_argument("--skip", action="append", default=[])
    j.add_argument("--previous", default="")
    j.add_argument("--plan", required=True)
    t = sub.add_parser("table")
    t.add_argument("logdir")
    args = parser.parse_args()
    if args.command == "jobs":
        jobs(args)
        return 0
    return table(args)


if __name__ == "__main__":
    sys.exit(main())
