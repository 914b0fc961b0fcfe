"""The lobby: league badges, mode icons, entry-bar icons, counters' pills, markers and buttons."""

import os

import world
from svg import OUTLINE, Svg, darken, lighten, ngon, star_points

ol = world.ol
shade = world.shade
glow = world.glow

# League number -> (metal, rim, stars): bronze, silver, gold, crystal, champion.
LEAGUES = {
    1: ("#c9773a", "#7a3f1a", 1),
    2: ("#c8d2de", "#6b7788", 2),
    3: ("#ffc935", "#a86a0c", 3),
    4: ("#5fd4ff", "#1f6f9a", 4),
    5: ("#c36bff", "#5a1f8a", 5),
}


def shield_path(cx, top, w, h):
    x0, x1 = cx - w / 2, cx + w / 2
    return (f"M{x0},{top + 14} Q{cx},{top - 8} {x1},{top + 14} L{x1},{top + h * 0.5} "
            f"Q{x1},{top + h * 0.85} {cx},{top + h} Q{x0},{top + h * 0.85} {x0},{top + h * 0.5} Z")


def league(n):
    metal, rim, stars = LEAGUES[n]
    s = Svg(160, 160)
    glow(s, 80, 84, 78, metal, 0.35)
    s.path(shield_path(82, 18, 120, 132), fill="#000000", fill_opacity=0.3)
    s.path(shield_path(80, 12, 120, 132), fill=rim, **ol(6))
    s.path(shield_path(80, 22, 100, 112), fill=s.linear([(0, lighten(metal, 0.45)), (0.55, metal),
                                                         (1, darken(metal, 0.3))]))
    s.path(shield_path(80, 30, 80, 40), fill="#ffffff", fill_opacity=0.18)
    # the level number is drawn over the middle; the stars sit on the top rim
    s.circle(80, 84, 34, fill=darken(rim, 0.3), fill_opacity=0.55)
    for i in range(stars):
        x = 80 + (i - (stars - 1) / 2) * 22
        s.polygon(star_points(x, 14, 5, 11, 5), fill="#fff6c8", **ol(2.5))
    return s


def badge():
    s = Svg(64, 64)
    s.circle(32, 33, 29, fill="#000000", fill_opacity=0.3)
    s.circle(32, 31, 28, fill=s.linear([(0, "#ff6a6a"), (1, "#c8141e")]), stroke="#ffffff", stroke_width=4)
    return s


def pill(w=300, h=96, c="#0d1024"):
    s = Svg(w, h)
    r = h / 2 - 4
    s.rect(4, 6, w - 8, h - 8, rx=r, fill="#000000", fill_opacity=0.35)
    s.rect(4, 2, w - 8, h - 8, rx=r, fill=c, stroke="#ffffff", stroke_width=3, stroke_opacity=0.35)
    return s


def play_button(w=600, h=170):
    s = Svg(w, h)
    s.rect(6, 14, w - 12, h - 18, rx=40, fill="#000000", fill_opacity=0.35)
    s.rect(6, 6, w - 12, h - 18, rx=40, fill=s.linear([(0, "#fff07a"), (0.5, "#ffc21e"), (1, "#e88a0c")]),
           **ol(6))
    s.rect(30, 16, w - 60, (h - 18) * 0.36, rx=24, fill="#ffffff", fill_opacity=0.3)
    return s


def slot():
    s = Svg(128, 128)
    s.rect(6, 8, 116, 116, rx=24, fill="#000000", fill_opacity=0.3)
    s.rect(6, 4, 116, 116, rx=24, fill="#28305a", stroke="#ffffff", stroke_width=4, stroke_opacity=0.5)
    return s


def card(w=900, h=330):
    """A mode card's plate: white, so the card's colour tints it."""
    s = Svg(w, h)
    s.rect(8, 16, w - 16, h - 20, rx=44, fill="#000000", fill_opacity=0.35)
    s.rect(8, 8, w - 16, h - 20, rx=44, fill=s.linear([(0, "#ffffff"), (1, "#c8c8c8")]), stroke=OUTLINE,
           stroke_width=7)
    s.rect(36, 20, w - 72, (h - 20) * 0.3, rx=30, fill="#ffffff", fill_opacity=0.35)
    return s


def close():
    s = Svg(128, 128)
    s.circle(64, 68, 54, fill="#000000", fill_opacity=0.3)
    s.circle(64, 64, 54, fill=shade(s, "#ff4a5a"), **ol(5))
    for a in (45, -45):
        s.group(f"rotate({a} 64 64)")
        s.rect(56, 30, 16, 68, rx=6, fill="#ffffff", **ol(3))
        s.end()
    return s


def tick():
    s = Svg(128, 128)
    s.circle(64, 64, 54, fill=shade(s, "#3ac07a"), **ol(5))
    s.polyline([(36, 66), (56, 86), (94, 44)], fill="none", stroke="#ffffff", stroke_width=14, stroke_linecap="round",
               stroke_linejoin="round")
    return s


def heart():
    s = Svg(128, 128)
    s.path("M64,112 C20,80 8,56 14,38 C20,18 46,12 64,34 C82,12 108,18 114,38 C120,56 108,80 64,112 Z",
           fill=shade(s, "#ff4a5a"), **ol(6))
    s.ellipse(40, 42, 12, 8, fill="#ffffff", fill_opacity=0.5)
    return s


def sword():
    s = Svg(128, 128)
    s.group("rotate(45 64 64)")
    s.rect(56, 6, 16, 82, rx=4, fill=s.linear([(0, "#ffffff"), (1, "#9aa6ba")], 0, 0, 1, 0), **ol(5))
    s.rect(36, 84, 56, 12, rx=5, fill="#ffc935", **ol(5))
    s.rect(58, 96, 12, 22, rx=4, fill="#7a4a2a", **ol(4))
    s.end()
    return s


def no_ads():
    s = Svg(128, 128)
    s.circle(64, 66, 54, fill="#000000", fill_opacity=0.3)
    s.circle(64, 62, 54, fill=shade(s, "#3a8cff"), **ol(5))
    s.rect(34, 44, 60, 40, rx=8, fill="#ffffff", **ol(4))
    s.polygon([(56, 52), (56, 76), (76, 64)], fill="#3a8cff")
    s.line(28, 96, 100, 28, stroke=OUTLINE, stroke_width=16, stroke_linecap="round")
    s.line(28, 96, 100, 28, stroke="#ff4a5a", stroke_width=9, stroke_linecap="round")
    return s


def lock():
    s = Svg(128, 128)
    s.path("M38,60 L38,42 C38,20 90,20 90,42 L90,60", fill="none", stroke=OUTLINE, stroke_width=18)
    s.path("M38,60 L38,42 C38,20 90,20 90,42 L90,60", fill="none", stroke="#c8d2de", stroke_width=9)
    s.rect(24, 56, 80, 60, rx=12, fill=shade(s, "#ffc935"), **ol(5))
    s.circle(64, 80, 9, fill=OUTLINE)
    s.rect(60, 82, 8, 18, rx=3, fill=OUTLINE)
    return s


# ------------------------------------------------------------------------------------------ modes

def mode_quick_match():
    """Two crossed blasters' bolts: a quick fight."""
    s = Svg(128, 128)
    glow(s, 64, 64, 62, "#ffd24a", 0.4)
    s.polygon([(70, 8), (30, 70), (58, 70), (48, 120), (98, 52), (68, 52), (82, 8)], fill=shade(s, "#ffd24a"),
              **ol(6))
    return s


def mode_arcade():
    """A map flag on a hill: the campaign."""
    s = Svg(128, 128)
    s.path("M8,112 Q64,56 120,112 Z", fill=shade(s, "#3ac07a"), **ol(5))
    s.rect(60, 18, 8, 74, rx=3, fill="#7a4a2a", **ol(3))
    s.polygon([(68, 20), (108, 34), (68, 50)], fill=shade(s, "#ff4a5a"), **ol(4))
    return s


def mode_boss_duel():
    """A horned skull: the boss."""
    s = Svg(128, 128)
    glow(s, 64, 68, 62, "#ff4a5a", 0.35)
    s.path("M30,44 C14,34 12,14 20,6 C24,22 34,28 44,32 Z", fill="#f4f1ea", **ol(4))
    s.path("M98,44 C114,34 116,14 108,6 C104,22 94,28 84,32 Z", fill="#f4f1ea", **ol(4))
    s.path("M64,22 C94,22 106,42 104,64 C102,80 92,86 88,96 L88,108 L40,108 L40,96 C36,86 26,80 24,64 "
           "C22,42 34,22 64,22 Z", fill=shade(s, "#b04ad8"), **ol(5))
    s.ellipse(48, 66, 11, 13, fill=OUTLINE)
    s.ellipse(80, 66, 11, 13, fill=OUTLINE)
    s.circle(48, 64, 4, fill="#ff4a5a")
    s.circle(80, 64, 4, fill="#ff4a5a")
    for x in (52, 64, 76):
        s.rect(x - 4, 96, 8, 12, fill="#f4f1ea", **ol(2))
    return s


# ------------------------------------------------------------------------------------- entry bar

def entry_shop():
    s = Svg(128, 128)
    s.path("M20,52 L108,52 L98,112 L30,112 Z", fill=shade(s, "#3a8cff"), **ol(5))
    s.path("M44,52 C44,20 84,20 84,52", fill="none", stroke=OUTLINE, stroke_width=12)
    s.path("M44,52 C44,20 84,20 84,52", fill="none", stroke="#ffffff", stroke_width=6)
    s.polygon(star_points(64, 82, 5, 18, 8), fill="#ffd24a", **ol(3))
    return s


def entry_inventory():
    s = Svg(128, 128)
    for i, (x, y) in enumerate(((14, 20), (66, 20), (14, 70), (66, 70))):
        c = ("#ff9a1a", "#3ac07a", "#3a8cff", "#b04ad8")[i]
        s.rect(x, y, 48, 44, rx=10, fill=shade(s, c), **ol(4))
    return s


def entry_tasks():
    s = Svg(128, 128)
    s.rect(22, 14, 84, 104, rx=12, fill="#f4f1ea", **ol(5))
    s.rect(44, 6, 40, 18, rx=6, fill="#9aa6ba", **ol(4))
    for y in (44, 68, 92):
        s.polyline([(34, y), (40, y + 6), (50, y - 6)], fill="none", stroke="#3ac07a", stroke_width=6,
                   stroke_linecap="round", stroke_linejoin="round")
        s.rect(58, y - 4, 36, 8, rx=4, fill="#9aa6ba")
    return s


def entry_road():
    s = Svg(128, 128)
    s.path("M20,116 C20,80 108,84 100,52 C94,28 40,40 50,12", fill="none", stroke=OUTLINE, stroke_width=20,
           stroke_linecap="round")
    s.path("M20,116 C20,80 108,84 100,52 C94,28 40,40 50,12", fill="none", stroke="#ffd24a", stroke_width=11,
           stroke_linecap="round", stroke_dasharray="14 10")
    s.polygon(star_points(50, 16, 5, 16, 7), fill="#ffffff", **ol(3))
    return s


def entry_settings():
    s = Svg(128, 128)
    for a in range(0, 360, 45):
        s.group(f"rotate({a} 64 64)")
        s.rect(54, 8, 20, 24, rx=5, fill="#dfe6f2", **ol(4))
        s.end()
    s.circle(64, 64, 38, fill=shade(s, "#dfe6f2"), **ol(5))
    s.circle(64, 64, 14, fill="#28305a", **ol(4))
    return s


def stage_backdrop():
    """The lobby stage's back: a deep night gradient with a soft light behind the form."""
    s = Svg(512, 512)
    s.rect(0, 0, 512, 512, fill=s.linear([(0, "#1a2350"), (0.55, "#141a3a"), (1, "#0a0d1f")]))
    s.circle(256, 230, 250, fill=s.radial([(0, "#4a5cb0"), (0.5, "#2a3478"), (1, "#141a3a")]), fill_opacity=0.55)
    return s


def stage_floor():
    """The round stand the form stands on, seen from the front."""
    s = Svg(512, 200)
    s.ellipse(256, 112, 240, 80, fill="#000000", fill_opacity=0.35)
    s.ellipse(256, 100, 236, 78, fill=s.linear([(0, "#5566c8"), (1, "#222a66")]), stroke="#8fa0ff",
              stroke_width=6, stroke_opacity=0.7)
    s.ellipse(256, 92, 190, 56, fill=s.radial([(0, "#8fa0ff"), (1, "#3a4690")]), fill_opacity=0.6)
    return s


def tap_hand():
    """A pointing finger: tap here."""
    s = Svg(128, 128)
    s.circle(50, 34, 24, fill="#ffffff", fill_opacity=0.25)
    s.circle(50, 34, 12, fill="#ffffff", fill_opacity=0.5)
    s.path("M42,36 Q42,24 50,24 Q58,24 58,36 L58,60 L84,64 Q100,68 98,86 L94,110 Q92,120 80,120 L54,120 "
           "Q46,120 40,112 L22,88 Q16,78 26,74 Q34,72 42,80 Z", fill="#ffe0c0", **ol(5))
    return s


def up_arrow():
    s = Svg(64, 64)
    s.polygon([(32, 4), (60, 34), (42, 34), (42, 60), (22, 60), (22, 34), (4, 34)],
              fill=s.linear([(0, "#a8ff7a"), (1, "#2fb83a")]), **ol(4))
    return s


def entry_stats():
    """Three bars of a chart."""
    s = Svg(128, 128)
    for x, h, c in ((22, 48, "#5fd4ff"), (54, 76, "#ffc935"), (86, 98, "#ff6a6a")):
        s.rect(x, 112 - h, 24, h, rx=6, fill=shade(s, c), **ol(5))
    s.line(14, 114, 116, 114, stroke="#dfe6f2", stroke_width=6, stroke_linecap="round")
    return s


def write_all(art):
    out = {
        "lobby/Badge": badge(),
        "lobby/Pill": pill(),
        "lobby/PlayButton": play_button(),
        "lobby/ModeButton": play_button(300, 170),
        "lobby/Slot": slot(),
        "lobby/Card": card(),
        "lobby/Close": close(),
        "lobby/Tick": tick(),
        "lobby/Health": heart(),
        "lobby/Damage": sword(),
        "lobby/NoAds": no_ads(),
        "lobby/Lock": lock(),
        "lobby/Shop": entry_shop(),
        "lobby/Inventory": entry_inventory(),
        "lobby/Tasks": entry_tasks(),
        "lobby/Road": entry_road(),
        "lobby/Settings": entry_settings(),
        "lobby/Arcade": mode_arcade(),
        "lobby/StageBackdrop": stage_backdrop(),
        "lobby/StageFloor": stage_floor(),
        "lobby/TapHand": tap_hand(),
        "lobby/UpArrow": up_arrow(),
        "lobby/Stats": entry_stats(),
        "modes/QUICK_MATCH": mode_quick_match(),
        "modes/ARCADE": mode_arcade(),
        "modes/BOSS_DUEL": mode_boss_duel(),
    }
    for n in LEAGUES:
        out[f"leagues/League_{n}"] = league(n)
    for name, s in out.items():
        s.save(os.path.join(art, name + ".svg"))
    return len(out)
