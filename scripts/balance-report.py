#!/usr/bin/python3
"""Balance report: charts and a Markdown summary from `orb --simulate` lines.

The line format is described in docs/simulate-lines.md. Usage:

    orb --simulate 1000 --seed 1 | scripts/balance-report.py -o report/
    scripts/balance-report.py runs.jsonl -o report/
    scripts/balance-report.py runs/career-*.jsonl -o report/    # one career per file

Each input file is one run. Lines of a career (`orb --simulate --data-dir`, which name the player's
holdings after each battle) also get the career charts: place and performance by battle with the
difficulty tiers shaded, currencies and forms owned, boxes won, opened and lost, the league by battle;
several careers are drawn as their mean by battle index.
"""

import argparse
import json
import math
import os
import sys

PROG = "balance-report"
# Lines whose problem is printed one by one; the rest are only counted.
SHOWN_PROBLEMS = 10
STAT_KEYS = [
    ("place", "place"),
    ("kills", "kills"),
    ("performance", "performance"),
    ("reward", "reward_total"),
    ("duration_s", "duration_s"),
]


class Battle:
    __slots__ = ("seed", "mode", "settings", "place", "kills", "performance", "reward_total",
                 "duration_s", "win", "end", "skills", "fighters", "index", "tier", "career", "run")

    def __init__(self, **fields):
        for key, value in fields.items():
            setattr(self, key, value)


class Run:
    """Everything read from the input: battles, error lines, skipped lines, the simulator's summary."""

    def __init__(self):
        self.battles = []
        self.errors = []  # (line number, seed, message)
        self.malformed = []  # (line number, reason)
        self.summary = None
        self.summaries = 0
        self.lines = 0
        self.runs = 0


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _is_number(value):
    return (_is_int(value) or isinstance(value, float)) and math.isfinite(value)


def parse_battle(obj):
    """A Battle from a decoded battle line, or raises ValueError saying which field is wrong."""

    def field(key, check, what):
        if key not in obj:
            raise ValueError(f"missing '{key}'")
        value = obj[key]
        if not check(value):
            raise ValueError(f"'{key}' is not {what}")
        return value

    place = field("place", lambda v: _is_int(v) and v >= 1, "an integer >= 1")
    kills = field("kills", lambda v: _is_int(v) and v >= 0, "an integer >= 0")
    performance = field("performance", _is_number, "a number")
    duration = field("duration_s", lambda v: _is_number(v) and v >= 0, "a number >= 0")
    result = field("result", lambda v: v in ("WIN", "LOSE"), "\"WIN\" or \"LOSE\"")
    skills = field("skills", lambda v: isinstance(v, list) and all(isinstance(s, str) for s in v),
                   "a list of strings")
    if "reward_total" in obj:
        reward_total = field("reward_total", _is_number, "a number")
    else:
        reward = field("reward", lambda v: isinstance(v, list)
                       and all(isinstance(i, dict) and _is_number(i.get("amount")) for i in v),
                       "a list of items with amounts")
        reward_total = sum(i["amount"] for i in reward)
    text = lambda key: obj[key] if isinstance(obj.get(key), str) else "?"
    return Battle(seed=obj.get("seed"), mode=text("mode"), settings=text("settings"), place=place,
                  kills=kills, performance=float(performance), reward_total=reward_total,
                  duration_s=float(duration), win=result == "WIN", end=text("end"), skills=skills,
                  fighters=obj["fighters"] if _is_int(obj.get("fighters")) else None,
                  index=obj["index"] if _is_int(obj.get("index")) else None,
                  tier=obj["tier"] if isinstance(obj.get("tier"), str) and obj["tier"] else None,
                  career=parse_career(obj), run=0)


def parse_career(obj):
    """The holdings a career line carries after its battle, or None for a line without them."""
    currencies, forms, lobby = obj.get("currencies"), obj.get("forms_owned"), obj.get("lobby")
    if not (isinstance(currencies, dict) and isinstance(forms, list) and isinstance(lobby, dict)):
        return None
    count = lambda v: v if _is_int(v) and v >= 0 else 0
    league = obj.get("league") if isinstance(obj.get("league"), str) else ""
    digits = "".join(c for c in league if c.isdigit())
    return {
        "currencies": {k: v for k, v in currencies.items() if _is_number(v)},
        "forms": len([f for f in forms if isinstance(f, str)]),
        "owned": [f for f in forms if isinstance(f, str)],
        "league": int(digits) if digits else 0,
        "boxes_won": count(obj.get("boxes_won")),
        "boxes_lost": count(obj.get("boxes_lost")),
        "boxes_opened": count(lobby.get("boxes_opened")),
        "prizes": count(lobby.get("prizes_claimed")),
        "upgrades": count(lobby.get("upgrades")),
        "form_level": obj["form_level"] if _is_int(obj.get("form_level")) else 1,
    }


def read_lines(stream, run=None, run_number=0, first_line=1):
    run = run or Run()
    for number, raw in enumerate(stream, start=first_line):
        run.lines = number
        line = raw.strip()
        if not line:
            continue
        try:
            obj = json.loads(line)
        except ValueError as e:
            run.malformed.append((number, f"not JSON ({e.msg})"))
            continue
        if not isinstance(obj, dict):
            run.malformed.append((number, "not a JSON object"))
            continue
        kind = obj.get("type")
        if kind == "battle":
            try:
                battle = parse_battle(obj)
                battle.run = run_number
                run.battles.append(battle)
            except ValueError as e:
                run.malformed.append((number, f"battle line: {e}"))
        elif kind == "error":
            message = obj.get("error") if isinstance(obj.get("error"), str) else "(no message)"
            run.errors.append((number, obj.get("seed"), message))
        elif kind == "summary":
            run.summary = obj
            run.summaries += 1
        else:
            run.malformed.append((number, f"unknown type {kind!r}"))
    return run


def percentile(sorted_values, q):
    """Linear interpolation between closest ranks (numpy's default), as the simulator computes it."""
    if not sorted_values:
        return 0.0
    h = (len(sorted_values) - 1) * q
    low = math.floor(h)
    high = min(low + 1, len(sorted_values) - 1)
    return sorted_values[low] + (h - low) * (sorted_values[high] - sorted_values[low])


def describe(values):
    ordered = sorted(values)
    if not ordered:
        return {k: 0.0 for k in ("mean", "median", "p10", "p50", "p90", "min", "max")}
    median = percentile(ordered, 0.5)
    return {
        "mean": sum(ordered) / len(ordered),
        "median": median,
        "p10": percentile(ordered, 0.1),
        "p50": median,
        "p90": percentile(ordered, 0.9),
        "min": ordered[0],
        "max": ordered[-1],
    }


def statistics(battles):
    wins = sum(1 for b in battles if b.win)
    return {
        "battles": len(battles),
        "wins": wins,
        "win_rate": wins / len(battles) if battles else 0.0,
        "stats": {name: describe([getattr(b, attr) for b in battles]) for name, attr in STAT_KEYS},
    }


def skill_table(battles):
    """Per skill: battles that took it (once or more), wins among them; sorted by id."""
    table = {}
    for b in battles:
        for skill in sorted(set(b.skills)):
            taken, wins = table.get(skill, (0, 0))
            table[skill] = (taken + 1, wins + (1 if b.win else 0))
    return [{"skill": s, "battles": n, "wins": w, "pick_rate": n / len(battles), "win_rate": w / n}
            for s, (n, w) in sorted(table.items())]


def ranked_skills(skills, min_battles, count):
    """The best and worst skills by win rate among those with enough battles to mean something."""
    eligible = [s for s in skills if s["battles"] >= min_battles]
    # Few skills: split them so no skill is listed as both top and bottom.
    count = min(count, max(1, len(eligible) // 2))
    best = sorted(eligible, key=lambda s: (-s["win_rate"], -s["battles"], s["skill"]))[:count]
    worst = sorted(eligible, key=lambda s: (s["win_rate"], -s["battles"], s["skill"]))[:count]
    if len(eligible) < 2:
        worst = []
    return best, worst


TIER_ORDER = ["Easy", "Medium", "Hard", "VeryHard"]


def tier_table(battles):
    """Per difficulty tier (or settings, for battles of no tier): battles, wins, top three, mean place."""
    groups = {}
    for b in battles:
        groups.setdefault(b.tier or b.settings, []).append(b)
    order = lambda key: (TIER_ORDER.index(key) if key in TIER_ORDER else len(TIER_ORDER), key)
    rows = []
    for key in sorted(groups, key=order):
        group = groups[key]
        wins = sum(1 for b in group if b.win)
        rows.append({"tier": key, "battles": len(group), "wins": wins, "win_rate": wins / len(group),
                     "top3": sum(1 for b in group if b.place <= 3) / len(group),
                     "place": sum(b.place for b in group) / len(group)})
    return rows


def careers(battles):
    """The career battles of each run, in battle order; runs without career lines are left out."""
    by_run = {}
    for b in battles:
        if b.career is not None and b.index is not None:
            by_run.setdefault(b.run, []).append(b)
    return [sorted(group, key=lambda b: b.index) for _, group in sorted(by_run.items())]


def career_series(runs):
    """Per battle index, over the careers that reached it: the mean of each figure, cumulative counts
    for the boxes, and the most common tier."""
    length = max(len(r) for r in runs)
    series = {k: [] for k in ("place", "performance", "SOFT", "HARD", "RATING", "forms", "league",
                              "won", "opened", "lost", "tier")}
    totals = [{"won": 0, "opened": 0, "lost": 0} for _ in runs]
    for i in range(length):
        present = [(n, r[i]) for n, r in enumerate(runs) if i < len(r)]
        for n, b in present:
            totals[n]["won"] += b.career["boxes_won"]
            totals[n]["opened"] += b.career["boxes_opened"]
            totals[n]["lost"] += b.career["boxes_lost"]
        mean = lambda f: sum(f(b) for _, b in present) / len(present)
        series["place"].append(mean(lambda b: b.place))
        series["performance"].append(mean(lambda b: b.performance))
        for uid in ("SOFT", "HARD", "RATING"):
            series[uid].append(mean(lambda b: b.career["currencies"].get(uid, 0)))
        series["forms"].append(mean(lambda b: b.career["forms"]))
        series["league"].append(mean(lambda b: b.career["league"]))
        for key in ("won", "opened", "lost"):
            series[key].append(sum(totals[n][key] for n, _ in present) / len(present))
        tiers = [b.tier or b.settings for _, b in present]
        series["tier"].append(max(sorted(set(tiers)), key=tiers.count))
    return series


def career_facts(runs):
    """What the careers ended with: battles, boxes won, opened and lost, forms owned, league."""
    last = [r[-1] for r in runs]
    total = lambda key: sum(b.career[key] for r in runs for b in r)
    return {
        "careers": len(runs),
        "battles": sum(len(r) for r in runs),
        "boxes_won": total("boxes_won"),
        "boxes_opened": total("boxes_opened"),
        "boxes_lost": total("boxes_lost"),
        "prizes": total("prizes"),
        "upgrades": total("upgrades"),
        "forms": sum(b.career["forms"] for b in last) / len(last),
        "league": sum(b.career["league"] for b in last) / len(last),
        "form_level": sum(b.career["form_level"] for b in last) / len(last),
    }


def form_arrivals(runs):
    """Per form owned in some career: the careers that came to own it and the median battle (1-based)
    after which they first did; forms are listed in the order careers first met them."""
    first = {}
    for r in runs:
        seen = set()
        for position, b in enumerate(r, start=1):
            for form in b.career["owned"]:
                if form not in seen:
                    seen.add(form)
                    first.setdefault(form, []).append(position)
    return [{"form": form, "careers": len(at), "median_battle": percentile(sorted(at), 0.5)}
            for form, at in first.items()]


# ---- charts -----------------------------------------------------------------------------------------

TIER_COLOURS = {"Easy": "#D6EFD0", "Medium": "#FCEBC4", "Hard": "#F6CFCB", "VeryHard": "#E3D3F0"}


def rolling(values, window=10):
    """The mean of each value with the ones before it, up to `window` in all."""
    return [sum(values[max(0, i - window + 1):i + 1]) / (i + 1 - max(0, i - window + 1))
            for i in range(len(values))]


def write_career_chart(runs, plt, save):
    series = career_series(runs)
    x = list(range(1, len(series["place"]) + 1))
    fig, axes = plt.subplots(4, 1, figsize=(10, 11), sharex=True)
    label = f"{len(runs)} careers, mean by battle" if len(runs) > 1 else "one career"

    # The difficulty tiers as shaded spans behind every panel, labelled once in the first.
    spans, start = [], 0
    for i in range(1, len(x) + 1):
        if i == len(x) or series["tier"][i] != series["tier"][start]:
            spans.append((start + 0.5, i + 0.5, series["tier"][start]))
            start = i
    seen = set()
    for ax in axes:
        for low, high, tier in spans:
            legend = tier if ax is axes[0] and tier not in seen else None
            if ax is axes[0]:
                seen.add(tier)
            ax.axvspan(low, high, color=TIER_COLOURS.get(tier, "#E8E8E8"), zorder=0, label=legend)

    ax = axes[0]
    ax.plot(x, series["place"], color="#4C72B0", linewidth=0.6, alpha=0.35)
    ax.plot(x, rolling(series["place"]), color="#4C72B0", linewidth=1.6, label="place (10-battle mean)")
    ax.invert_yaxis()
    ax.set_ylabel("Place (1 = best)")
    twin = ax.twinx()
    twin.plot(x, rolling(series["performance"]), color="#55A868", linewidth=1.6)
    twin.set_ylim(0, 1)
    twin.set_ylabel("Performance", color="#55A868")
    ax.legend(loc="upper left", fontsize=8, ncol=5)
    ax.set_title(f"Career: place and performance by battle ({label}; tiers shaded)")

    ax = axes[1]
    for uid, colour in (("SOFT", "#DD8452"), ("HARD", "#8172B2"), ("RATING", "#937860")):
        ax.plot(x, series[uid], color=colour, label=uid)
    ax.set_ylabel("Held after the battle")
    twin = ax.twinx()
    twin.step(x, series["forms"], color="black", where="mid", label="forms owned")
    twin.set_ylabel("Forms owned")
    lines = ax.get_legend_handles_labels()[0] + twin.get_legend_handles_labels()[0]
    ax.legend(lines, ["SOFT", "HARD", "RATING", "forms owned"], loc="upper left", fontsize=8)
    ax.set_title("Currencies and forms owned")

    ax = axes[2]
    for key, colour, text in (("won", "#4C72B0", "won"), ("opened", "#55A868", "opened"),
                              ("lost", "#C44E52", "lost to full slots")):
        ax.plot(x, series[key], color=colour, label=text)
    ax.set_ylabel("Boxes (cumulative)")
    ax.legend(loc="upper left", fontsize=8)
    ax.set_title("Loot boxes won, opened and lost")

    ax = axes[3]
    ax.step(x, series["league"], color="#2F6FD0", where="mid")
    ax.set_ylabel("League")
    ax.set_xlabel("Battle of the career")
    ax.set_title("League reached")
    save(fig, "career.png", "Career")


def _bins(values, most=40):
    """Bin edges for a continuous histogram: Freedman-Diaconis width, between 5 and `most` bins."""
    ordered = sorted(values)
    low, high = ordered[0], ordered[-1]
    if high <= low:
        return [low - 0.5, low + 0.5]
    iqr = percentile(ordered, 0.75) - percentile(ordered, 0.25)
    width = 2 * iqr / len(ordered) ** (1 / 3) if iqr > 0 else 0
    count = int(math.ceil((high - low) / width)) if width > 0 else int(math.sqrt(len(ordered)))
    count = max(5, min(most, count))
    step = (high - low) / count
    return [low + i * step for i in range(count + 1)]


class MissingMatplotlib(Exception):
    pass


def write_charts(battles, skills, folder, runs=()):
    try:
        import matplotlib
    except ImportError:
        raise MissingMatplotlib() from None

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.ticker import MaxNLocator, PercentFormatter

    n = len(battles)
    written = {}

    def save(fig, name, title):
        path = os.path.join(folder, name)
        fig.tight_layout()
        fig.savefig(path, dpi=100)
        plt.close(fig)
        written[name] = title

    # Places are whole numbers: one bar per place, every place up to the field size shown.
    places = [b.place for b in battles]
    most = max(places + [b.fighters for b in battles if b.fighters])
    fig, ax = plt.subplots(figsize=(8, 4.5))
    counts = [places.count(p) for p in range(1, most + 1)]
    ax.bar(range(1, most + 1), counts, color="#4C72B0", edgecolor="black")
    ax.set_xticks(range(1, most + 1))
    ax.yaxis.set_major_locator(MaxNLocator(integer=True))
    ax.set_title(f"Place reached ({n} battles)")
    ax.set_xlabel("Place (1 = best)")
    ax.set_ylabel("Battles")
    save(fig, "place_histogram.png", "Place reached")

    for attr, name, title, xlabel, colour in (
        ("performance", "performance_histogram.png", "Performance", "Performance (as the mode computed it)",
         "#55A868"),
        ("duration_s", "duration_histogram.png", "Battle duration", "Simulated seconds", "#8172B2"),
    ):
        values = [getattr(b, attr) for b in battles]
        fig, ax = plt.subplots(figsize=(8, 4.5))
        ax.hist(values, bins=_bins(values), color=colour, edgecolor="black")
        median = percentile(sorted(values), 0.5)
        ax.axvline(median, color="black", linestyle="--", label=f"median {median:.3g}")
        ax.legend()
        ax.yaxis.set_major_locator(MaxNLocator(integer=True))
        ax.set_title(f"{title} ({n} battles)")
        ax.set_xlabel(xlabel)
        ax.set_ylabel("Battles")
        save(fig, name, title)

    present = sorted(set(places))
    fig, ax = plt.subplots(figsize=(8, 4.5))
    ax.boxplot([[b.reward_total for b in battles if b.place == p] for p in present], labels=present)
    ax.set_title("Reward by place (sum of reward item amounts)")
    ax.set_xlabel("Place (1 = best)")
    ax.set_ylabel("Reward total")
    save(fig, "reward_by_place.png", "Reward by place")

    if skills:
        by_pick = sorted(skills, key=lambda s: (s["pick_rate"], s["skill"]))
        height = max(3, 0.35 * len(by_pick) + 1.5)
        fig, ax = plt.subplots(figsize=(8, height))
        ax.barh([s["skill"] for s in by_pick], [s["pick_rate"] for s in by_pick], color="#DD8452",
                edgecolor="black")
        ax.xaxis.set_major_formatter(PercentFormatter(1.0))
        ax.set_xlim(0, 1)
        ax.set_title(f"Skill pick rate (share of {n} battles that took the skill)")
        ax.set_xlabel("Battles that took it")
        ax.set_ylabel("Skill")
        save(fig, "skill_pick_rate.png", "Skill pick rate")

        by_win = sorted(skills, key=lambda s: (s["win_rate"], s["skill"]))
        overall = sum(1 for b in battles if b.win) / n
        fig, ax = plt.subplots(figsize=(8, height))
        bars = ax.barh([s["skill"] for s in by_win], [s["win_rate"] for s in by_win], color="#C44E52",
                       edgecolor="black")
        for bar, s in zip(bars, by_win):
            ax.text(bar.get_width() + 0.01, bar.get_y() + bar.get_height() / 2, f"n={s['battles']}",
                    va="center", fontsize=8, bbox={"facecolor": "white", "edgecolor": "none", "pad": 1})
        ax.axvline(overall, color="black", linestyle="--", label=f"all battles {overall:.0%}", zorder=0)
        ax.legend(loc="lower right")
        ax.xaxis.set_major_formatter(PercentFormatter(1.0))
        ax.set_xlim(0, 1.1)
        ax.set_title("Win rate of battles that took the skill")
        ax.set_xlabel("Win rate")
        ax.set_ylabel("Skill")
        save(fig, "skill_win_rate.png", "Win rate by skill")
    if runs:
        write_career_chart(runs, plt, save)
    return written


# ---- summary ----------------------------------------------------------------------------------------


def _fmt(value):
    return f"{value:.4g}" if isinstance(value, float) else str(value)


def _tally(values):
    counts = {}
    for v in values:
        counts[v] = counts.get(v, 0) + 1
    return ", ".join(f"{k} {v}" for k, v in sorted(counts.items()))


def write_summary(run, stats, skills, charts, folder, min_skill_battles, source, runs=()):
    best, worst = ranked_skills(skills, min_skill_battles, 5)
    out = [f"# Balance report", "", f"Source: `{source}`", ""]
    out += [
        "| Lines | Battles | Error lines | Malformed lines skipped | Wins | Win rate |",
        "|---|---|---|---|---|---|",
        f"| {run.lines} | {stats['battles']} | {len(run.errors)} | {len(run.malformed)} | "
        f"{stats['wins']} | {stats['win_rate']:.1%} |",
        "",
        f"Modes: {_tally(b.mode for b in run.battles)}. Settings: {_tally(b.settings for b in run.battles)}. "
        f"Ends: {_tally(b.end for b in run.battles)}.",
        "",
        "| Statistic | mean | median | p10 | p50 | p90 | min | max |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for name, _ in STAT_KEYS:
        s = stats["stats"][name]
        out.append(f"| {name} | " + " | ".join(_fmt(s[k]) for k in
                                               ("mean", "median", "p10", "p50", "p90", "min", "max")) + " |")
    out.append("")
    out += ["Win rate by difficulty tier (the settings' name for battles of no tier):", "",
            "| Tier | Battles | Wins | Win rate | Top three | Mean place |", "|---|---|---|---|---|---|"]
    out += [f"| {t['tier']} | {t['battles']} | {t['wins']} | {t['win_rate']:.1%} | {t['top3']:.1%} | "
            f"{t['place']:.2f} |" for t in tier_table(run.battles)]
    out.append("")
    if runs:
        f = career_facts(runs)
        out += ["Careers (the player's lobby between battles):", "",
                "| Careers | Battles | Boxes won | opened | lost to full slots | Road prizes | Upgrades | "
                "Forms owned at the end | Upgrade level at the end | League at the end |",
                "|---|---|---|---|---|---|---|---|---|---|",
                f"| {f['careers']} | {f['battles']} | {f['boxes_won']} | {f['boxes_opened']} | "
                f"{f['boxes_lost']} | {f['prizes']} | {f['upgrades']} | {f['forms']:.3g} | "
                f"{f['form_level']:.3g} | {f['league']:.3g} |", "",
                "Forms owned: careers that came to own each, and the median battle after which they did:", "",
                "| Form | Careers | Median battle |", "|---|---|---|"]
        out += [f"| {a['form']} | {a['careers']} of {len(runs)} | {_fmt(a['median_battle'])} |"
                for a in form_arrivals(runs)]
        out.append("")
    if best:
        out += [f"Skills by win rate (taken in at least {min_skill_battles} battles):", ""]
        for label, rows in (("Top", best), ("Bottom", worst)) if worst else (("Top", best),):
            out += [f"| {label} skill | Win rate | Battles | Pick rate |", "|---|---|---|---|"]
            out += [f"| {s['skill']} | {s['win_rate']:.1%} | {s['battles']} | {s['pick_rate']:.1%} |"
                    for s in rows]
            out.append("")
    else:
        out += [f"No skill was taken in {min_skill_battles} or more battles.", ""]
    if run.errors:
        out += ["Battles that errored (replay with `orb --simulate 1 --seed <seed>`):", ""]
        out += [f"- seed {seed}: {message}" for _, seed, message in run.errors[:20]]
        if len(run.errors) > 20:
            out.append(f"- … and {len(run.errors) - 20} more")
        out.append("")
    for name, title in charts.items():
        out += [f"![{title}]({name})", ""]
    with open(os.path.join(folder, "summary.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(out).rstrip("\n") + "\n")


def check_against_summary(run, stats):
    """The simulator's own summary should agree with what we computed; say so when it does not."""
    summary = run.summary
    # Several runs carry a summary each; the battles read are their sum.
    if summary is None or run.summaries != 1:
        return
    expected = summary.get("completed")
    if _is_int(expected) and expected != stats["battles"]:
        print(f"{PROG}: note: the summary line counts {expected} battle(s), {stats['battles']} were read",
              file=sys.stderr)
    elif _is_number(summary.get("win_rate")) and abs(summary["win_rate"] - stats["win_rate"]) > 1e-6:
        print(f"{PROG}: note: the summary line's win rate {summary['win_rate']} differs from "
              f"{stats['win_rate']:.6g} computed from the battle lines", file=sys.stderr)


def main(argv=None):
    parser = argparse.ArgumentParser(prog=PROG, description="Charts and a summary from orb --simulate lines.")
    parser.add_argument("input", nargs="*", default=["-"],
                        help="files of lines, one run each (default: standard input)")
    parser.add_argument("-o", "--output", required=True, help="folder for the PNG charts and summary.md")
    parser.add_argument("--min-skill-battles", type=int, default=10,
                        help="battles a skill needs to be ranked by win rate (default 10)")
    parser.add_argument("--after", type=int, default=0, metavar="N",
                        help="leave out the first N battles of each run (a career's early battles)")
    args = parser.parse_args(argv)
    if args.after < 0:
        parser.error("--after must be 0 or more")
    if args.min_skill_battles < 1:
        parser.error("--min-skill-battles must be 1 or more")

    run = Run()
    for number, name in enumerate(args.input):
        try:
            if name == "-":
                sys.stdin.reconfigure(encoding="utf-8", errors="replace")
                read_lines(sys.stdin, run, number, run.lines + 1)
            else:
                with open(name, encoding="utf-8", errors="replace") as stream:
                    read_lines(stream, run, number, run.lines + 1)
        except OSError as e:
            print(f"{PROG}: cannot read {name}: {e.strerror}", file=sys.stderr)
            return 1
    run.runs = len(args.input)
    if args.after:
        run.battles = [b for b in run.battles if b.index is not None and b.index >= args.after]
    source = "standard input" if args.input == ["-"] else ", ".join(args.input[:3]) + (
        f" and {len(args.input) - 3} more" if len(args.input) > 3 else "")

    for number, reason in run.malformed[:SHOWN_PROBLEMS]:
        print(f"{PROG}: line {number} skipped: {reason}", file=sys.stderr)
    if run.malformed or run.errors:
        print(f"{PROG}: skipped {len(run.malformed)} malformed line(s) and {len(run.errors)} error line(s)",
              file=sys.stderr)
    if not run.battles:
        print(f"{PROG}: no battle lines in {source} ({run.lines} line(s) read); nothing to report",
              file=sys.stderr)
        return 1

    try:
        os.makedirs(args.output, exist_ok=True)
        stats = statistics(run.battles)
        check_against_summary(run, stats)
        skills = skill_table(run.battles)
        runs = careers(run.battles)
        charts = write_charts(run.battles, skills, args.output, runs)
        write_summary(run, stats, skills, charts, args.output, args.min_skill_battles, source, runs)
    except OSError as e:
        print(f"{PROG}: cannot write to {args.output}: {e.strerror}", file=sys.stderr)
        return 1
    except MissingMatplotlib:
        print(f"{PROG}: matplotlib is missing for {sys.executable}; install Debian's python3-matplotlib "
              "(scripts/setup.sh does) and run this script with /usr/bin/python3", file=sys.stderr)
        return 1
    print(f"{PROG}: {stats['battles']} battle(s), win rate {stats['win_rate']:.1%}; wrote summary.md and "
          f"{len(charts)} chart(s) to {args.output}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
