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
