"""Joystick, buttons, HUD badges, skill icons, resources, loot boxes and emoji faces."""

import math
import os

import world
from svg import OUTLINE, Svg, darken, lighten, ngon, star_points

ol = world.ol
shade = world.shade
glow = world.glow


def badge(s, c, r=52):
    s.rect(64 - r + 3, 64 - r + 5, 2 * r, 2 * r, rx=22, fill="#000000", fill_opacity=0.3)
    s.rect(64 - r, 64 - r, 2 * r, 2 * r, rx=22, fill=s.linear([(0, lighten(c, 0.35)), (1, darken(c, 0.3))]), **ol(5))
    s.rect(64 - r + 8, 64 - r + 6, 2 * r - 16, r * 0.7, rx=14, fill="#ffffff", fill_opacity=0.18)


def white(w=5):
    return dict(fill="#ffffff", stroke=OUTLINE, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")


# ----------------------------------------------------------------------------------------- input

def joystick_base():
    s = Svg(256, 256)
    s.circle(128, 128, 120, fill="#101018", fill_opacity=0.35, stroke="#ffffff", stroke_width=6, stroke_opacity=0.7)
    s.circle(128, 128, 84, fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.35)
    for a in (0, 90, 180, 270):
        s.group(f"rotate({a} 128 128)")
        s.polygon([(214, 128), (196, 114), (196, 142)], fill="#ffffff", fill_opacity=0.75)
        s.end()
    return s


def joystick_handle():
    s = Svg(128, 128)
    s.circle(66, 70, 52, fill="#000000", fill_opacity=0.3)
    s.circle(64, 64, 52, fill=shade(s, "#dfe6f2"), **ol(5))
    s.circle(64, 64, 30, fill="none", stroke="#9aa6ba", stroke_width=4)
    return s


def fire_button(state=None):
    s = Svg(128, 128)
    c = {"on": "#e63a3a", "off": "#7a7f8a", None: "#e63a3a"}[state]
    s.circle(66, 68, 58, fill="#000000", fill_opacity=0.3)
    s.circle(64, 64, 58, fill=shade(s, c), **ol(5))
    s.circle(64, 64, 26, fill="none", stroke="#ffffff", stroke_width=6)
    for a in (0, 90, 180, 270):
        s.group(f"rotate({a} 64 64)")
        s.rect(60, 20, 8, 22, rx=3, fill="#ffffff")
        s.end()
    s.circle(64, 64, 6, fill="#ffffff")
    if state is not None:
        # a corner badge with the "A" of auto, drawn as a shape
        bc = "#3ad07a" if state == "on" else "#8a8f9a"
        s.circle(98, 98, 26, fill=shade(s, bc), **ol(4))
        s.path("M86,112 L95,84 L101,84 L110,112 L103,112 L101,105 L95,105 L93,112 Z M96,99 L100,99 L98,91 Z",
               fill="#ffffff", fill_rule="evenodd", stroke=OUTLINE, stroke_width=2, stroke_linejoin="round")
        if state == "off":
            s.line(80, 116, 116, 80, stroke=OUTLINE, stroke_width=11, stroke_linecap="round")
            s.line(80, 116, 116, 80, stroke="#ff5a5a", stroke_width=5, stroke_linecap="round")
    return s


# ----------------------------------------------------------------------------------------- skills

def skill_dash():
    s = Svg(128, 128)
    badge(s, "#3aa0ff")
    for y, x0 in ((44, 24), (64, 16), (84, 24)):
        s.line(x0, y, x0 + 26, y, stroke="#ffffff", stroke_width=7, stroke_linecap="round")
    s.polygon([(52, 36), (104, 64), (52, 92), (64, 64)], **white())
    return s


def shield_path(cx, cy, k):
    return (f"M{cx},{cy - 40 * k} C{cx + 16 * k},{cy - 30 * k} {cx + 30 * k},{cy - 30 * k} {cx + 36 * k},{cy - 28 * k} "
            f"C{cx + 36 * k},{cy + 4 * k} {cx + 26 * k},{cy + 28 * k} {cx},{cy + 42 * k} "
            f"C{cx - 26 * k},{cy + 28 * k} {cx - 36 * k},{cy + 4 * k} {cx - 36 * k},{cy - 28 * k} "
            f"C{cx - 30 * k},{cy - 30 * k} {cx - 16 * k},{cy - 30 * k} {cx},{cy - 40 * k} Z")


def skill_invulnerability():
    s = Svg(128, 128)
    badge(s, "#e8b22a")
    s.path(shield_path(64, 64, 1.0), fill=s.linear([(0, "#ffffff"), (1, "#c9d6e6")]), **ol(5))
    s.path(shield_path(64, 64, 0.62), fill="#3a7ad8")
    s.polygon(star_points(64, 62, 5, 14, 6), fill="#ffd84a")
    return s


def skill_full_heal():
    s = Svg(128, 128)
    badge(s, "#ff4a7a")
    s.path(world.heart_path(64, 66, 1.2), **white())
    s.rect(57, 44, 14, 40, rx=3, fill="#ff3b5c")
    s.rect(44, 57, 40, 14, rx=3, fill="#ff3b5c")
    return s


def skill_instant_reloading():
    s = Svg(128, 128)
    badge(s, "#ff8a2a")
    s.path("M64,22 A42,42 0 1 1 24,52", fill="none", stroke=OUTLINE, stroke_width=14, stroke_linecap="round")
    s.path("M64,22 A42,42 0 1 1 24,52", fill="none", stroke="#ffffff", stroke_width=7, stroke_linecap="round")
    s.polygon([(16, 36), (24, 62), (40, 44)], **white(3))
    s.path("M54,46 L72,46 C80,46 84,52 84,58 L84,84 L54,84 Z", fill="#ffd24a", **ol(4))
    s.rect(50, 84, 38, 10, rx=2, fill="#c98a2a", **ol(4))
    s.polygon([(64, 52), (58, 68), (66, 68), (60, 80), (76, 62), (68, 62), (72, 52)], fill="#ffffff")
    return s


def skill_mines():
    s = Svg(128, 128)
    badge(s, "#6a7482")
    world.mine_body(s, 64, 64, 26, armed=True)
    return s


def skill_invisibility():
    s = Svg(128, 128)
    badge(s, "#8a4ad8")
    s.path("M34,100 L34,56 C34,36 48,24 64,24 C80,24 94,36 94,56 L94,100 L84,90 L74,100 L64,90 L54,100 L44,90 Z",
           fill="#ffffff", fill_opacity=0.85, **ol(5))
    s.ellipse(52, 56, 7, 10, fill=OUTLINE)
    s.ellipse(76, 56, 7, 10, fill=OUTLINE)
    s.path("M20,44 C40,40 60,38 80,40", fill="none", stroke="#d8c4ff", stroke_width=4, stroke_linecap="round",
           stroke_opacity=0.7)
    return s


def up_arrow(s, x, y, k=1.0):
    s.polygon([(x, y - 16 * k), (x + 14 * k, y), (x + 6 * k, y), (x + 6 * k, y + 14 * k), (x - 6 * k, y + 14 * k),
               (x - 6 * k, y), (x - 14 * k, y)], fill="#7dff7a", **ol(3))


def skill_damage_up():
    s = Svg(128, 128)
    badge(s, "#e0452a")
    s.group("rotate(-45 60 68)")
    s.rect(54, 22, 12, 62, rx=2, **white(4))
    s.polygon([(54, 22), (60, 10), (66, 22)], **white(4))
    s.rect(42, 84, 36, 8, rx=3, fill="#ffd24a", **ol(4))
    s.rect(55, 92, 10, 18, rx=2, fill="#8a5a30", **ol(4))
    s.end()
    up_arrow(s, 94, 92)
    return s


def skill_max_hp_up():
    s = Svg(128, 128)
    badge(s, "#d83a5a")
    s.path(world.heart_path(58, 66, 1.1), **white())
    up_arrow(s, 94, 92)
    return s


def skill_speed_up():
    s = Svg(128, 128)
    badge(s, "#2ab0c8")
    for dx in (0, 26):
        s.polyline([(32 + dx, 34), (60 + dx, 64), (32 + dx, 94)], fill="none", stroke=OUTLINE, stroke_width=18,
                   stroke_linecap="round", stroke_linejoin="round")
        s.polyline([(32 + dx, 34), (60 + dx, 64), (32 + dx, 94)], fill="none", stroke="#ffffff", stroke_width=10,
                   stroke_linecap="round", stroke_linejoin="round")
    return s


def skill_range_up():
    s = Svg(128, 128)
    badge(s, "#3a8ad8")
    s.circle(64, 64, 30, fill="none", stroke=OUTLINE, stroke_width=14)
    s.circle(64, 64, 30, fill="none", stroke="#ffffff", stroke_width=7)
    s.circle(64, 64, 7, fill="#ffffff", **ol(3))
    for a in (0, 90, 180, 270):
        s.group(f"rotate({a} 64 64)")
        s.polygon([(64, 12), (74, 26), (54, 26)], **white(3))
        s.end()
    return s


def skill_reload_up():
    s = Svg(128, 128)
    badge(s, "#e09a2a")
    s.circle(74, 72, 30, fill="#ffffff", **ol(5))
    s.line(74, 72, 74, 52, stroke=OUTLINE, stroke_width=5, stroke_linecap="round")
    s.line(74, 72, 88, 80, stroke=OUTLINE, stroke_width=5, stroke_linecap="round")
    s.path("M26,40 L42,40 C48,40 50,44 50,48 L50,92 L26,92 Z", fill="#ffd24a", **ol(4))
    s.rect(22, 92, 32, 8, rx=2, fill="#c98a2a", **ol(4))
    return s


def skill_armor_up():
    s = Svg(128, 128)
    badge(s, "#7a8696")
    s.path(shield_path(58, 64, 0.95), fill=s.linear([(0, "#ffffff"), (1, "#b8c4d4")]), **ol(5))
    s.path(shield_path(58, 64, 0.55), fill="#8a9aae")
    up_arrow(s, 96, 92)
    return s


def skill_extra_life():
    s = Svg(128, 128)
    badge(s, "#ff6a8a")
    s.path(world.heart_path(64, 66, 1.2), fill=shade(s, "#ff3b5c"), **ol(5))
    s.rect(60, 40, 8, 34, rx=2, fill="#ffffff")
    s.rect(47, 53, 34, 8, rx=2, fill="#ffffff")
    s.polygon(star_points(96, 34, 4, 14, 4, 0), fill="#fff3a0", **ol(2))
    return s


def skill_regeneration():
    s = Svg(128, 128)
    badge(s, "#3ab86a")
    s.path(world.heart_path(64, 68, 0.85), **white(4))
    s.path("M100,64 A36,36 0 0 1 40,92", fill="none", stroke=OUTLINE, stroke_width=12, stroke_linecap="round")
    s.path("M100,64 A36,36 0 0 1 40,92", fill="none", stroke="#b8ff8a", stroke_width=6, stroke_linecap="round")
    s.path("M28,64 A36,36 0 0 1 88,36", fill="none", stroke=OUTLINE, stroke_width=12, stroke_linecap="round")
    s.path("M28,64 A36,36 0 0 1 88,36", fill="none", stroke="#b8ff8a", stroke_width=6, stroke_linecap="round")
    return s


def skill_instant_heal():
    s = Svg(128, 128)
    badge(s, "#3ac0a0")
    s.rect(52, 26, 24, 76, rx=6, **white())
    s.rect(26, 52, 76, 24, rx=6, **white())
    s.rect(55, 29, 18, 70, rx=4, fill="#ffffff")
    s.polygon(star_points(98, 30, 4, 14, 4, 0), fill="#fff3a0", **ol(2))
    return s


def skill_big_heart():
    s = Svg(128, 128)
    badge(s, "#7a3ac8")
    glow(s, 64, 64, 50, "#ffb0d0", 0.7)
    s.path(world.heart_path(64, 68, 1.55), fill=shade(s, "#ff3b5c"), **ol(5))
    s.ellipse(46, 46, 9, 6, fill="#ffffff", fill_opacity=0.7)
    return s


def skill_extra_choice():
    s = Svg(128, 128)
    badge(s, "#6a5ad8")
    for i, a in enumerate((-18, 0, 18)):
        s.group(f"rotate({a} 64 100)")
        s.rect(46, 30, 36, 52, rx=6, fill="#ffffff" if i == 1 else "#dcd6ff", **ol(4))
        s.end()
    s.polygon(star_points(64, 56, 5, 12, 5), fill="#ffd24a", **ol(2))
    return s


def skill_xp_boost():
    s = Svg(128, 128)
    badge(s, "#2a9ad8")
    s.polygon(ngon(56, 66, 6, 30, -90), fill=s.linear([(0, "#d8ffff"), (1, "#3ac8e8")]), **ol(4))
    s.polygon(ngon(56, 66, 6, 14, -90), fill="#ffffff", fill_opacity=0.6)
    up_arrow(s, 94, 88)
    return s


def skill_berserk():
    s = Svg(128, 128)
    badge(s, "#a01a1a")
    glow(s, 64, 64, 50, "#ff4a2a", 0.7)
    skull(s, 64, 62, 1.0, "#ffe0d0")
    s.line(42, 50, 58, 58, stroke=OUTLINE, stroke_width=6, stroke_linecap="round")
    s.line(86, 50, 70, 58, stroke=OUTLINE, stroke_width=6, stroke_linecap="round")
    s.circle(50, 62, 4, fill="#ff3a2a")
    s.circle(78, 62, 4, fill="#ff3a2a")
    return s


# -------------------------------------------------------------------------------------------- hud

def skull(s, cx, cy, k, c="#f4f1ea"):
    s.path(f"M{cx - 34 * k},{cy - 4 * k} C{cx - 34 * k},{cy - 34 * k} {cx + 34 * k},{cy - 34 * k} {cx + 34 * k},{cy - 4 * k} "
           f"C{cx + 34 * k},{cy + 12 * k} {cx + 24 * k},{cy + 16 * k} {cx + 22 * k},{cy + 24 * k} L{cx + 22 * k},{cy + 34 * k} "
           f"L{cx - 22 * k},{cy + 34 * k} L{cx - 22 * k},{cy + 24 * k} C{cx - 24 * k},{cy + 16 * k} {cx - 34 * k},{cy + 12 * k} "
           f"{cx - 34 * k},{cy - 4 * k} Z", fill=c, **ol(5))
    s.ellipse(cx - 14 * k, cy, 10 * k, 11 * k, fill=OUTLINE)
    s.ellipse(cx + 14 * k, cy, 10 * k, 11 * k, fill=OUTLINE)
    s.polygon([(cx, cy + 10 * k), (cx - 5 * k, cy + 20 * k), (cx + 5 * k, cy + 20 * k)], fill=OUTLINE)
    for dx in (-11, 0, 11):
        s.line(cx + dx * k, cy + 26 * k, cx + dx * k, cy + 34 * k, stroke=OUTLINE, stroke_width=3)


def kills():
    s = Svg(128, 128)
    skull(s, 64, 60, 1.25)
    return s


def fighters_left():
    s = Svg(128, 128)
    for x, y, c, k in ((40, 58, "#7fb2ff", 0.8), (88, 58, "#ff8a8a", 0.8), (64, 66, "#ffd24a", 1.0)):
        s.circle(x, y - 18 * k, 14 * k, fill=shade(s, c), **ol(4))
        s.path(f"M{x - 24 * k},{y + 36 * k} C{x - 24 * k},{y + 4 * k} {x + 24 * k},{y + 4 * k} {x + 24 * k},{y + 36 * k} Z",
               fill=shade(s, c), **ol(4))
    return s


def timer():
    s = Svg(128, 128)
    s.rect(56, 8, 16, 14, rx=3, fill="#c8ced8", **ol(4))
    s.circle(64, 70, 48, fill=shade(s, "#f4f6fa"), **ol(5))
    s.circle(64, 70, 38, fill="#ffffff", stroke="#ccd3de", stroke_width=3)
    s.path("M64,70 L64,36 A34,34 0 0 1 93,53 Z", fill="#ff5a5a", fill_opacity=0.8)
    s.line(64, 70, 64, 40, stroke=OUTLINE, stroke_width=6, stroke_linecap="round")
    s.line(64, 70, 84, 80, stroke=OUTLINE, stroke_width=6, stroke_linecap="round")
    s.circle(64, 70, 5, fill=OUTLINE)
    return s


def safe_area():
    s = Svg(128, 128)
    s.circle(64, 64, 56, fill="#ff3b3b", fill_opacity=0.35, stroke="#ff5a5a", stroke_width=5, stroke_dasharray="10 7")
    s.circle(64, 64, 34, fill=shade(s, "#4ad07a"), **ol(5))
    for a in (45, 135, 225, 315):
        s.group(f"rotate({a} 64 64)")
        s.polygon([(64, 6), (56, 18), (72, 18)], fill="#ffffff", **ol(3))
        s.end()
    return s


def health_frame():
    s = Svg(256, 64)
    s.rect(8, 10, 244, 44, rx=22, fill="#000000", fill_opacity=0.3)
    s.rect(4, 6, 244, 44, rx=22, fill="#2a2230", **ol(5))
    s.rect(40, 16, 198, 24, rx=12, fill="#140f18")
    s.rect(44, 18, 190, 8, rx=4, fill="#ffffff", fill_opacity=0.12)
    s.circle(28, 28, 24, fill=shade(s, "#ff3b5c"), **ol(4))
    s.path(world.heart_path(28, 30, 0.42), fill="#ffffff")
    return s


def level_star():
    s = Svg(128, 128)
    glow(s, 64, 66, 62, "#ffd24a", 0.5)
    s.polygon(star_points(64, 68, 5, 56, 26), fill=s.linear([(0, "#fff3a0"), (0.5, "#ffcc2a"), (1, "#e08a10")]), **ol(5))
    s.polygon(star_points(64, 68, 5, 30, 14), fill="#ffffff", fill_opacity=0.3)
    return s


def menu_button():
    s = Svg(128, 128)
    s.circle(66, 68, 54, fill="#000000", fill_opacity=0.3)
    s.circle(64, 64, 54, fill="#101018", fill_opacity=0.55, stroke="#ffffff", stroke_width=5)
    # a gear: eight teeth round a ring
    for a in range(0, 360, 45):
        s.group(f"rotate({a} 64 64)")
        s.rect(56, 20, 16, 18, rx=4, fill="#ffffff", **ol(3))
        s.end()
    s.circle(64, 64, 28, fill=shade(s, "#e6eaf2"), **ol(4))
    s.circle(64, 64, 11, fill="#101018", stroke=OUTLINE, stroke_width=3)
    return s


def streak():
    """A flame: the kill feed's mark for a streak line."""
    s = Svg(128, 128)
    glow(s, 64, 74, 56, "#ff8a1a", 0.45)
    s.path("M64,10 C78,34 102,50 100,82 C98,108 82,120 64,120 C46,120 30,108 28,82 C27,62 40,50 46,36 "
           "C52,48 56,54 60,56 C62,40 60,24 64,10 Z",
           fill=s.linear([(0, "#ffe36a"), (0.5, "#ff9a1a"), (1, "#e0401a")]), **ol(5))
    s.path("M64,58 C72,72 82,80 80,96 C79,108 72,114 64,114 C56,114 49,108 48,96 C48,86 54,80 58,72 "
           "C60,78 62,80 64,80 Z", fill="#fff3b0")
    return s


def emoji_button():
    s = Svg(128, 128)
    s.circle(64, 64, 54, fill="#101018", fill_opacity=0.4, stroke="#ffffff", stroke_width=5)
    face(s, "EmojiCool", 0.62)
    return s


# -------------------------------------------------------------------------------------- resources

def coin():
    s = Svg(128, 128)
    s.circle(68, 70, 52, fill="#000000", fill_opacity=0.25)
    s.circle(64, 64, 52, fill="#c9860f", **ol(5))
    s.circle(64, 60, 46, fill=s.linear([(0, "#fff1a0"), (0.5, "#ffc935"), (1, "#e09a18")]))
    s.circle(64, 60, 34, fill="none", stroke="#d8941a", stroke_width=4)
    s.polygon(star_points(64, 60, 5, 22, 10), fill="#fff6c8", stroke="#c9860f", stroke_width=3)
    return s


def gem():
    s = Svg(128, 128)
    glow(s, 64, 64, 62, "#ff4ad8", 0.4)
    top, mid, bot = 22, 46, 110
    s.polygon([(36, top), (92, top), (116, mid), (64, bot), (12, mid)], fill="#c0249a", **ol(5))
    s.polygon([(36, top), (92, top), (80, mid), (48, mid)], fill="#ffb3ee")
    s.polygon([(12, mid), (48, mid), (64, bot)], fill="#e04ac0")
    s.polygon([(48, mid), (80, mid), (64, bot)], fill="#ff7ae0")
    s.polygon([(80, mid), (116, mid), (64, bot)], fill="#a0187e")
    s.polygon(star_points(40, 32, 4, 10, 3, 0), fill="#ffffff")
    return s


def trophy():
    s = Svg(128, 128)
    gold = s.linear([(0, "#fff1a0"), (0.5, "#ffc935"), (1, "#d98a10")], 0, 0, 1, 0)
    s.path("M30,30 C10,30 10,62 40,66", fill="none", stroke=OUTLINE, stroke_width=12, stroke_linecap="round")
    s.path("M98,30 C118,30 118,62 88,66", fill="none", stroke=OUTLINE, stroke_width=12, stroke_linecap="round")
    s.path("M30,30 C10,30 10,62 40,66", fill="none", stroke="#ffc935", stroke_width=6, stroke_linecap="round")
    s.path("M98,30 C118,30 118,62 88,66", fill="none", stroke="#ffc935", stroke_width=6, stroke_linecap="round")
    s.path("M28,18 L100,18 L100,34 C100,62 84,78 64,80 C44,78 28,62 28,34 Z", fill=gold, **ol(5))
    s.rect(56, 78, 16, 18, fill="#d98a10", **ol(4))
    s.rect(34, 94, 60, 18, rx=4, fill="#7a4a2a", **ol(5))
    s.polygon(star_points(64, 44, 5, 16, 7), fill="#fff6c8")
    return s


def task_points():
    s = Svg(128, 128)
    s.circle(64, 64, 52, fill=shade(s, "#3ac07a"), **ol(5))
    s.polyline([(38, 66), (56, 84), (92, 44)], fill="none", stroke=OUTLINE, stroke_width=18, stroke_linecap="round",
               stroke_linejoin="round")
    s.polyline([(38, 66), (56, 84), (92, 44)], fill="none", stroke="#ffffff", stroke_width=10, stroke_linecap="round",
               stroke_linejoin="round")
    return s


def chest(c, trim="#ffd24a", gemc=None):
    s = Svg(128, 128)
    s.rect(16, 34, 100, 84, rx=10, fill="#000000", fill_opacity=0.25)
    s.path("M12,52 C12,24 116,24 116,52 Z", fill=shade(s, c, 0.4, 0.2), **ol(5))
    s.rect(12, 52, 104, 58, rx=6, fill=s.linear([(0, lighten(c, 0.15)), (1, darken(c, 0.35))]), **ol(5))
    for x in (24, 96):
        s.rect(x, 30, 10, 80, fill=trim, stroke=OUTLINE, stroke_width=3)
    s.rect(12, 50, 104, 8, fill=trim, stroke=OUTLINE, stroke_width=3)
    s.rect(52, 50, 24, 28, rx=5, fill=trim, **ol(4))
    s.circle(64, 62, 4, fill=OUTLINE)
    s.rect(62, 62, 4, 9, fill=OUTLINE)
    if gemc:
        s.polygon(ngon(64, 40, 4, 10, -90), fill=gemc, **ol(3))
    return s


BOXES = {"SUPPLY_1": ("#8a6a4a", "#c9c9c9", None), "CommonBox": ("#9a7048", "#d9d9d9", None),
         "UncommonBox": ("#3f9a54", "#ffd24a", None), "RareBox": ("#3a74d8", "#ffd24a", "#8ae0ff"),
         "EpicBox": ("#8a3ad8", "#ffd24a", "#ff8ae8"), "LegendaryBox": ("#e08a1a", "#fff1a0", "#ff4a4a")}


# ---------------------------------------------------------------------------------------- emoji

def face(s, kind, k=1.0):
    cx = cy = 64
    yellow = s.radial([(0, "#fff3a0"), (0.6, "#ffd23a"), (1, "#f0a818")], 0.4, 0.35, 0.7)
    if kind == "EmojiPoop":
        for y, r in ((92, 44), (66, 34), (42, 22)):
            s.ellipse(cx, cy + (y - 64) * k, r * k, r * 0.55 * k + 6, fill=shade(s, "#8a5a32"), **ol(4))
        s.path(f"M{cx},{cy - 40 * k} C{cx + 10 * k},{cy - 34 * k} {cx + 6 * k},{cy - 26 * k} {cx},{cy - 24 * k}",
               fill="#8a5a32", **ol(4))
        for dx in (-12, 12):
            s.circle(cx + dx * k, cy + 2 * k, 8 * k, fill="#ffffff", **ol(2))
            s.circle(cx + dx * k + 1, cy + 3 * k, 4 * k, fill=OUTLINE)
        s.path(f"M{cx - 12 * k},{cy + 20 * k} C{cx - 6 * k},{cy + 28 * k} {cx + 6 * k},{cy + 28 * k} {cx + 12 * k},{cy + 20 * k}",
               fill="none", stroke=OUTLINE, stroke_width=4, stroke_linecap="round")
        return
    c = "#ff6a3a" if kind == "EmojiAngry" else None
    s.circle(cx, cy, 54 * k, fill=shade(s, c) if c else yellow, **ol(5))
    L, R = cx - 18 * k, cx + 18 * k
    E = cy - 8 * k
    stroke = dict(fill="none", stroke=OUTLINE, stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
    if kind == "EmojiCool":
        s.path(f"M{cx - 42 * k},{E - 8 * k} L{cx + 42 * k},{E - 8 * k} L{cx + 38 * k},{E + 8 * k} C{cx + 30 * k},{E + 16 * k} "
               f"{cx + 8 * k},{E + 16 * k} {cx + 4 * k},{E + 4 * k} L{cx - 4 * k},{E + 4 * k} C{cx - 8 * k},{E + 16 * k} "
               f"{cx - 30 * k},{E + 16 * k} {cx - 38 * k},{E + 8 * k} Z", fill="#1b1424")
        s.line(cx - 30 * k, E - 2 * k, cx - 20 * k, E - 2 * k, stroke="#ffffff", stroke_width=3, stroke_linecap="round")
        s.path(f"M{cx - 22 * k},{cy + 22 * k} C{cx - 8 * k},{cy + 34 * k} {cx + 14 * k},{cy + 32 * k} {cx + 26 * k},{cy + 16 * k}",
               **stroke)
    elif kind == "EmojiAngry":
        s.line(L - 12 * k, E - 16 * k, L + 10 * k, E - 6 * k, **stroke)
        s.line(R + 12 * k, E - 16 * k, R - 10 * k, E - 6 * k, **stroke)
        s.circle(L, E + 4 * k, 7 * k, fill=OUTLINE)
        s.circle(R, E + 4 * k, 7 * k, fill=OUTLINE)
        s.path(f"M{cx - 20 * k},{cy + 30 * k} C{cx - 8 * k},{cy + 18 * k} {cx + 8 * k},{cy + 18 * k} {cx + 20 * k},{cy + 30 * k}",
               **stroke)
    elif kind == "EmojiCry":
        s.path(f"M{L - 10 * k},{E} C{L - 4 * k},{E - 8 * k} {L + 4 * k},{E - 8 * k} {L + 10 * k},{E}", **stroke)
        s.path(f"M{R - 10 * k},{E} C{R - 4 * k},{E - 8 * k} {R + 4 * k},{E - 8 * k} {R + 10 * k},{E}", **stroke)
        for x in (L, R):
            s.path(f"M{x},{E + 6 * k} C{x - 8 * k},{E + 22 * k} {x - 6 * k},{E + 34 * k} {x},{E + 34 * k} "
                   f"C{x + 6 * k},{E + 34 * k} {x + 8 * k},{E + 22 * k} {x},{E + 6 * k} Z", fill="#5ab8ff", **ol(3))
        s.path(f"M{cx - 16 * k},{cy + 32 * k} C{cx - 6 * k},{cy + 22 * k} {cx + 6 * k},{cy + 22 * k} {cx + 16 * k},{cy + 32 * k}",
               **stroke)
    elif kind == "EmojiLaughCry":
        s.path(f"M{L - 10 * k},{E + 2 * k} L{L + 8 * k},{E - 4 * k} L{L - 10 * k},{E - 10 * k}", **stroke)
        s.path(f"M{R + 10 * k},{E + 2 * k} L{R - 8 * k},{E - 4 * k} L{R + 10 * k},{E - 10 * k}", **stroke)
        s.path(f"M{cx - 30 * k},{cy + 8 * k} L{cx + 30 * k},{cy + 8 * k} C{cx + 28 * k},{cy + 40 * k} {cx - 28 * k},{cy + 40 * k} "
               f"{cx - 30 * k},{cy + 8 * k} Z", fill="#7a1f2a", **ol(4))
        s.path(f"M{cx - 14 * k},{cy + 28 * k} C{cx - 4 * k},{cy + 22 * k} {cx + 4 * k},{cy + 22 * k} {cx + 14 * k},{cy + 28 * k} "
               f"C{cx + 6 * k},{cy + 34 * k} {cx - 6 * k},{cy + 34 * k} {cx - 14 * k},{cy + 28 * k} Z", fill="#ff6a8a")
        for sx in (-1, 1):
            x = cx + sx * 44 * k
            s.path(f"M{x},{E} C{x + sx * 12 * k},{E + 8 * k} {x + sx * 14 * k},{E + 20 * k} {x + sx * 6 * k},{E + 22 * k} "
                   f"C{x - sx * 2 * k},{E + 22 * k} {x - sx * 4 * k},{E + 12 * k} {x},{E} Z", fill="#5ab8ff", **ol(3))
    elif kind == "EmojiShocked":
        for x in (L, R):
            s.circle(x, E, 12 * k, fill="#ffffff", **ol(4))
            s.circle(x, E, 5 * k, fill=OUTLINE)
        s.ellipse(cx, cy + 26 * k, 12 * k, 15 * k, fill="#7a1f2a", **ol(4))
        s.line(L - 10 * k, E - 22 * k, L + 8 * k, E - 26 * k, **stroke)
        s.line(R + 10 * k, E - 22 * k, R - 8 * k, E - 26 * k, **stroke)


EMOJI = ["EmojiAngry", "EmojiCool", "EmojiCry", "EmojiLaughCry", "EmojiPoop", "EmojiShocked"]


def emoji(kind):
    s = Svg(128, 128)
    face(s, kind)
    return s


def write_all(art):
    out = {
        "hud/joystick_base": joystick_base(),
        "hud/joystick_handle": joystick_handle(),
        "hud/fire_button": fire_button(),
        "hud/autofire_on": fire_button("on"),
        "hud/autofire_off": fire_button("off"),
        "hud/kills": kills(),
        "hud/fighters_left": fighters_left(),
        "hud/timer": timer(),
        "hud/safe_area": safe_area(),
        "hud/health_frame": health_frame(),
        "hud/level_star": level_star(),
        "hud/emoji_button": emoji_button(),
        "hud/menu_button": menu_button(),
        "hud/streak": streak(),
        "skills/DASH": skill_dash(),
        "skills/INVULNERABILITY": skill_invulnerability(),
        "skills/FULL_HEAL": skill_full_heal(),
        "skills/INSTANT_RELOADING": skill_instant_reloading(),
        "skills/MINES": skill_mines(),
        "skills/INVISIBILITY": skill_invisibility(),
        "skills/DAMAGE_UP": skill_damage_up(),
        "skills/MAX_HP_UP": skill_max_hp_up(),
        "skills/SPEED_UP": skill_speed_up(),
        "skills/RANGE_UP": skill_range_up(),
        "skills/RELOAD_UP": skill_reload_up(),
        "skills/ARMOR_UP": skill_armor_up(),
        "skills/EXTRA_LIFE": skill_extra_life(),
        "skills/REGENERATION": skill_regeneration(),
        "skills/INSTANT_HEAL": skill_instant_heal(),
        "skills/BIG_HEART": skill_big_heart(),
        "skills/EXTRA_CHOICE": skill_extra_choice(),
        "skills/XP_BOOST": skill_xp_boost(),
        "skills/BERSERK": skill_berserk(),
        "resources/SOFT": coin(),
        "resources/HARD": gem(),
        "resources/RATING": trophy(),
        "resources/TASK_POINTS": task_points(),
    }
    for uid, (c, trim, g) in BOXES.items():
        out["lootboxes/" + uid] = chest(c, trim, g)
    for kind in EMOJI:
        out["emoji/" + kind] = emoji(kind)
    for name, s in out.items():
        s.save(os.path.join(art, name + ".svg"))
    return len(out)
