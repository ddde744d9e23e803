"""The regression gate's reading of the benchmarks' trial lines and its rule for a fall
(bench/gate_table.py), on log folders written here as bench/gate.sh writes them."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "bench"))
import gate_table  # noqa: E402

# Lines as goals_bench and solver_bench write them.
GIVEN = (
    "n10_fr_auto_vs_given trial 1: solved in 3.7955 s, confidence 0.593498 readings "
    "0.000000,-82.203897,-88.683467,-90.394158 truth 0 key right end agreed cryptogram "
    "974b81631788c0ca"
)
TOLD = (
    "n10_fr_auto_vs_given trial 1 [fr of 1]: missed in 120 s, confidence 0.95 (stopped by the "
    "time guard, wrong grille) readings 0.000000,-1.5 truth -1 key wrong end time_limit "
    "cryptogram 974b81631788c0ca"
)
# Solved, and stopped by the guard all the same: only the end says so.
GUARDED = (
    "n10_en_typos trial 7: solved in 120.003 s, confidence 0.483382 readings "
    "0.000000,-51.524236,-109.643136,-110.937363 truth 0 key right end time_limit cryptogram "
    "4df56b3a8ce9be2e"
)
SOLVER_MISS = (
    "n3_en_letters trial 1: missed in 0.108238 s, 0 restarts (found -45.752811, truth "
    "-32.565000, the key turned 2) confidence 0.573419 key wrong first wrong end exhausted "
    "cryptogram 0388fe2284d385b1"
)


def goals_line(case, trial, solved, confidence=0.5, digest=None, key=None):
    digest = digest or f"{trial:016x}"
    key = ("right" if solved else "wrong") if key is None else key
    return (
        f"{case} trial {trial}: {'solved' if solved else 'missed'} in 1.5 s, confidence "
        f"{confidence} readings 0.000000 truth 0 key {key} end agreed cryptogram {digest}"
    )


class LogFolder:
    """A gate run's folder: the plan, each run's exit status and stderr, by side."""

    def __init__(self, root):
        self.root = root
        self.plan = []
        self.done = []
        for side in gate_table.SIDES:
            os.makedirs(os.path.join(root, side))

    def case(self, bench, case, outcomes, **line):
        """outcomes: {side: [True/False/None/"crashed" per trial]}: None a run that failed
        before its line, "crashed" one that failed after a solved trial's line."""
        trials = len(outcomes["base"])
        self.plan.append(f"{bench} {case} {trials}")
        for side, results in outcomes.items():
            for first, solved in enumerate(results):
                path = os.path.join(self.root, side, f"{bench}.{case}.t{first}.err")
                with open(path, "w") as f:
                    if solved is not None:
                        f.write(goals_line(case, first, bool(solved), **line) + "\n")
                rc = 1 if solved is None or solved == "crashed" else 0
                self.done.append(f"{side} {bench} {case} {first} {rc} 1.600")

    def table(self):
        with open(os.path.join(self.root, "plan.txt"), "w") as f:
            f.write("\n".join(self.plan) + "\n")
        with open(os.path.join(self.root, "done.txt"), "w") as f:
            f.write("\n".join(self.done) + "\n")

        class Args:
            logdir = self.root

        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = gate_table.table(Args())
        values = {}
        for line in out.getvalue().splitlines():
            if "=" in line and " " not in line.split("=", 1)[0]:
                name, value = line.split("=", 1)
                values[name] = value
        return status, values


class TrialLinesTest(unittest.TestCase):
    def parse(self, text, bench, case, first):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, "t.err")
            with open(path, "w") as f:
                f.write(text)
            return gate_table.parse_err(path, bench, case, first)

    def test_the_two_cracks_of_a_case_given_and_told_are_two_classes(self):
        found = self.parse(GIVEN + "\n" + TOLD + "\n", "goals", "n10_fr_auto_vs_given", 1)
        given = found["n10_fr_auto_vs_given.given"]
        told = found["n10_fr_auto_vs_given.auto"]
        self.assertTrue(given.solved)
        self.assertTrue(given.key)
        self.assertAlmostEqual(given.seconds, 3.7955)
        self.assertAlmostEqual(given.confidence, 0.593498)
        self.assertFalse(given.guarded)
        self.assertFalse(told.solved)
        self.assertFalse(told.key)
        self.assertTrue(told.guarded)
        self.assertEqual(told.digest, "974b81631788c0ca")

    def test_a_solved_trial_stopped_by_the_guard_is_counted_as_stopped(self):
        t = self.parse(GUARDED + "\n", "goals", "n10_en_typos", 7)["n10_en_typos"]
        self.assertTrue(t.solved)
        self.assertTrue(t.guarded)
        self.assertAlmostEqual(t.seconds, 120.003)

    def test_a_solver_bench_miss_keeps_its_confidence_and_first_candidate(self):
        found = self.parse(SOLVER_MISS + "\n", "solver", "n3_en_letters", 1)
        t = found["solver.n3_en_letters"]
        self.assertFalse(t.solved)
        self.assertAlmostEqual(t.confidence, 0.573419)
        self.assertIs(t.first, False)
        self.assertFalse(t.guarded)
        self.assertEqual(t.digest, "0388fe2284d385b1")

    def test_only_the_trial_the_process_ran_counts(self):
        text = goals_line("n6_en_nulls", 2, True) + "\n" + goals_line("n6_en_nulls", 3, False)
        text += "\n" + goals_line("n6_en_nulls_other", 3, True) + "\n"
        found = self.parse(text, "goals", "n6_en_nulls", 3)
        self.assertEqual(list(found), ["n6_en_nulls"])
        self.assertFalse(found["n6_en_nulls"].solved)

    def test_a_line_of_an_older_bench_without_key_or_hash_is_read(self):
        old = "n10_en_x trial 0: solved in 2 s, confidence 1 readings 0.000000 truth 0"
        t = self.parse(old + "\n", "goals", "n10_en_x", 0)["n10_en_x"]
        self.assertTrue(t.solved)
        self.assertIsNone(t.key)
        self.assertIsNone(t.digest)


class TestsTest(unittest.TestCase):
    def test_mcnemar_six_lost_and_none_won(self):
        self.assertAlmostEqual(gate_table.binomial_two_sided(6, 0), 2 / 64)
        self.assertAlmostEqual(gate_table.binomial_two_sided(0, 6), 2 / 64)
        self.assertEqual(gate_table.binomial_two_sided(3, 3), 1.0)
        self.assertEqual(gate_table.binomial_two_sided(0, 0), 1.0)

    def test_fisher_on_the_tea_tasting_table(self):
        # 3 of 4 against 1 of 4: two-sided p = 34/70.
        self.assertAlmostEqual(gate_table.fisher_two_sided(3, 4, 1, 4), 34 / 70)
        self.assertAlmostEqual(gate_table.fisher_two_sided(4, 4, 0, 4), 2 / 70)

    def test_calibration_error_of_one_bin(self):
        def trial(confidence, solved):
            return gate_table.Trial(solved, 1.0, confidence, solved, None, None, False)

        figures = gate_table.calibration(
            [trial(0.95, True), trial(0.95, False), trial(0.15, False), trial(0.15, False)]
        )
        # Bin 0.9-1.0: right 0.5 at 0.95; bin 0.1-0.2: right 0 at 0.15.
        self.assertEqual(figures["expected_calibration_error"], f"{0.5 * 0.45 + 0.5 * 0.15:.4f}")
        self.assertEqual(figures["confident_trials"], "2")
        self.assertEqual(figures["confident_right_percent"], "50.0")
        self.assertEqual(figures["right_confident_percent"], "100.0")


class FallTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.log = LogFolder(self.dir.name)

    def tearDown(self):
        self.dir.cleanup()

    def test_a_class_that_lost_six_of_the_same_twenty_trials_fell(self):
        self.log.case(
            "goals", "n10_en_nulls", {"base": [True] * 20, "new": [False] * 6 + [True] * 14}
        )
        self.log.case("goals", "n10_en_x", {"base": [True] * 20, "new": [True] * 20})
        status, values = self.log.table()
        self.assertEqual(status, 1)
        self.assertEqual(values["gate.fallen"], "n10_en_nulls")
        self.assertEqual(values["n10_en_nulls.base.solved_percent"], "100.0")
        self.assertEqual(values["n10_en_nulls.new.solved_percent"], "70.0")
        self.assertEqual(values["n10_en_nulls.test"], "mcnemar")

    def test_a_fall_of_ten_points_in_trials_lost_and_won_alike_is_noise(self):
        base = [True] * 10 + [False] * 10
        # Five trials lost, three won: two fewer of 20 solved, p = 0.73.
        new = [False] * 5 + [True] * 5 + [True] * 3 + [False] * 7
        self.log.case("goals", "n8_en_nulls", {"base": base, "new": new})
        status, values = self.log.table()
        self.assertEqual(status, 0)
        self.assertEqual(values["gate.fallen"], "")
        self.assertEqual(values["n8_en_nulls.new.solved_percent"], "40.0")
        self.assertAlmostEqual(float(values["n8_en_nulls.p_value"]), 186 / 256, places=4)

    def test_a_fall_of_one_trial_in_twenty_is_within_the_noise(self):
        self.log.case("goals", "n6_en_nulls", {"base": [True] * 20, "new": [False] + [True] * 19})
        status, values = self.log.table()
        self.assertEqual(status, 0)
        self.assertEqual(values["gate.fallen"], "")

    def test_a_run_that_failed_counts_as_a_miss(self):
        self.log.case("solver", "n5_en_letters", {"base": [True] * 10, "new": [None] * 10})
        status, values = self.log.table()
        self.assertEqual(status, 1)
        self.assertEqual(values["gate.fallen"], "solver.n5_en_letters")
        self.assertEqual(values["solver.n5_en_letters.new.failed_runs"], "10")

    def test_a_run_that_failed_after_its_line_counts_as_a_miss(self):
        self.log.case(
            "goals", "n10_en_auto", {"base": [True] * 10, "new": ["crashed"] * 6 + [True] * 4}
        )
        status, values = self.log.table()
        self.assertEqual(status, 1)
        self.assertEqual(values["n10_en_auto.new.solved_percent"], "40.0")
        self.assertEqual(values["n10_en_auto.new.failed_runs"], "6")

    def test_a_class_the_base_never_ran_is_not_compared(self):
        self.log.case("goals", "n3_en_windows_defaults", {"base": [None] * 8, "new": [True] * 8})
        status, values = self.log.table()
        self.assertEqual(status, 0)
        self.assertEqual(values["gate.not_compared"], "n3_en_windows_defaults")

    def test_different_cryptograms_are_compared_as_unpaired(self):
        self.log.case("goals", "n10_en_typos", {"base": [True] * 10, "new": [True] * 10})
        # The new side's cryptograms are other ones: its lines name other hashes.
        for first in range(10):
            path = os.path.join(self.dir.name, "new", f"goals.n10_en_typos.t{first}.err")
            with open(path, "w") as f:
                f.write(goals_line("n10_en_typos", first, first >= 4, digest="f" * 16) + "\n")
        status, values = self.log.table()
        self.assertEqual(values["n10_en_typos.test"], "fisher")
        # 10 of 10 against 6 of 10 (p = 0.087): a fall of 40 points, not yet beyond chance.
        self.assertEqual(status, 0)
        self.assertAlmostEqual(float(values["n10_en_typos.p_value"]), 0.0867, places=3)


if __name__ == "__main__":
    unittest.main()
