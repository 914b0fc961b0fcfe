"""Projectiles, effects, pickups and the three arenas (tileable floors, walls and obstacles)."""

import math
import os
import random

from svg import OUTLINE, Svg, darken, lighten, mix, ngon, star_points

MIRROR = "matrix(1 0 0 -1 0 128)"


def ol(w=4):
    return dict(stroke=OUTLINE, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")


def glow(s, cx, cy, r, c, a=0.7):
    s.circle(cx, cy, r, fill=s.radial([(0, c, a), (0.5, c, a * 0.4), (1, c, 0)]))


def shade(s, c, cx=0.38, cy=0.32):
    return s.radial([(0, lighten(c, 0.5)), (0.55, c), (1, darken(c, 0.35))], cx=cx, cy=cy, r=0.75)


# ------------------------------------------------------------------------------------ projectiles

def bullet():
    s = Svg(128, 128)
    s.ellipse(58, 64, 54, 16, fill=s.radial([(0, "#ffe27a", 0.8), (0.6, "#ff9d2e", 0.3), (1, "#ff9d2e", 0)]))
    s.path("M20,64 L70,58 L70,70 Z", fill="#ffd25a", fill_opacity=0.7)
    s.path("M66,56 L96,56 C110,56 116,60 116,64 C116,68 110,72 96,72 L66,72 Z", fill=s.linear(
        [(0, "#fff6c4"), (0.5, "#ffc93b"), (1, "#d98a12")], 0, 0, 0, 1), **ol(3))
    return s


def pellet():
    s = Svg(128, 128)
    glow(s, 64, 64, 40, "#ff8a2a", 0.8)
    s.path("M26,64 L58,54 L58,74 Z", fill="#ffb25a", fill_opacity=0.6)
    s.circle(68, 64, 16, fill=shade(s, "#ff9a3a"), **ol(3))
    return s


def grenade():
    s = Svg(128, 128)
    s.circle(64, 66, 34, fill=shade(s, "#5b7a3a"), **ol(5))
    s.path("M34,58 C50,52 78,52 94,58", fill="none", stroke="#2f4420", stroke_width=6, stroke_linecap="round")
    s.rect(56, 24, 18, 14, rx=3, fill=shade(s, "#a9a9a9"), **ol(3))
    s.circle(86, 24, 8, fill="none", stroke="#cfcfcf", stroke_width=3)
    glow(s, 66, 18, 14, "#ffd35a", 0.9)
    for a in range(0, 360, 60):
        x, y = 66 + 12 * math.cos(math.radians(a)), 18 + 12 * math.sin(math.radians(a))
        s.line(66, 18, x, y, stroke="#fff2b0", stroke_width=2, stroke_linecap="round")
    return s


def melee_hit():
    s = Svg(128, 128)
    for i, dy in enumerate((-26, 0, 26)):
        s.path(f"M34,{64 + dy - 20} C70,{64 + dy - 14} 94,{64 + dy} 104,{64 + dy + 14} C84,{64 + dy + 4} 62,{64 + dy - 6} "
               f"34,{64 + dy - 20} Z", fill="#ffffff", stroke="#ff6b6b", stroke_width=3, stroke_linejoin="round",
               opacity=0.95 - i * 0.1)
    return s


def plasma():
    s = Svg(128, 128)
    glow(s, 64, 64, 46, "#6cf0ff", 0.8)
    s.ellipse(66, 64, 30, 18, fill=s.radial([(0, "#ffffff"), (0.5, "#9ef8ff"), (1, "#2ab4e6")]), **ol(3))
    s.path("M46,58 C56,52 72,52 84,60", fill="none", stroke="#ffffff", stroke_width=3, stroke_linecap="round")
    return s


def spike_bolt():
    s = Svg(128, 128)
    s.path("M12,64 L44,58 L44,70 Z", fill="#d9c7ff", fill_opacity=0.6)
    s.polygon([(40, 54), (118, 64), (40, 74), (50, 64)], fill=s.linear([(0, "#f4f0ff"), (1, "#8a6ad6")], 0, 0, 1, 0),
              **ol(3))
    return s


def fireball():
    s = Svg(128, 128)
    glow(s, 72, 64, 50, "#ff6a1a", 0.7)
    s.path("M8,64 C30,40 54,34 76,40 C96,44 108,54 108,64 C108,74 96,84 76,88 C54,94 30,88 8,64 Z",
           fill=s.linear([(0, "#ff3b1a", 0), (0.4, "#ff6a1a"), (1, "#ffd24a")], 0, 0, 1, 0))
    s.circle(82, 64, 18, fill=s.radial([(0, "#ffffff"), (0.5, "#fff1a0"), (1, "#ffb22a")]))
    return s


def mine_projectile():
    s = Svg(128, 128)
    mine_body(s, 64, 64, 34, armed=True)
    return s


def mine_body(s, cx, cy, r, armed):
    for a in range(0, 360, 45):
        x, y = cx + (r + 10) * math.cos(math.radians(a)), cy + (r + 10) * math.sin(math.radians(a))
        s.line(cx, cy, x, y, stroke=OUTLINE, stroke_width=9, stroke_linecap="round")
        s.line(cx, cy, x, y, stroke="#9aa0a8", stroke_width=4, stroke_linecap="round")
    s.circle(cx, cy, r, fill=shade(s, "#4a4f58"), **ol(4))
    s.circle(cx, cy, r * 0.62, fill="none", stroke="#e8c23a", stroke_width=4, stroke_dasharray="6 5")
    if armed:
        glow(s, cx, cy, r * 0.7, "#ff3030", 0.9)
    s.circle(cx, cy, r * 0.26, fill="#ff4a3a" if armed else "#8a2a2a", **ol(3))


# ---------------------------------------------------------------------------------------- effects

def muzzle_flash():
    s = Svg(128, 128)
    glow(s, 40, 64, 46, "#ffd24a", 0.8)
    s.polygon([(20, 64), (44, 44), (50, 56), (120, 64), (50, 72), (44, 84)], fill="#ffb22a")
    s.polygon(star_points(40, 64, 6, 28, 10, 0), fill="#ffe98a")
    s.circle(36, 64, 10, fill="#ffffff")
    return s


def hit_spark():
    s = Svg(128, 128)
    glow(s, 64, 64, 52, "#fff0a0", 0.7)
    s.polygon(star_points(64, 64, 8, 56, 12, -90), fill="#ffd24a")
    s.polygon(star_points(64, 64, 8, 32, 8, -67), fill="#ffffff")
    return s


def explosion():
    s = Svg(256, 256)
    glow(s, 128, 128, 126, "#ff7a1a", 0.7)
    s.polygon(star_points(128, 128, 12, 110, 70, -90), fill="#ff6a1a", **ol(5))
    s.polygon(star_points(128, 128, 10, 80, 50, -72), fill="#ffb83a")
    s.circle(128, 128, 44, fill=s.radial([(0, "#ffffff"), (0.6, "#fff3a8"), (1, "#ffd24a")]))
    for x, y, r in ((70, 76, 18), (188, 86, 14), (176, 184, 20), (72, 180, 14)):
        s.circle(x, y, r, fill="#5a4a48", fill_opacity=0.8, **ol(3))
    return s


def xp_collect():
    s = Svg(128, 128)
    glow(s, 64, 64, 60, "#7df9ff", 0.7)
    s.circle(64, 64, 44, fill="none", stroke="#c8fcff", stroke_width=6)
    for a in range(0, 360, 45):
        x, y = 64 + 54 * math.cos(math.radians(a)), 64 + 54 * math.sin(math.radians(a))
        s.polygon(star_points(x, y, 4, 9, 3, 0), fill="#ffffff")
    return s


def death_puff():
    s = Svg(128, 128)
    for x, y, r in ((44, 52, 26), (80, 46, 24), (86, 82, 28), (46, 86, 24), (64, 64, 30)):
        s.circle(x, y, r, fill=shade(s, "#d8d4dc"), opacity=0.9, **ol(3))
    return s


# ---------------------------------------------------------------------------------------- pickups

# Every orb fills its box; the game draws them at their own size. They differ by colour and facets.
ORBS = {"orb_small": ("#6ff0a0", 4), "orb_medium": ("#5ad8ff", 6), "orb_large": ("#c07bff", 8)}


def orb(color, sides):
    s = Svg(128, 128)
    r = 38
    glow(s, 64, 64, 62, color, 0.8)
    pts = ngon(64, 64, sides, r, -90)
    s.polygon(pts, fill=s.linear([(0, lighten(color, 0.6)), (0.5, color), (1, darken(color, 0.35))], 0, 0, 0.4, 1),
              **ol(4))
    inner = ngon(64, 64, sides, r * 0.5, -90)
    for i in range(sides):
        a, b = pts[i], pts[(i + 1) % sides]
        ia, ib = inner[i], inner[(i + 1) % sides]
        shadeA = 0.35 if a[1] + b[1] < 128 else 0.0
        if shadeA:
            s.polygon([a, b, ib, ia], fill="#ffffff", fill_opacity=shadeA)
        else:
            s.polygon([a, b, ib, ia], fill=darken(color, 0.35), fill_opacity=0.45)
    s.polygon(inner, fill=lighten(color, 0.3))
    s.circle(50, 46, 6, fill="#ffffff")
    return s


def heart_path(cx, cy, k):
    return (f"M{cx},{cy + 30 * k} C{cx - 46 * k},{cy} {cx - 40 * k},{cy - 38 * k} {cx - 18 * k},{cy - 34 * k} "
            f"C{cx - 8 * k},{cy - 32 * k} {cx - 2 * k},{cy - 24 * k} {cx},{cy - 18 * k} "
            f"C{cx + 2 * k},{cy - 24 * k} {cx + 8 * k},{cy - 32 * k} {cx + 18 * k},{cy - 34 * k} "
            f"C{cx + 40 * k},{cy - 38 * k} {cx + 46 * k},{cy} {cx},{cy + 30 * k} Z")


def heal_pickup():
    s = Svg(128, 128)
    glow(s, 64, 66, 62, "#ff6b8a", 0.6)
    s.path(heart_path(64, 68, 1.25), fill=shade(s, "#ff3b5c"), **ol(5))
    s.rect(56, 44, 16, 44, rx=3, fill="#ffffff")
    s.rect(42, 58, 44, 16, rx=3, fill="#ffffff")
    return s


def mine_pickup():
    s = Svg(128, 128)
    s.circle(64, 64, 58, fill="#ffffff", fill_opacity=0.25, stroke="#ffd23a", stroke_width=4)
    mine_body(s, 64, 64, 30, armed=False)
    return s


def mine_world():
    s = Svg(128, 128)
    mine_body(s, 64, 64, 30, armed=True)
    return s


def mine_circle():
    # White so the game can tint it friend or enemy.
    s = Svg(128, 128)
    s.circle(64, 64, 58, fill="#ffffff", fill_opacity=0.25, stroke="#ffffff", stroke_width=6)
    s.circle(64, 64, 46, fill="none", stroke="#ffffff", stroke_width=3, stroke_dasharray="10 8", stroke_opacity=0.8)
    return s


def safe_area_ring():
    s = Svg(256, 256)
    s.circle(128, 128, 122, fill="none", stroke="#ffffff", stroke_width=8)
    s.circle(128, 128, 112, fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.5,
             stroke_dasharray="14 10")
    return s


def effect_pickup(color, symbol):
    s = Svg(128, 128)
    glow(s, 64, 64, 62, color, 0.6)
    s.circle(64, 64, 40, fill=shade(s, color), **ol(5))
    symbol(s)
    return s


# ----------------------------------------------------------------------------------------- arenas

def wrapped(size, x, y, r, draw):
    for dx in (-size, 0, size):
        for dy in (-size, 0, size):
            if -r <= x + dx <= size + r and -r <= y + dy <= size + r:
                draw(x + dx, y + dy)


def forest_floor():
    s = Svg(256, 256)
    rnd = random.Random(11)
    s.rect(0, 0, 256, 256, fill="#5f9c43")
    for _ in range(7):
        x, y, r = rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(30, 60)
        c = rnd.choice(["#568f3c", "#6aa84b", "#548a3a"])
        wrapped(256, x, y, r, lambda X, Y: s.ellipse(X, Y, r, r * 0.7, fill=c, fill_opacity=0.7))
    for _ in range(38):
        x, y = rnd.uniform(0, 256), rnd.uniform(0, 256)
        c = rnd.choice(["#477a31", "#3f702b", "#7cbc58"])

        def tuft(X, Y, c=c):
            s.polyline([(X - 6, Y - 8), (X - 1, Y + 2), (X + 1, Y - 10), (X + 3, Y + 2), (X + 8, Y - 7)], fill="none",
                       stroke=c, stroke_width=2.5, stroke_linecap="round", stroke_linejoin="round")
        wrapped(256, x, y, 12, tuft)
    for _ in range(8):
        x, y = rnd.uniform(0, 256), rnd.uniform(0, 256)
        c = rnd.choice(["#f6f1d8", "#ffd94a", "#f7a8c8"])

        def flower(X, Y, c=c):
            for a in range(0, 360, 72):
                s.circle(X + 3.2 * math.cos(math.radians(a)), Y + 3.2 * math.sin(math.radians(a)), 2.4, fill=c)
            s.circle(X, Y, 1.8, fill="#e0a020")
        wrapped(256, x, y, 8, flower)
    for _ in range(5):
        x, y = rnd.uniform(0, 256), rnd.uniform(0, 256)
        wrapped(256, x, y, 6, lambda X, Y: s.ellipse(X, Y, 4, 3, fill="#8f8a80", stroke="#5d5a52", stroke_width=1.5))
    return s


def desert_floor():
    s = Svg(256, 256)
    rnd = random.Random(23)
    s.rect(0, 0, 256, 256, fill="#e3c27e")
    for _ in range(6):
        x, y, r = rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(30, 64)
        c = rnd.choice(["#d9b570", "#ebcd8f", "#dcb976"])
        wrapped(256, x, y, r, lambda X, Y: s.ellipse(X, Y, r, r * 0.6, fill=c, fill_opacity=0.8))
    for k in range(6):
        y0 = 20 + k * 43
        pts = [(x, y0 + 6 * math.sin(2 * math.pi * x / 128 + k)) for x in range(-8, 265, 8)]
        s.polyline(pts, fill="none", stroke="#c9a660", stroke_width=3, stroke_linecap="round", stroke_opacity=0.7)
        s.polyline([(x, y + 3) for x, y in pts], fill="none", stroke="#f3dca6", stroke_width=2, stroke_opacity=0.7)
    for _ in range(14):
        x, y, r = rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(2, 5)
        wrapped(256, x, y, r + 2, lambda X, Y: s.ellipse(X, Y, r, r * 0.8, fill="#b88f55", stroke="#8a6a3c",
                                                        stroke_width=1.2))
    return s


def ice_floor():
    s = Svg(256, 256)
    rnd = random.Random(37)
    s.rect(0, 0, 256, 256, fill="#cfe7f3")
    for _ in range(6):
        x, y, r = rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(34, 64)
        c = rnd.choice(["#bfdcee", "#dff0f8", "#c6e1f1"])
        wrapped(256, x, y, r, lambda X, Y: s.ellipse(X, Y, r, r * 0.75, fill=c, fill_opacity=0.8))
    for _ in range(5):
        x, y = rnd.uniform(0, 256), rnd.uniform(0, 256)
        pts = [(0, 0)]
        for _ in range(4):
            px, py = pts[-1]
            pts.append((px + rnd.uniform(8, 22), py + rnd.uniform(-12, 12)))
        ang = rnd.uniform(0, 360)
        ca, sa = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        rel = [(px * ca - py * sa, px * sa + py * ca) for px, py in pts]

        def crack(X, Y, rel=rel):
            s.polyline([(X + a, Y + b) for a, b in rel], fill="none", stroke="#8fb9d3", stroke_width=2,
                       stroke_linejoin="round", stroke_linecap="round")
            s.polyline([(X + a + 1.5, Y + b + 1.5) for a, b in rel], fill="none", stroke="#f4fbff", stroke_width=1.2)
        wrapped(256, x, y, 80, crack)
    for _ in range(5):
        x, y, r = rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(12, 22)
        wrapped(256, x, y, r * 1.6, lambda X, Y: (s.ellipse(X, Y, r * 1.5, r, fill="#f7fbfd", fill_opacity=0.9),
                                                  s.ellipse(X - r * 0.5, Y + r * 0.4, r, r * 0.6, fill="#ffffff")))
    for _ in range(10):
        x, y = rnd.uniform(0, 256), rnd.uniform(0, 256)
        wrapped(256, x, y, 5, lambda X, Y: s.polygon(star_points(X, Y, 4, 4, 1.2, 0), fill="#ffffff"))
    return s


def rock(c, seed, n=9, flat=False):
    s = Svg(128, 128)
    rnd = random.Random(seed)
    s.ellipse(68, 72, 56, 48, fill=s.radial([(0, "#000000", 0.3), (1, "#000000", 0)]))
    pts = [(64 + (44 + rnd.uniform(-8, 8)) * math.cos(a), 64 + (40 + rnd.uniform(-8, 8)) * math.sin(a))
           for a in [i * 2 * math.pi / n + rnd.uniform(-0.2, 0.2) for i in range(n)]]
    s.polygon(pts, fill=darken(c, 0.2), **ol(5))
    top = [(64 + (x - 64) * 0.62 - 6, 64 + (y - 64) * 0.62 - 8) for x, y in pts]
    s.polygon(top, fill=shade(s, c, 0.4, 0.3))
    for i in range(0, n, 2):
        s.line(pts[i][0], pts[i][1], top[i][0], top[i][1], stroke=darken(c, 0.35), stroke_width=2.5)
    s.polygon(top[:3] + [(58, 56)], fill="#ffffff", fill_opacity=0.18)
    if flat:
        s.ellipse(52, 48, 16, 8, fill="#ffffff", fill_opacity=0.6)
    return s


def tree(leaf, seed, snow=False):
    s = Svg(128, 128)
    rnd = random.Random(seed)
    s.ellipse(70, 74, 58, 54, fill=s.radial([(0, "#000000", 0.35), (1, "#000000", 0)]))
    blobs = [(64 + 30 * math.cos(a), 64 + 30 * math.sin(a), 26 + rnd.uniform(-3, 3))
             for a in [i * 2 * math.pi / 7 for i in range(7)]]
    for x, y, r in blobs:
        s.circle(x, y, r + 3, fill=OUTLINE)
    for x, y, r in blobs:
        s.circle(x, y, r, fill=darken(leaf, 0.15))
    s.circle(60, 60, 34, fill=shade(s, leaf, 0.35, 0.3))
    for x, y, r in blobs[4:7]:
        s.circle(x - 4, y - 4, r * 0.55, fill=lighten(leaf, 0.25), fill_opacity=0.7)
    if snow:
        for x, y, r in blobs[3:7]:
            s.circle(x - 5, y - 5, r * 0.5, fill="#ffffff")
    return s


def pine(snow):
    s = Svg(128, 128)
    s.ellipse(70, 74, 58, 54, fill=s.radial([(0, "#000000", 0.35), (1, "#000000", 0)]))
    for r, c in ((58, "#2f5f3e"), (42, "#3b7550"), (26, "#4b8c5f")):
        s.polygon(star_points(64, 64, 8, r, r * 0.62, -90), fill=c, **ol(4))
        if snow:
            s.polygon(star_points(60, 60, 8, r * 0.7, r * 0.4, -90), fill="#f4fafd", fill_opacity=0.9)
    s.circle(64, 64, 6, fill="#6b4a2a", **ol(2))
    return s


def bush(leaf, berries):
    s = Svg(128, 128)
    s.ellipse(68, 72, 50, 42, fill=s.radial([(0, "#000000", 0.3), (1, "#000000", 0)]))
    blobs = [(44, 56, 20), (70, 46, 22), (86, 70, 20), (60, 80, 22), (40, 78, 16)]
    for x, y, r in blobs:
        s.circle(x, y, r + 3, fill=OUTLINE)
    for x, y, r in blobs:
        s.circle(x, y, r, fill=shade(s, leaf))
    for x, y in berries:
        s.circle(x, y, 4.5, fill="#e2334a", **ol(1.5))
    return s


def log():
    s = Svg(128, 128)
    s.ellipse(68, 72, 58, 30, fill=s.radial([(0, "#000000", 0.3), (1, "#000000", 0)]))
    s.rect(14, 46, 96, 36, rx=10, fill=s.linear([(0, "#b07a45"), (0.5, "#8a5a30"), (1, "#5e3b1e")]), **ol(4))
    for y in (56, 66, 74):
        s.line(24, y, 96, y, stroke="#5e3b1e", stroke_width=2, stroke_opacity=0.6)
    s.ellipse(108, 64, 12, 18, fill="#d8b07a", **ol(4))
    s.ellipse(108, 64, 6, 10, fill="none", stroke="#a5763f", stroke_width=2)
    return s


def crate(c="#b98a4e"):
    s = Svg(128, 128)
    s.rect(20, 24, 92, 92, rx=6, fill="#000000", fill_opacity=0.3)
    s.rect(14, 14, 100, 100, rx=6, fill=shade(s, c, 0.3, 0.25), **ol(5))
    for x in (39, 64, 89):
        s.line(x, 26, x, 102, stroke=darken(c, 0.3), stroke_width=2.5)
    s.rect(14, 14, 100, 14, rx=4, fill=darken(c, 0.15), stroke=OUTLINE, stroke_width=3)
    s.rect(14, 100, 100, 14, rx=4, fill=darken(c, 0.15), stroke=OUTLINE, stroke_width=3)
    s.polygon([(26, 30), (36, 28), (102, 94), (102, 100), (92, 100), (26, 36)], fill=lighten(c, 0.15),
              stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    for x, y in ((20, 20), (108, 20), (20, 108), (108, 108)):
        s.circle(x, y, 3, fill="#5a5a5a")
    return s


def cactus(arms):
    s = Svg(128, 128)
    s.ellipse(68, 72, 52, 48, fill=s.radial([(0, "#000000", 0.3), (1, "#000000", 0)]))
    if arms:
        for x, y, r in ((30, 64, 13), (98, 64, 13), (64, 30, 12)):
            s.circle(x, y, r, fill=shade(s, "#4f9a4a"), **ol(4))
        s.rect(30, 58, 68, 12, fill="#4f9a4a")
    s.polygon(star_points(64, 64, 10, 34, 28, -90), fill=shade(s, "#5aa852"), **ol(4))
    for i in range(10):
        a = math.radians(-90 + i * 36)
        s.line(64, 64, 64 + 28 * math.cos(a), 64 + 28 * math.sin(a), stroke="#3d7a38", stroke_width=2)
        s.circle(64 + 31 * math.cos(a), 64 + 31 * math.sin(a), 1.6, fill="#fff6d0")
    s.circle(64, 64, 8, fill="#ff7aa8", **ol(2))
    return s


def barrel():
    s = Svg(128, 128)
    s.circle(70, 72, 50, fill=s.radial([(0, "#000000", 0.3), (1, "#000000", 0)]))
    s.circle(64, 64, 44, fill=shade(s, "#c07a44", 0.35, 0.3), **ol(5))
    for r in (34, 20):
        s.circle(64, 64, r, fill="none", stroke="#6a3e22", stroke_width=3)
    s.circle(64, 64, 44, fill="none", stroke="#8a8f98", stroke_width=5)
    s.circle(64, 64, 6, fill="#4a2a16")
    return s


def pillar(c):
    s = Svg(128, 128)
    s.circle(70, 72, 54, fill=s.radial([(0, "#000000", 0.35), (1, "#000000", 0)]))
    s.polygon(ngon(64, 64, 8, 50, -22.5), fill=darken(c, 0.2), **ol(5))
    s.circle(64, 64, 38, fill=shade(s, c), **ol(4))
    for i in range(12):
        a = math.radians(i * 30)
        s.line(64 + 16 * math.cos(a), 64 + 16 * math.sin(a), 64 + 36 * math.cos(a), 64 + 36 * math.sin(a),
               stroke=darken(c, 0.25), stroke_width=2.5)
    s.circle(64, 64, 14, fill=lighten(c, 0.2), stroke=darken(c, 0.3), stroke_width=2)
    return s


def crystals():
    s = Svg(128, 128)
    s.ellipse(70, 74, 54, 46, fill=s.radial([(0, "#000000", 0.3), (1, "#000000", 0)]))
    for cx, cy, ang, ln, w in ((64, 70, -100, 52, 14), (60, 72, -150, 42, 12), (70, 72, -40, 44, 12),
                               (56, 80, 160, 34, 10), (76, 80, 30, 34, 10)):
        a = math.radians(ang)
        tx, ty = cx + ln * math.cos(a), cy + ln * math.sin(a)
        px, py = -math.sin(a) * w, math.cos(a) * w
        mx, my = cx + ln * 0.7 * math.cos(a), cy + ln * 0.7 * math.sin(a)
        s.polygon([(cx + px, cy + py), (mx + px, my + py), (tx, ty), (mx - px, my - py), (cx - px, cy - py)],
                  fill=s.linear([(0, "#ffffff"), (0.5, "#9fe0ff"), (1, "#4aa6e0")], 0, 0, 1, 1), **ol(4))
        s.line(cx, cy, tx, ty, stroke="#ffffff", stroke_width=2, stroke_opacity=0.7)
    return s


def ice_block(seed):
    s = Svg(128, 128)
    rnd = random.Random(seed)
    s.rect(22, 26, 92, 92, rx=8, fill="#000000", fill_opacity=0.25)
    s.rect(14, 14, 100, 100, rx=10, fill=s.linear([(0, "#f2fbff"), (0.5, "#a9d8f0"), (1, "#6fb1d8")], 0, 0, 1, 1),
           **ol(5))
    s.polygon([(24, 24), (104, 24), (84, 44), (44, 44)], fill="#ffffff", fill_opacity=0.5)
    s.polygon([(24, 24), (44, 44), (44, 84), (24, 104)], fill="#ffffff", fill_opacity=0.25)
    s.rect(44, 44, 40, 40, fill="#bfe6f8", fill_opacity=0.6, stroke="#ffffff", stroke_width=2)
    s.polyline([(60, 50), (66 + rnd.uniform(-4, 4), 62), (58, 72), (70, 80)], fill="none", stroke="#5e9fc6",
               stroke_width=2)
    return s


def ice_pillar():
    s = Svg(128, 128)
    s.ellipse(70, 72, 50, 48, fill=s.radial([(0, "#000000", 0.3), (1, "#000000", 0)]))
    s.polygon(ngon(64, 64, 6, 46, 0), fill="#8cc8ea", **ol(5))
    s.polygon(ngon(64, 64, 6, 30, 0), fill=s.linear([(0, "#ffffff"), (1, "#9fd4f2")], 0, 0, 1, 1))
    for x, y in ngon(64, 64, 6, 46, 0):
        s.line(64, 64, x, y, stroke="#ffffff", stroke_width=2, stroke_opacity=0.6)
    s.polygon(star_points(56, 54, 4, 10, 3, 0), fill="#ffffff")
    return s


def wall(top, side, seed):
    # A square tile of two courses of big blocks that repeats along x and y.
    s = Svg(128, 128)
    s.rect(0, 0, 128, 128, fill=darken(side, 0.25))
    rnd = random.Random(seed)
    for r in range(2):
        y = r * 64
        off = 0 if r == 0 else 32
        for k in range(-1, 2):
            x = off + k * 64
            c = mix(top, side, rnd.uniform(0, 0.35))
            s.rect(x + 4, y + 4, 56, 56, rx=8, fill=c, stroke=OUTLINE, stroke_width=3)
            s.rect(x + 10, y + 9, 36, 10, rx=5, fill="#ffffff", fill_opacity=0.25)
            s.rect(x + 8, y + 48, 48, 8, rx=4, fill=darken(c, 0.25), fill_opacity=0.6)
    return s


def hedge():
    s = Svg(128, 128)
    s.rect(0, 0, 128, 128, fill="#24502a")
    for y in (0, 64, 128):
        for x in (0, 64, 128):
            s.circle(x, y, 40, fill="#3f8a3c", stroke=OUTLINE, stroke_width=3)
    for y in (32, 96):
        for x in (32, 96):
            def blob(X, Y):
                s.circle(X, Y, 38, fill="#4a9a44", stroke=OUTLINE, stroke_width=3)
                s.circle(X - 10, Y - 12, 14, fill="#6ab85f", fill_opacity=0.7)
            wrapped(128, x, y, 40, blob)
    return s


def write_all(art):
    out = {}
    out["projectiles/Bullet"] = bullet()
    out["projectiles/Pellet"] = pellet()
    out["projectiles/Grenade"] = grenade()
    out["projectiles/MeleeHit"] = melee_hit()
    out["projectiles/Plasma"] = plasma()
    out["projectiles/Spike"] = spike_bolt()
    out["projectiles/Fireball"] = fireball()
    out["projectiles/Mine"] = mine_projectile()
    out["fx/muzzle_flash"] = muzzle_flash()
    out["fx/hit_spark"] = hit_spark()
    out["fx/Explosion"] = explosion()
    out["fx/VFX_XPPickup"] = xp_collect()
    out["fx/death_puff"] = death_puff()
    for name, (c, r) in ORBS.items():
        out["pickups/" + name] = orb(c, r)
    out["pickups/Heal"] = heal_pickup()
    out["pickups/Mine"] = mine_pickup()
    out["pickups/mine_armed"] = mine_world()
    out["pickups/mine_circle"] = mine_circle()
    out["pickups/safe_area_ring"] = safe_area_ring()
    out["arenas/Arena_Forest/floor"] = forest_floor()
    out["arenas/Arena_Forest/rock_1"] = rock("#9a968e", 3)
    out["arenas/Arena_Forest/rock_2"] = rock("#8a8c84", 8, n=7)
    out["arenas/Arena_Forest/tree_1"] = tree("#4f9a3c", 1)
    out["arenas/Arena_Forest/tree_2"] = tree("#6aa83a", 2)
    out["arenas/Arena_Forest/bush"] = bush("#4a9640", [(66, 44), (84, 66), (50, 74), (40, 54)])
    out["arenas/Arena_Forest/log"] = log()
    out["arenas/Arena_Forest/crate"] = crate()
    out["arenas/Arena_Forest/wall"] = hedge()
    out["arenas/Arena_Forest/stump"] = pillar("#a87a4a")
    out["arenas/Arena_Desert/floor"] = desert_floor()
    out["arenas/Arena_Desert/rock_1"] = rock("#c98a52", 5)
    out["arenas/Arena_Desert/rock_2"] = rock("#b3764a", 9, n=6)
    out["arenas/Arena_Desert/cactus_1"] = cactus(False)
    out["arenas/Arena_Desert/cactus_2"] = cactus(True)
    out["arenas/Arena_Desert/crate"] = crate("#c79a5a")
    out["arenas/Arena_Desert/wall"] = wall("#e2b878", "#a8784a", 2)
    out["arenas/Arena_Desert/barrel"] = barrel()
    out["arenas/Arena_Desert/pillar"] = pillar("#e0b878")
    out["arenas/Arena_Ice/floor"] = ice_floor()
    out["arenas/Arena_Ice/rock_1"] = rock("#8c9aa8", 4, flat=True)
    out["arenas/Arena_Ice/ice_block"] = ice_block(1)
    out["arenas/Arena_Ice/ice_pillar"] = ice_pillar()
    out["arenas/Arena_Ice/pine_1"] = pine(True)
    out["arenas/Arena_Ice/tree_snow"] = tree("#3f7f5a", 4, snow=True)
    out["arenas/Arena_Ice/wall"] = wall("#e6f4fb", "#86b6d4", 6)
    out["arenas/Arena_Ice/crystals"] = crystals()
    for name, s in out.items():
        s.save(os.path.join(art, name + ".svg"))
    return len(out)
