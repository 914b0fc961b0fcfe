"""The arcade's pictures: the supply point's camp (floor, action pads, props), the stage track's
markers and the boss."""

import math
import os

from svg import OUTLINE, Svg, darken, lighten, ngon, star_points


def ol(w=4):
    return dict(stroke=OUTLINE, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")


def glow(s, cx, cy, r, c, a=0.7):
    s.circle(cx, cy, r, fill=s.radial([(0, c, a), (0.5, c, a * 0.4), (1, c, 0)]))


def shade(s, c, cx=0.38, cy=0.32):
    return s.radial([(0, lighten(c, 0.5)), (0.55, c), (1, darken(c, 0.35))], cx=cx, cy=cy, r=0.75)


# ------------------------------------------------------------------------------------ the camp

def camp_floor():
    """A round clearing of trampled earth in grass, a stone ring at its edge (not tiled: one picture)."""
    s = Svg(512, 512)
    s.rect(0, 0, 512, 512, fill="#2f5a2a")
    for i in range(26):
        a = i * 2.4
        r = 150 + (i * 37) % 90
        s.ellipse(256 + r * math.cos(a), 256 + r * math.sin(a), 30 + i % 5 * 6, 20 + i % 4 * 5,
                  fill="#3b6d33", fill_opacity=0.7)
    s.circle(256, 256, 226, fill=s.radial([(0, "#b08a5a"), (0.75, "#9a7448"), (1, "#6e5234")]))
    for i in range(18):
        a = i * math.tau / 18
        s.ellipse(256 + 214 * math.cos(a), 256 + 214 * math.sin(a), 14, 11, fill="#8d8a84", **ol(3))
    for i in range(40):
        a = i * 1.7
        r = (i * 53) % 190
        s.circle(256 + r * math.cos(a), 256 + r * math.sin(a), 3 + i % 3, fill="#7f6340", fill_opacity=0.6)
    # A worn path to the exit at the top (the world's +y is up, the picture's top).
    s.path("M226,40 L286,40 L276,150 L236,150 Z", fill="#8a6a44", fill_opacity=0.8)
    return s


def pad(color, symbol):
    s = Svg(128, 128)
    glow(s, 64, 64, 64, color, 0.55)
    s.circle(64, 64, 46, fill=shade(s, darken(color, 0.2)), **ol(5))
    s.circle(64, 64, 36, fill="none", stroke=lighten(color, 0.5), stroke_width=3, stroke_dasharray="8 6")
    symbol(s)
    return s


def plus(s):
    s.rect(56, 38, 16, 52, rx=3, fill="#ffffff", **ol(2))
    s.rect(38, 56, 52, 16, rx=3, fill="#ffffff", **ol(2))


def book(s):
    s.path("M36,48 L62,42 L62,88 L36,94 Z", fill="#fff3c4", **ol(3))
    s.path("M92,48 L66,42 L66,88 L92,94 Z", fill="#ffe08a", **ol(3))
    s.polygon(star_points(64, 30, 5, 11, 5), fill="#ffd23a", **ol(2))


def arrow(s):
    s.path("M64,30 L92,62 L74,62 L74,96 L54,96 L54,62 L36,62 Z", fill="#ffffff", **ol(3))


def portal():
    s = Svg(128, 128)
    glow(s, 64, 64, 64, "#7be0ff", 0.7)
    s.ellipse(64, 64, 48, 48, fill=s.radial([(0, "#e8fbff"), (0.5, "#5fc8ff"), (1, "#2a4fd0")]), **ol(5))
    for i in range(3):
        s.circle(64, 64, 34 - i * 10, fill="none", stroke="#ffffff", stroke_width=2, stroke_opacity=0.6)
    arrow(s)
    return s


def tent():
    s = Svg(128, 128)
    s.ellipse(70, 100, 48, 14, fill="#000000", fill_opacity=0.25)
    s.polygon([(14, 98), (64, 18), (114, 98)], fill=shade(s, "#c8643a"), **ol(5))
    s.polygon([(64, 18), (52, 98), (76, 98)], fill="#5a2a1a", **ol(3))
    s.line(64, 18, 64, 8, **ol(4))
    s.polygon([(64, 8), (84, 13), (64, 18)], fill="#ffd23a", **ol(2))
    return s


def crate():
    s = Svg(128, 128)
    s.rect(24, 28, 84, 84, rx=6, fill="#000000", fill_opacity=0.25)
    s.rect(18, 20, 84, 84, rx=6, fill=shade(s, "#b8844a"), **ol(5))
    s.line(18, 20, 102, 104, **ol(4))
    s.line(102, 20, 18, 104, **ol(4))
    s.rect(44, 46, 32, 32, rx=4, fill="#ff3b5c", **ol(3))
    s.rect(56, 50, 8, 24, fill="#ffffff")
    s.rect(48, 58, 24, 8, fill="#ffffff")
    return s


def campfire():
    s = Svg(128, 128)
    glow(s, 64, 68, 60, "#ffae2b", 0.7)
    for a in (20, 80, 140):
        x = 64 + 34 * math.cos(math.radians(a))
        y = 78 + 12 * math.sin(math.radians(a))
        s.line(64, 80, x, y, stroke="#6b3d1e", stroke_width=12, stroke_linecap="round")
    for x, y in ngon(64, 80, 8, 36):
        s.ellipse(x, y, 9, 7, fill="#8d8a84", **ol(2))
    s.path("M64,24 C84,48 86,64 76,80 C72,70 68,66 64,62 C60,66 56,70 52,80 C42,64 44,48 64,24 Z",
           fill=s.linear([(0, "#fff3a0"), (0.5, "#ffae2b"), (1, "#ff5a1f")]), **ol(3))
    return s


# ------------------------------------------------------------------------------------ stage track

def stage_marker(flag=False, boss=False):
    s = Svg(128, 128)
    s.circle(64, 64, 52, fill="#ffffff", **ol(6))
    s.circle(64, 64, 40, fill="none", stroke="#d8dce6", stroke_width=4)
    if boss:
        # A horned skull: the boss's stage (white, tinted by the track).
        s.path("M32,46 L22,22 L46,36 Z", fill="#ffffff", **ol(3))
        s.path("M96,46 L106,22 L82,36 Z", fill="#ffffff", **ol(3))
        s.path("M40,60 C40,36 88,36 88,60 C88,76 80,80 80,90 L48,90 C48,80 40,76 40,60 Z", fill="#ffffff", **ol(4))
        s.circle(54, 62, 8, fill=OUTLINE)
        s.circle(74, 62, 8, fill=OUTLINE)
    elif flag:
        s.line(50, 28, 50, 100, **ol(6))
        s.path("M52,30 C68,22 76,40 94,32 L94,62 C76,70 68,52 52,60 Z", fill="#ffffff", **ol(4))
    return s


def tick():
    s = Svg(128, 128)
    s.path("M22,66 L50,94 L106,32", fill="none", stroke=OUTLINE, stroke_width=26, stroke_linecap="round",
           stroke_linejoin="round")
    s.path("M22,66 L50,94 L106,32", fill="none", stroke="#7ef08a", stroke_width=16, stroke_linecap="round",
           stroke_linejoin="round")
    return s


# ------------------------------------------------------------------------------------ arcade icons

def difficulty(color, stars):
    s = Svg(128, 128)
    s.path("M64,10 L112,30 L106,80 C100,100 80,112 64,120 C48,112 28,100 22,80 L16,30 Z",
           fill=shade(s, color), **ol(6))
    for i in range(stars):
        x = 64 + (i - (stars - 1) / 2) * 30
        s.polygon(star_points(x, 66, 5, 16, 7), fill="#ffd23a", **ol(3))
    return s


def chapter(sky, ground, accent):
    s = Svg(256, 160)
    s.rect(0, 0, 256, 160, rx=18, fill=s.linear([(0, lighten(sky, 0.3)), (1, sky)]))
    s.path("M0,110 L50,70 L90,96 L140,50 L190,92 L256,62 L256,160 L0,160 Z", fill=ground)
    s.path("M0,130 C60,112 120,138 256,118 L256,160 L0,160 Z", fill=darken(ground, 0.25))
    s.circle(48, 36, 18, fill=accent)
    s.rect(3, 3, 250, 154, rx=16, fill="none", **ol(6))
    return s


def lock():
    s = Svg(128, 128)
    s.path("M40,60 L40,44 C40,18 88,18 88,44 L88,60", fill="none", stroke=OUTLINE, stroke_width=18)
    s.path("M40,60 L40,44 C40,18 88,18 88,44 L88,60", fill="none", stroke="#c8ccd6", stroke_width=10)
    s.rect(28, 58, 72, 54, rx=10, fill=shade(s, "#ffc34d"), **ol(5))
    s.circle(64, 80, 8, fill=OUTLINE)
    s.rect(60, 82, 8, 16, fill=OUTLINE)
    return s


# ------------------------------------------------------------------------------------ the boss

def boss():
    """The boss, top-down, facing +x: a horned armoured brute with glowing eyes and spikes."""
    s = Svg(256, 256)
    s.ellipse(140, 146, 104, 84, fill="#000000", fill_opacity=0.25)
    for a in range(0, 360, 30):
        x1 = 128 + 86 * math.cos(math.radians(a))
        y1 = 128 + 76 * math.sin(math.radians(a))
        x2 = 128 + 118 * math.cos(math.radians(a + 8))
        y2 = 128 + 104 * math.sin(math.radians(a + 8))
        x3 = 128 + 86 * math.cos(math.radians(a + 16))
        y3 = 128 + 76 * math.sin(math.radians(a + 16))
        s.polygon([(x1, y1), (x2, y2), (x3, y3)], fill="#3a1420", **ol(4))
    s.ellipse(124, 128, 92, 80, fill=shade(s, "#7a1f35"), **ol(7))
    for i, (x, y) in enumerate([(92, 98), (92, 158), (64, 128)]):
        s.ellipse(x, y, 22, 16, fill="#4a1524", stroke="#ff5a3a", stroke_width=3, stroke_opacity=0.6)
    # The head towards +x, with two swept horns.
    s.path("M178,82 C206,60 232,62 244,40 C236,74 214,92 192,100 Z", fill="#e8d8b0", **ol(4))
    s.path("M178,174 C206,196 232,194 244,216 C236,182 214,164 192,156 Z", fill="#e8d8b0", **ol(4))
    s.ellipse(186, 128, 44, 46, fill=shade(s, "#9a2a40"), **ol(6))
    glow(s, 204, 110, 16, "#ffd23a", 0.9)
    glow(s, 204, 146, 16, "#ffd23a", 0.9)
    s.ellipse(204, 110, 8, 6, fill="#fff3a0", **ol(2))
    s.ellipse(204, 146, 8, 6, fill="#fff3a0", **ol(2))
    s.path("M222,116 L232,128 L222,140", fill="none", stroke="#fff3e0", stroke_width=5, stroke_linecap="round")
    return s


def write_all(art):
    out = {
        "supply/floor": camp_floor(),
        "supply/heal_point": pad("#ff4d6d", plus),
        "supply/skill_point": pad("#ffb52e", book),
        "supply/exit_point": portal(),
        "supply/tent": tent(),
        "supply/crate": crate(),
        "supply/campfire": campfire(),
        "supply/stage": stage_marker(),
        "supply/stage_flag": stage_marker(flag=True),
        "supply/stage_boss": stage_marker(boss=True),
        "supply/tick": tick(),
        "arcade/T_ARCADE_NORMAL": difficulty("#3e9b3a", 1),
        "arcade/T_ARCADE_HARD": difficulty("#c4392f", 2),
        "arcade/T_CHAPTER_FOREST": chapter("#7cc4ff", "#3e8a3a", "#fff3a0"),
        "arcade/T_CHAPTER_DESERT": chapter("#ffcf8a", "#d39a4a", "#fff7d0"),
        "arcade/T_CHAPTER_ICE": chapter("#bfe8ff", "#e8f4ff", "#ffffff"),
        "arcade/T_CHAPTER_VOLCANO": chapter("#6a2a3a", "#3a2a2a", "#ff7a2a"),
        "arcade/T_CHAPTER_SWAMP": chapter("#8ab88a", "#4a6a3a", "#d8ff8a"),
        "arcade/T_CHAPTER_NIGHT": chapter("#1e2a58", "#2a3a4a", "#e8e8ff"),
        "arcade/lock": lock(),
        "boss/BOSS": boss(),
    }
    for name, pic in out.items():
        pic.save(os.path.join(art, name + ".svg"))
    return len(out)
