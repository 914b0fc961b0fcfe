#!/usr/bin/env python3
"""Writes every picture under content/art/ from the drawing code beside this file.

Run from anywhere: scripts/art/make_art.py. The output is deterministic (fixed seeds), so the
committed SVGs change only when the drawing code does."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "content", "art")

import arcade  # noqa: E402
import badges  # noqa: E402
import forms  # noqa: E402
import hud  # noqa: E402
import inventory  # noqa: E402
import lobby  # noqa: E402
import sales  # noqa: E402
import world  # noqa: E402


def write_forms():
    with open(os.path.join(ROOT, "content", "configs", "EvolutionConfig.json")) as f:
        config = json.load(f)
    count = 0
    for form in config["AllForms"]:
        uid = form["Unit"]["UID"]
        kind = uid.rsplit("_", 1)[0]
        draw = forms.BRANCHES.get(kind)
        if draw is None:
            raise SystemExit(f"no creature drawing for branch kind {kind} (form {uid})")
        row = max(0, min(4, int(form["Lvl"])))
        draw(row).save(os.path.join(ART, "forms", uid + ".svg"))
        count += 1
    return count


def main():
    n = write_forms()
    n += world.write_all(ART)
    n += hud.write_all(ART)
    n += badges.write_all(ART)
    n += arcade.write_all(ART)
    n += lobby.write_all(ART)
    n += inventory.write_all(ART)
    n += sales.write_all(ART, ROOT)
    print(f"wrote {n} pictures under {ART}")


if __name__ == "__main__":
    main()
