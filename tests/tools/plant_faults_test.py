#!/usr/bin/env python3
"""The fault planter's list reading and its choice of the long runs, on small files of its own."""

import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import plant_faults  # noqa: E402


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class LongRuns(unittest.TestCase):
    def test_the_tests_at_or_over_the_time_and_only_those_by_their_exact_names(self):
        with tempfile.TemporaryDirectory() as tree:
            # ctest's own file: name, runs, mean seconds; then the names that failed last.
            write(os.path.join(tree, "build", "Testing", "Temporary", "CTestCostData.txt"),
                  "LevelLoopRun.Win 19 66.35\n"
                  "Quick.Row 18 0.2\n"
                  f"Edge.AtTheTime 3 {plant_faults.LONG_SECONDS:g}\n"
                  "Edge.JustUnder 3 4.99\n"
                  "Table/Odd(name)[1].x+y 2 7.5\n"
                  "---\n"
                  "Quick.Row\n")
            pattern = plant_faults.long_test_pattern(tree)
        cases = [
            ("LevelLoopRun.Win", True),
            ("Edge.AtTheTime", True),
            ("Table/Odd(name)[1].x+y", True),
            ("Quick.Row", False),
            ("Edge.JustUnder", False),
            ("LevelLoopRunXWin", False),  # a dot is a dot, not any character
            ("LevelLoopRun.Win2", False),  # the whole name, not a prefix
            ("XLevelLoopRun.Win", False),
        ]
        for name, long_run in cases:
            with self.subTest(name=name):
                self.assertEqual(bool(re.search(pattern, name)), long_run)

    def test_no_clean_run_yet_means_no_long_runs(self):
        with tempfile.TemporaryDirectory() as tree:
            self.assertIsNone(plant_faults.long_test_pattern(tree))
            write(os.path.join(tree, "build", "Testing", "Temporary", "CTestCostData.txt"), "Quick.Row 18 0.2\n---\n")
            self.assertIsNone(plant_faults.long_test_pattern(tree))


class FaultList(unittest.TestCase):
    def read(self, text):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "faults.txt")
            write(path, text)
            return plant_faults.read_faults(path)

    def test_blocks_split_at_every_fault_even_without_the_blank_line(self):
        faults = self.read("# a comment\n"
                           "fault: one\nfile:  a.cpp\nfrom:  x = 1;\nto:    x = 2;\n"
                           "fault: two\nfile:  b.cpp\nafter: void F() {\nfrom:  y();\nto:\n\n"
                           "fault: three\nfile:  c.cpp\nfrom:  z;\nto:\n")
        self.assertEqual([(f["fault"], f["file"], f["to"]) for f in faults],
                         [("one", "a.cpp", "x = 2;"), ("two", "b.cpp", ""), ("three", "c.cpp", "")])
        self.assertEqual(faults[1]["after"], "void F() {")

    def test_a_broken_block_stops_the_run_naming_it(self):
        cases = [
            ("fault: lost its end\nfile:  a.cpp\nfrom:  x;\n\nfault: next\nfile: b.cpp\nfrom: y;\nto:\n",
             "lost its end"),
            ("fault: twice\nfile:  a.cpp\nfrom:  x;\nfrom:  y;\nto:\n", "twice"),
            ("fault: odd key\nfile:  a.cpp\nform:  x;\nto:\n", "expected"),
        ]
        for text, said in cases:
            with self.subTest(said=said), self.assertRaises(SystemExit) as stop:
                self.read(text)
            self.assertIn(said, str(stop.exception.code))


if __name__ == "__main__":
    unittest.main()
