"""Plausible `orb --simulate` lines for the balance report's tests (docs/simulate-lines.md)."""

import json
import random

SKILLS = ["skill_magnet", "skill_regen", "skill_shield", "skill_speed", "skill_spread", "skill_vampire"]
ENDS_LOSING = ["killed", "time_up"]


def battle_line(index, seed, place, kills, performance, reward_total, duration_s, skills, fighters=10,
                mode="QUICK_MATCH", settings="normal"):
    """One battle line with the given figures; the rest is filled in consistently."""
    win = place == 1
    soft = reward_total - reward_total // 5
    reward = [{"type": "Currency", "uid": "soft", "amount": soft},
              {"type": "Currency", "uid": "xp", "amount": reward_total - soft}]
    level = 1 + len(skills)
    line = {
        "type": "battle", "index": index, "seed": seed, "mode": mode, "settings": settings,
        "player": "bot", "arena": "arena_meadow", "fighters": fighters, "form": "form_sprout",
        "form_level": 2, "duration_s": duration_s, "frames": round(duration_s * 60),
        "result": "WIN" if win else "LOSE", "end": "last_standing" if win else ENDS_LOSING[index % 2],
        "place": place, "kills": kills, "performance": performance, "reward": reward,
        "reward_total": reward_total, "skills": skills, "level": level,
        "level_times_s": [round(duration_s * (i + 1) / (level + 1), 1) for i in range(level - 1)],
    }
    return json.dumps(line, separators=(",", ":"))


def random_lines(count, seed=1, fighters=10):
    """`count` battle lines drawn from a seeded generator: the same seed gives the same lines."""
    rng = random.Random(seed)
    lines = []
    for index in range(count):
        place = min(fighters, 1 + int(rng.expovariate(0.35)))
        kills = max(0, int(rng.gauss((fighters - place) / 3, 1)))
        performance = round(max(0.0, min(1.0, 1 - (place - 1) / fighters + rng.uniform(-0.1, 0.1))), 3)
        skills = rng.sample(SKILLS, rng.randint(0, 4))
        duration = round(rng.uniform(60, 240) * (1.2 if place == 1 else 1.0), 1)
        reward = int(200 * performance) + 10 * kills
        lines.append(battle_line(index, seed + index, place, kills, performance, reward, duration, skills,
                                 fighters))
    return lines


def write_lines(path, lines, summary=None):
    with open(path, "w", encoding="utf-8") as f:
        for line in lines:
            f.write(line + "\n")
        if summary is not None:
            f.write(json.dumps(summary, separators=(",", ":")) + "\n")


def career_lines(tiers, places, boxes=(), forms=(), seed=1):
    """A career on one player's saves: battle i was played at tiers[i] and placed places[i]; boxes[i] is
    (won, lost, opened in the lobby before) and forms[i] the forms owned after it (the last given
    holds on)."""
    lines = []
    for index, (tier, place) in enumerate(zip(tiers, places)):
        won, lost, opened = boxes[index] if index < len(boxes) else (0, 0, 0)
        owned = forms[min(index, len(forms) - 1)] if forms else ["WOLF_1"]
        line = json.loads(battle_line(index, seed + index, place, kills=1 if place == 1 else 0,
                                      performance=round(1 - place / 8, 3), reward_total=10 * (9 - place),
                                      duration_s=60.0, skills=[], fighters=8, settings="QM_" + tier))
        line.update({"tier": tier, "clock": f"2026-01-01T{12 + index // 3:02d}:{index % 3 * 20:02d}:00.0000000Z",
                     "forms_owned": owned,
                     "currencies": {"HARD": 10 + index, "RATING": 5 * index, "SOFT": 250 + 20 * index,
                                    "TASK_POINTS": index},
                     "league": "League_" + str(1 + index // 4), "boxes_won": won, "boxes_lost": lost,
                     "boxes_in_slots": 2,
                     "lobby": {"boxes_opened": opened, "boxes_rushed": 0, "boxes_started": 0,
                               "prizes_claimed": 0, "tasks_claimed": 0, "upgrades": 0, "branch": 0,
                               "branch_switched": False}})
        lines.append(json.dumps(line, separators=(",", ":")))
    return lines
