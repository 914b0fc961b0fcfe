"""The balance report: its statistics, what it skips, the files it writes, the input it refuses."""

import importlib.util
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "balance-report.py")
sys.path.insert(0, HERE)
import simulate_fixture as fixture  # noqa: E402

spec = importlib.util.spec_from_file_location("balance_report", SCRIPT)
report = importlib.util.module_from_spec(spec)
spec.loader.exec_module(report)

# Four battles worked by hand (see docs/simulate-lines.md for the percentile rule).
HAND_WORKED = [
    fixture.battle_line(0, 1, place=1, kills=3, performance=0.8, reward_total=170, duration_s=210.0,
                        skills=["skill_speed", "skill_shield", "skill_speed"]),
    fixture.battle_line(1, 2, place=2, kills=1, performance=0.6, reward_total=110, duration_s=130.0,
                        skills=["skill_regen"]),
    fixture.battle_line(2, 3, place=4, kills=2, performance=0.4, reward_total=80, duration_s=170.0,
                        skills=["skill_speed"]),
    fixture.battle_line(3, 4, place=7, kills=0, performance=0.2, reward_total=40, duration_s=90.0,
                        skills=[]),
]
EXPECTED = {
    "place": {"mean": 3.5, "median": 3, "p10": 1.3, "p90": 6.1, "min": 1, "max": 7},
    "kills": {"mean": 1.5, "median": 1.5, "p10": 0.3, "p90": 2.7, "min": 0, "max": 3},
    "performance": {"mean": 0.5, "median": 0.5, "p10": 0.26, "p90": 0.74, "min": 0.2, "max": 0.8},
    "reward": {"mean": 100, "median": 95, "p10": 52, "p90": 152, "min": 40, "max": 170},
    "duration_s": {"mean": 150, "median": 150, "p10": 102, "p90": 198, "min": 90, "max": 210},
}
good = json.loads(HAND_WORKED[0])
# Each is skipped and counted; none may stop the report or change its figures.
MALFORMED = [
    "{not json",
    "[1, 2, 3]",
    json.dumps({"type": "battle", "seed": 9}),
    json.dumps({**good, "place": "3"}),
    json.dumps({**good, "place": 0}),
    json.dumps({**good, "kills": True}),
    json.dumps({**good, "result": "DRAW"}),
    json.dumps({**good, "skills": "skill_speed"}),
    '{"type":"battle","place":1,"kills":1,"performance":NaN}',
    json.dumps({"type": "mystery"}),
]
ERROR_LINE = json.dumps({"type": "error", "index": 4, "seed": 5, "mode": "QUICK_MATCH", "settings": "normal",
                         "player": "bot", "frames": 36000, "error": "battle did not end within 36000 frames"})
CHARTS = ["place_histogram.png", "performance_histogram.png", "reward_by_place.png", "duration_histogram.png",
          "skill_pick_rate.png", "skill_win_rate.png"]


def run_script(*args, stdin=""):
    return subprocess.run([sys.executable, SCRIPT, *args], input=stdin, capture_output=True, text=True,
                          timeout=60)


class Statistics(unittest.TestCase):
    def test_hand_worked_fixture(self):
        run = report.read_lines(io.StringIO("\n".join(HAND_WORKED) + "\n"))
        stats = report.statistics(run.battles)
        self.assertEqual((stats["battles"], stats["wins"]), (4, 1))
        self.assertAlmostEqual(stats["win_rate"], 0.25)
        for name, expected in EXPECTED.items():
            for key, value in expected.items():
                with self.subTest(stat=name, key=key):
                    self.assertAlmostEqual(stats["stats"][name][key], value, places=9)
            self.assertEqual(stats["stats"][name]["p50"], stats["stats"][name]["median"])

    def test_documented_summary_matches(self):
        # docs/simulate-lines.md shows the summary of these four battles; the simulator is written to it.
        with open(os.path.join(HERE, "..", "..", "docs", "simulate-lines.md"), encoding="utf-8") as f:
            line = next(l for l in f if l.startswith('{"type":"summary"'))
        documented = json.loads(line)
        stats = report.statistics(report.read_lines(io.StringIO("\n".join(HAND_WORKED))).battles)
        self.assertAlmostEqual(documented["win_rate"], stats["win_rate"])
        for name, values in documented["stats"].items():
            for key, value in values.items():
                with self.subTest(stat=name, key=key):
                    self.assertAlmostEqual(stats["stats"][name][key], value, places=9)

    def test_skills_count_battles_not_picks(self):
        run = report.read_lines(io.StringIO("\n".join(HAND_WORKED)))
        skills = {s["skill"]: s for s in report.skill_table(run.battles)}
        # skill_speed was taken twice in the first battle: still one battle.
        self.assertEqual({k: (s["battles"], s["wins"]) for k, s in skills.items()},
                         {"skill_speed": (2, 1), "skill_shield": (1, 1), "skill_regen": (1, 0)})
        best, worst = report.ranked_skills(list(skills.values()), min_battles=1, count=1)
        self.assertEqual((best[0]["skill"], worst[0]["skill"]), ("skill_shield", "skill_regen"))
        best, _ = report.ranked_skills(list(skills.values()), min_battles=2, count=5)
        self.assertEqual([s["skill"] for s in best], ["skill_speed"])

    def test_percentile_edges(self):
        for values, q, expected in [([5], 0.9, 5), ([1, 2], 0.5, 1.5), ([1, 2, 3], 0.0, 1), ([1, 2, 3], 1.0, 3),
                                    ([], 0.5, 0)]:
            with self.subTest(values=values, q=q):
                self.assertAlmostEqual(report.percentile(values, q), expected)

    def test_reward_total_from_items_when_absent(self):
        line = json.loads(HAND_WORKED[1])
        del line["reward_total"]
        run = report.read_lines(io.StringIO(json.dumps(line)))
        self.assertEqual(run.battles[0].reward_total, 110)

    def test_generated_lines_are_deterministic_and_valid(self):
        lines = fixture.random_lines(50, seed=7)
        self.assertEqual(lines, fixture.random_lines(50, seed=7))
        run = report.read_lines(io.StringIO("\n".join(lines)))
        self.assertEqual((len(run.battles), run.malformed), (50, []))


class Script(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.out = os.path.join(self.tmp.name, "report")

    def test_report_from_standard_input_skips_bad_lines(self):
        summary = {"type": "summary", "battles": 5, "completed": 4, "errors": 1, "wins": 1, "win_rate": 0.25}
        lines = HAND_WORKED[:2] + MALFORMED[:5] + ["", ERROR_LINE] + HAND_WORKED[2:] + MALFORMED[5:]
        result = run_script("-o", self.out, "--min-skill-battles", "1",
                            stdin="\n".join(lines + [json.dumps(summary)]) + "\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("Traceback", result.stderr)
        self.assertIn(f"skipped {len(MALFORMED)} malformed line(s) and 1 error line(s)", result.stderr)
        self.assertIn("line 3 skipped: not JSON", result.stderr)
        self.assertNotIn("note:", result.stderr)  # the summary line agrees
        for chart in CHARTS:
            with self.subTest(chart=chart), open(os.path.join(self.out, chart), "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        with open(os.path.join(self.out, "summary.md"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn(f"| {len(lines) + 1} | 4 | 1 | {len(MALFORMED)} | 1 | 25.0% |", text)
        self.assertIn("| place | 3.5 | 3 | 1.3 | 3 | 6.1 | 1 | 7 |", text)
        self.assertIn("| reward | 100 | 95 | 52 | 95 | 152 | 40 | 170 |", text)
        self.assertIn("| skill_shield | 100.0% | 1 | 25.0% |", text)
        self.assertIn("- seed 5: battle did not end within 36000 frames", text)
        for chart in CHARTS:
            self.assertIn(f"]({chart})", text)

    def test_refuses_input_without_battles(self):
        empty = os.path.join(self.tmp.name, "empty.jsonl")
        only_bad = os.path.join(self.tmp.name, "bad.jsonl")
        fixture.write_lines(empty, [])
        fixture.write_lines(only_bad, MALFORMED[:2] + [ERROR_LINE])
        for path, message in [(empty, "no battle lines"), (only_bad, "no battle lines"),
                              (os.path.join(self.tmp.name, "missing.jsonl"), "cannot read")]:
            with self.subTest(path=os.path.basename(path)):
                result = run_script(path, "-o", self.out)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertNotIn("Traceback", result.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.out, "summary.md")))


class Career(unittest.TestCase):
    """Two tiny careers, one file each: the per-tier figures, the career facts and the career chart."""

    TIERS = ["Easy", "Easy", "Easy", "Medium", "Medium", "Hard", "Hard", "Hard"]
    FIRST = fixture.career_lines(TIERS, [1, 3, 2, 1, 5, 4, 1, 6],
                                 boxes=[(1, 0, 0), (1, 0, 1), (0, 0, 1), (1, 1, 0), (1, 1, 1)],
                                 forms=[["WOLF_1"], ["WOLF_1"], ["WOLF_1", "BEAR_1"]])
    SECOND = fixture.career_lines(TIERS[:6], [2, 1, 4, 6, 2, 1], boxes=[(1, 0, 0)],
                                  forms=[["WOLF_1"]] * 5 + [["WOLF_1", "BEAR_1"]], seed=100)

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.files = [os.path.join(self.tmp.name, name) for name in ("career-1.jsonl", "career-2.jsonl")]
        fixture.write_lines(self.files[0], self.FIRST, {"type": "summary", "completed": 8})
        fixture.write_lines(self.files[1], self.SECOND, {"type": "summary", "completed": 6})

    def read(self):
        run = report.Run()
        for number, path in enumerate(self.files):
            with open(path, encoding="utf-8") as f:
                report.read_lines(f, run, number, run.lines + 1)
        return run

    def test_win_rate_and_top_three_per_tier(self):
        rows = {t["tier"]: t for t in report.tier_table(self.read().battles)}
        self.assertEqual(list(rows), ["Easy", "Medium", "Hard"])
        # Easy: places 1, 3, 2 and 2, 1, 4; Medium: 1, 5 and 6, 2; Hard: 4, 1, 6 and 1.
        self.assertEqual({k: (r["battles"], r["wins"]) for k, r in rows.items()},
                         {"Easy": (6, 2), "Medium": (4, 1), "Hard": (4, 2)})
        self.assertAlmostEqual(rows["Easy"]["top3"], 5 / 6)
        self.assertAlmostEqual(rows["Medium"]["place"], 3.5)

    def test_career_facts_and_series(self):
        runs = report.careers(self.read().battles)
        self.assertEqual([len(r) for r in runs], [8, 6])
        facts = report.career_facts(runs)
        self.assertEqual((facts["boxes_won"], facts["boxes_lost"], facts["boxes_opened"]), (5, 2, 3))
        self.assertEqual(facts["forms"], 2)
        series = report.career_series(runs)
        # Battle 7 and 8 were played by the first career alone.
        self.assertEqual(len(series["place"]), 8)
        self.assertEqual(series["place"][0], 1.5)
        self.assertEqual(series["won"][-1], 4)
        self.assertEqual(series["tier"][:6], self.TIERS[:6])
        arrivals = {a["form"]: a for a in report.form_arrivals(runs)}
        self.assertEqual((arrivals["BEAR_1"]["careers"], arrivals["BEAR_1"]["median_battle"]), (2, 4.5))

    def test_report_draws_the_career(self):
        out = os.path.join(self.tmp.name, "report")
        result = run_script(*self.files, "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("note:", result.stderr)  # two summaries: no single one to compare with
        with open(os.path.join(out, "career.png"), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        with open(os.path.join(out, "summary.md"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn("| Easy | 6 | 2 | 33.3% | 83.3% | 2.17 |", text)
        self.assertIn("| 2 | 14 | 5 | 3 | 2 | 0 | 0 | 2 | 2 | 2 |", text)
        self.assertIn("| BEAR_1 | 2 of 2 | 4.5 |", text)
        self.assertIn("](career.png)", text)

    def test_after_leaves_out_each_careers_early_battles(self):
        out = os.path.join(self.tmp.name, "late")
        result = run_script(*self.files, "-o", out, "--after", "5")
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(out, "summary.md"), encoding="utf-8") as f:
            text = f.read()
        # Battles 6 to 8 of the first career (places 4, 1, 6) and the sixth of the second (1).
        self.assertIn("| Hard | 4 | 2 | 50.0% | 50.0% | 3.00 |", text)
        self.assertNotIn("| Easy |", text)

    def test_lines_of_no_career_draw_no_career_chart(self):
        out = os.path.join(self.tmp.name, "plain")
        plain = os.path.join(self.tmp.name, "plain.jsonl")
        fixture.write_lines(plain, HAND_WORKED)
        self.assertEqual(run_script(plain, "-o", out).returncode, 0)
        self.assertFalse(os.path.exists(os.path.join(out, "career.png")))


if __name__ == "__main__":
    unittest.main()
