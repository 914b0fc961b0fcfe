"""The end screen's achievement badges: a shield per achievement word, its emblem telling them apart."""

import os

import hud
from svg import OUTLINE, Svg, darken, lighten, star_points

ol = hud.ol
shade = hud.shade

# word -> (shield colour, skulls on the emblem; 0 draws a drop of blood)
BADGES = {
    "FirstBlood": ("#e0473c", 0),
    "Doublekill": ("#3f8cff", 2),
    "Triplekill": ("#9b5cff", 3),
    "Multikill": ("#ff9a1f", 4),
    "Unstoppable": ("#ffcf2e", 5),
}


def shield(s, c):
    d = "M64,8 L112,24 C112,70 96,102 64,122 C32,102 16,70 16,24 Z"
    s.path("M66,12 L114,28 C114,74 98,106 66,126 C34,106 18,74 18,28 Z", fill="#000000", fill_opacity=0.3)
    s.path(d, fill=s.linear([(0, lighten(c, 0.35)), (1, darken(c, 0.35))]), **ol(5))
    s.path("M64,18 L102,31 C102,44 100,54 96,62 L32,62 C28,54 26,44 26,31 Z", fill="#ffffff", fill_opacity=0.16)


def badge(word):
    c, skulls = BADGES[word]
    s = Svg(128, 128)
    shield(s, c)
    if skulls == 0:
        s.path("M64,36 C76,56 84,66 84,78 A20,20 0 0 1 44,78 C44,66 52,56 64,36 Z", fill="#b3121f", **ol(4))
        s.ellipse(56, 76, 5, 8, fill="#ffffff", fill_opacity=0.45)
    else:
        hud.skull(s, 64, 60, 0.7)
        for i in range(skulls):
            x = 64 + (i - (skulls - 1) / 2) * 16
            s.polygon(star_points(x, 100, 5, 7, 3), fill="#ffe066", stroke=OUTLINE, stroke_width=2)
    return s


def write_all(art):
    os.makedirs(os.path.join(art, "badges"), exist_ok=True)
    for word in BADGES:
        badge(word).save(os.path.join(art, "badges", word + ".svg"))
    return len(BADGES)
