"""Widgets of the form inventory and the rating road: white shapes the screens tint (cards, buttons)
and marks (lock, check, star, up arrow, advertisement)."""

import world
from svg import OUTLINE, Svg, star_points

ol = world.ol
glow = world.glow

def card():
    # Tinted by the screens (rarity colours): white with a soft top light and a darker rim.
    s = Svg(200, 230)
    s.rect(4, 4, 192, 222, rx=26, fill="#ffffff")
    s.rect(4, 4, 192, 222, rx=26, fill="none", stroke="#000000", stroke_opacity=0.28, stroke_width=6)
    s.rect(16, 12, 168, 70, rx=20, fill="#ffffff", fill_opacity=0.35)
    s.rect(10, 150, 180, 70, rx=20, fill="#000000", fill_opacity=0.12)
    return s


def button():
    s = Svg(300, 110)
    s.rect(3, 8, 294, 99, rx=34, fill="#000000", fill_opacity=0.35)
    s.rect(3, 3, 294, 96, rx=34, fill="#ffffff")
    s.rect(14, 9, 272, 36, rx=18, fill="#ffffff", fill_opacity=0.4)
    s.rect(3, 3, 294, 96, rx=34, fill="none", stroke="#000000", stroke_opacity=0.3, stroke_width=5)
    return s


def panel():
    s = Svg(256, 256)
    s.rect(2, 2, 252, 252, rx=36, fill="#ffffff")
    s.rect(2, 2, 252, 252, rx=36, fill="none", stroke="#000000", stroke_opacity=0.25, stroke_width=4)
    return s


def lock():
    s = Svg(128, 128)
    s.path("M38,58 L38,42 C38,14 90,14 90,42 L90,58", fill="none", stroke=OUTLINE, stroke_width=18,
           stroke_linecap="round")
    s.path("M38,58 L38,42 C38,14 90,14 90,42 L90,58", fill="none", stroke="#c9d2e0", stroke_width=9,
           stroke_linecap="round")
    s.rect(22, 54, 84, 62, rx=14, fill=s.linear([(0, "#ffe27a"), (1, "#e09a18")]), **ol(5))
    s.circle(64, 80, 9, fill=OUTLINE)
    s.rect(60, 82, 8, 20, rx=3, fill=OUTLINE)
    return s


def check():
    s = Svg(128, 128)
    s.circle(66, 68, 56, fill="#000000", fill_opacity=0.3)
    s.circle(64, 64, 56, fill=s.linear([(0, "#8ef07a"), (1, "#2f9b3a")]), **ol(5))
    s.polyline([(36, 66), (56, 86), (94, 44)], fill="none", stroke=OUTLINE, stroke_width=18,
               stroke_linecap="round", stroke_linejoin="round")
    s.polyline([(36, 66), (56, 86), (94, 44)], fill="none", stroke="#ffffff", stroke_width=9,
               stroke_linecap="round", stroke_linejoin="round")
    return s


def star():
    s = Svg(128, 128)
    s.polygon(star_points(64, 68, 5, 58, 26), fill=s.linear([(0, "#fff3a0"), (0.5, "#ffcc2a"), (1, "#e08a10")]),
              **ol(6))
    s.polygon(star_points(64, 68, 5, 30, 14), fill="#ffffff", fill_opacity=0.35)
    return s


def up_arrow():
    s = Svg(128, 128)
    s.circle(66, 68, 54, fill="#000000", fill_opacity=0.3)
    s.circle(64, 64, 54, fill=s.linear([(0, "#8ef07a"), (1, "#27923a")]), **ol(5))
    s.polygon([(64, 22), (100, 62), (78, 62), (78, 100), (50, 100), (50, 62), (28, 62)], fill="#ffffff", **ol(5))
    return s


def ad():
    s = Svg(128, 128)
    s.rect(10, 24, 108, 80, rx=18, fill=s.linear([(0, "#7fd0ff"), (1, "#2f6fd0")]), **ol(5))
    s.polygon([(52, 44), (88, 64), (52, 84)], fill="#ffffff", **ol(4))
    return s


def write_all(art):
    out = {
        "ui/card": card(),
        "ui/button": button(),
        "ui/panel": panel(),
        "ui/lock": lock(),
        "ui/check": check(),
        "ui/star": star(),
        "ui/up_arrow": up_arrow(),
        "ui/ad": ad(),
    }
    for name, svg in out.items():
        svg.save(f"{art}/{name}.svg")
    return len(out)
