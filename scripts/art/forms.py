"""Creatures of the evolution grid, one per form UID, seen from above and facing +x.

Each branch is a different creature kind with its own colour family; the row (0..4) adds menace:
spikes, armour, horns, glowing eyes and a darker, richer palette."""

import math

from svg import OUTLINE, Svg, darken, lighten, mix

MIRROR = "matrix(1 0 0 -1 0 256)"
SW = 6  # outline width at 256 px


def ol(w=SW):
    return dict(stroke=OUTLINE, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")


def body_paint(s, c, cx=0.4, cy=0.35):
    return s.radial([(0, lighten(c, 0.38)), (0.55, c), (1, darken(c, 0.32))], cx=cx, cy=cy, r=0.75)


def metal_paint(s, c):
    return s.linear([(0, lighten(c, 0.55)), (0.45, c), (1, darken(c, 0.45))], x1=0, y1=0, x2=0.3, y2=1)


def bone_paint(s):
    return s.linear([(0, "#ffffff"), (0.5, "#ece3cc"), (1, "#b9ad92")], x1=0, y1=0, x2=1, y2=1)


def shadow(s, cx=128, cy=134, rx=104, ry=72):
    s.ellipse(cx + 4, cy + 6, rx, ry, fill=s.radial([(0, "#000000", 0.32), (0.7, "#000000", 0.16), (1, "#000000", 0)]))


def sym(s, draw):
    draw()
    s.group(MIRROR)
    draw()
    s.end()


def eye(s, x, y, r, row, glow, slit=False, look=3):
    if row >= 3:
        s.circle(x, y, r * 2.3, fill=s.radial([(0, glow, 0.75), (0.45, glow, 0.3), (1, glow, 0)]))
    s.circle(x, y, r, fill="#ffffff" if row < 3 else lighten(glow, 0.55), **ol(4))
    iris = ["#4a3423", "#5a3a1c", "#c98a12", glow, glow][row]
    if slit:
        s.ellipse(x + look, y, r * 0.55, r * 0.75, fill=iris)
        s.ellipse(x + look, y, r * 0.18, r * 0.62, fill="#120c14")
    elif row >= 3:
        s.circle(x + look, y, r * 0.62, fill=iris)
        s.ellipse(x + look, y, r * 0.2, r * 0.5, fill="#120c14")
    else:
        s.circle(x + look, y, r * 0.6, fill=iris)
        s.circle(x + look, y, r * 0.32, fill="#120c14")
    s.circle(x + look - r * 0.3, y - r * 0.35, r * 0.22, fill="#ffffff")


def spike(s, bx1, by1, bx2, by2, tx, ty, fill, w=5):
    s.polygon([(bx1, by1), (tx, ty), (bx2, by2)], fill=fill, **ol(w))


def spine_spikes(s, xs, y, length, half, fill):
    for x in xs:
        spike(s, x + half, y - half, x + half, y + half, x - length, y, fill, 3.5)


def glow_line(s, pts, glow, w=5):
    s.polyline(pts, fill="none", stroke=glow, stroke_width=w + 6, stroke_opacity=0.3, stroke_linecap="round",
               stroke_linejoin="round")
    s.polyline(pts, fill="none", stroke=lighten(glow, 0.5), stroke_width=w, stroke_linecap="round",
               stroke_linejoin="round")


# ---------------------------------------------------------------------------------------------- wolf

WOLF = dict(base=["#b9b1a3", "#9ba3ad", "#7a88a0", "#58628a", "#34355a"],
            light=["#f1e8d6", "#e4e2dc", "#c9d2dd", "#a8b4cf", "#7d86b0"],
            glow="#62f2ff", armor="#8d98b5")


def wolf(row):
    P = WOLF
    c, lt, glow = P["base"][row], P["light"][row], P["glow"]
    s = Svg()
    shadow(s)
    grow = row * 3
    # tail
    if row == 4:
        s.path("M66,128 C46,96 14,100 4,116 C18,114 24,120 16,128 C24,136 18,142 4,140 C14,156 46,160 66,128 Z",
               fill=s.linear([(0, lighten(glow, 0.6)), (0.5, glow), (1, c)], x1=0, y1=0, x2=1, y2=0), **ol())
    else:
        s.path("M74,128 C60,92 24,90 4,112 L14,118 L2,126 L14,132 L4,142 C24,166 60,164 74,128 Z",
               fill=body_paint(s, c), **ol())
        s.path("M22,106 L14,118 L6,126 L14,132 L22,150 C16,138 16,118 22,106 Z", fill=darken(c, 0.4))

    # legs
    def legs():
        s.ellipse(166, 80 - grow, 18, 12, fill=darken(c, 0.15), **ol())
        s.ellipse(74, 96 - grow, 18, 12, fill=darken(c, 0.15), **ol())
        if row >= 1:
            for dx in (-6, 0, 6):
                s.line(166 + 14, 80 - grow + dx * 0.8, 190, 78 - grow + dx * 1.1, stroke="#f4efe6", stroke_width=3,
                       stroke_linecap="round")
    sym(s, legs)
    # shoulder spikes, hidden bases under the body
    if row >= 3:
        def shoulder():
            n = 3 if row == 3 else 4
            for i in range(n):
                x = 150 - i * 22
                spike(s, x - 11, 100, x + 11, 100, x - 10, 58 - grow - (6 if i == 0 else 0), bone_paint(s), 4)
        sym(s, shoulder)
    # body
    s.path(f"M48,128 C48,{102 - grow} 80,{94 - grow} 110,{96 - grow} C140,{92 - grow} 166,{80 - grow} 182,100 L182,156 "
           f"C166,{176 + grow} 140,{164 + grow} 110,{160 + grow} C80,{162 + grow} 48,{154 + grow} 48,128 Z",
           fill=body_paint(s, c), **ol())
    s.ellipse(110, 112 - grow * 0.4, 44, 10 + grow * 0.3, fill="#ffffff", fill_opacity=0.16)
    # saddle markings
    s.path(f"M70,128 C84,{112 - grow} 126,{108 - grow} 150,118 L150,138 C126,{148 + grow} 84,{144 + grow} 70,128 Z",
           fill=darken(c, 0.28), fill_opacity=0.75)
    if row >= 3:
        for i in range(3):
            x = 82 + i * 24
            s.rect(x, 110 - grow * 0.4, 20, 36 + grow * 0.8, rx=6, fill=metal_paint(s, P["armor"]), **ol(4))
    if row >= 2:
        spine_spikes(s, [86, 110, 134] if row < 4 else [66, 88, 110, 132], 128, 22 + row * 2, 8,
                     lighten(c, 0.5) if row < 3 else "#e7ecf6")
    if row == 4:
        def runes():
            glow_line(s, [(82, 150), (94, 160), (106, 154), (118, 166)], glow, 4)
        sym(s, runes)
    # mane
    if row >= 1:
        pts = [(160, 128)]
        n = 8 + row * 2
        for i in range(n + 1):
            a = math.radians(100 + i * 160 / n)
            rr = (46 + row * 3) if i % 2 == 0 else 32
            pts.append((166 + rr * math.cos(a), 128 + rr * math.sin(a)))
        s.polygon(pts, fill=mix(c, lt, 0.35) if row < 4 else darken(c, 0.3), **ol())
    # horns
    if row >= 3:
        def horns():
            s.path("M176,106 C166,74 138,60 110,64 C132,74 150,88 160,112 Z", fill=metal_paint(s, "#d9d2c2"), **ol(5))
            if row == 4:
                s.path("M166,110 C150,92 128,90 104,98 C126,102 140,108 152,120 Z", fill=metal_paint(s, "#d9d2c2"),
                       **ol(5))
        sym(s, horns)

    # ears: tall and pointed, laid back
    def ears():
        s.polygon([(152, 110), (136, 70 - row * 3), (174, 100)], fill=c, **ol())
        s.polygon([(156, 104), (142, 80 - row * 3), (166, 100)], fill=darken(c, 0.45))
    sym(s, ears)
    # cheek ruff, then skull and long snout
    ruff = []
    for i in range(9):
        a = math.radians(120 + i * 15)
        rr = 36 if i % 2 == 0 else 28
        ruff.append((168 + rr * math.cos(a), 128 + rr * math.sin(a)))
    s.polygon(ruff + [(176, 128)], fill=mix(c, lt, 0.25), **ol())
    s.path("M144,104 C156,90 182,88 196,104 L232,118 C240,122 240,134 232,138 L196,152 C182,168 156,166 144,152 "
           "C134,142 134,114 144,104 Z", fill=body_paint(s, c, 0.35, 0.3), **ol())
    s.path("M188,108 L230,121 C235,124 235,132 230,135 L188,148 C198,138 198,118 188,108 Z", fill=lt)
    # husky mask: light brows over the eyes
    sym(s, lambda: s.path("M168,98 C178,94 192,98 198,108 C190,106 180,106 170,110 Z", fill=lt, fill_opacity=0.9))
    s.ellipse(233, 128, 8, 9, fill="#1b1424")
    if row >= 2:
        s.path("M160,104 L178,120", stroke="#e0b0b0" if row < 4 else glow, stroke_width=4, stroke_linecap="round")
    sym(s, lambda: eye(s, 186, 114, 11 + row * 0.4, row, glow))
    return s


# ---------------------------------------------------------------------------------------------- bear

BEAR = dict(base=["#b58150", "#9c6438", "#80492b", "#5f3322", "#3a1e1b"],
            light=["#ecd0a6", "#e2bd8c", "#d2a070", "#b98358", "#8f5a3c"],
            glow="#ffae2b", armor="#d7a13c")


def bear(row):
    P = BEAR
    c, lt, glow = P["base"][row], P["light"][row], P["glow"]
    s = Svg()
    shadow(s, rx=110, ry=80)
    g = row * 3

    def paws():
        for (x, y) in ((158, 70 - g), (74, 78 - g)):
            if row >= 1:
                for k in (-11, 0, 11):
                    s.polygon([(x + 14, y + k * 0.9 - 5), (x + 28 + row * 2, y + k * 1.1), (x + 14, y + k * 0.9 + 5)],
                              fill="#f6f1e6", **ol(3))
            s.circle(x, y, 21, fill=darken(c, 0.12), **ol())
            s.circle(x + 6, y, 9, fill=lt, fill_opacity=0.8)
    sym(s, paws)
    if row >= 3:
        def pauldron_spikes():
            for i, x in enumerate((136, 160)):
                spike(s, x - 13, 86 - g, x + 13, 86 - g, x - 6, 40 - g - i * 4, bone_paint(s), 4)
        sym(s, pauldron_spikes)
    s.ellipse(112, 128, 72, 62 + g, fill=body_paint(s, c), **ol())
    s.ellipse(98, 108 - g * 0.5, 44, 22, fill="#ffffff", fill_opacity=0.15)
    if row >= 2:
        def pad():
            s.path(f"M130,{76 - g} C150,{70 - g} 168,{80 - g} 172,{96 - g} L148,{104 - g} C142,{94 - g} 136,{88 - g} "
                   f"126,{88 - g} Z", fill=metal_paint(s, P["armor"]), **ol(5))
        sym(s, pad)
    if row >= 3:
        s.path("M56,100 C80,86 120,86 144,100 L144,156 C120,170 80,170 56,156 Z", fill=metal_paint(s, "#a3a7b3"),
               **ol(5))
        for x, y in ((70, 104), (70, 152), (130, 104), (130, 152)):
            s.circle(x, y, 5, fill=P["armor"], **ol(2))
        spine_spikes(s, [80, 108, 136], 128, 28, 11, bone_paint(s))
    if row == 4:
        def cracks():
            glow_line(s, [(56, 100), (70, 88), (90, 92), (102, 78)], glow, 4)
        sym(s, cracks)
        glow_line(s, [(46, 128), (58, 122), (66, 132)], glow, 4)
    # head
    if row == 4:
        for i in range(7):
            a = math.radians(110 + i * 140 / 6)
            x, y = 180 + 36 * math.cos(a), 128 + 36 * math.sin(a)
            tx, ty = 180 + 62 * math.cos(a), 128 + 62 * math.sin(a)
            px, py = -math.sin(a) * 11, math.cos(a) * 11
            spike(s, x - px, y - py, x + px, y + py, tx, ty, bone_paint(s), 4)

    def ears():
        s.circle(170, 94, 15, fill=c, **ol())
        s.circle(172, 96, 7, fill=lt if row < 4 else glow)
    sym(s, ears)
    s.circle(184, 128, 38, fill=body_paint(s, c, 0.35, 0.3), **ol())
    if row == 3:
        s.path("M182,100 C170,80 150,76 138,82 C152,88 162,96 168,110 Z", fill=metal_paint(s, "#efe6d2"), **ol(4))
    s.ellipse(212, 128, 19, 16, fill=lt, **ol(4))
    s.ellipse(226, 128, 7, 9, fill="#1b1424")
    if row >= 2:
        s.path("M166,104 L176,122 L170,132", fill="none", stroke=darken(c, 0.45) if row < 4 else glow, stroke_width=4,
               stroke_linecap="round", stroke_linejoin="round")
    sym(s, lambda: eye(s, 194, 108, 11.5 + row * 0.4, row, glow))
    return s


# --------------------------------------------------------------------------------------------- snake

SNAKE = dict(base=["#93d35a", "#5dbb4d", "#2f9f57", "#1d7a5d", "#173f3d"],
             light=["#e7f59e", "#cdeb80", "#a6e07a", "#7cd3a4", "#58b48e"],
             pattern=["#5f9a33", "#2d7a34", "#f2c93c", "#9b47d6", "#bafc3a"],
             glow="#c4ff3d")


def snake_spine(t):
    x = 30 + 160 * t
    y = 128 + 34 * math.sin(2 * math.pi * t) * (1 - 0.25 * t)
    return x, y


def snake(row):
    P = SNAKE
    c, lt, glow, pat = P["base"][row], P["light"][row], P["glow"], P["pattern"][row]
    s = Svg()
    shadow(s, rx=112, ry=70)
    n = 46
    segs = []
    for i in range(n + 1):
        t = i / n
        x, y = snake_spine(t)
        r = 7 + (23 + row * 1.5) * (t ** 0.55)
        segs.append((x, y, r))
    if row >= 3:  # spikes along the sides, bases under the body
        for i in range(8, n - 4, 5):
            x, y, r = segs[i]
            x2, y2, _ = segs[i + 1]
            dx, dy = x2 - x, y2 - y
            ln = math.hypot(dx, dy)
            nx, ny = -dy / ln, dx / ln
            for sgn in (1, -1):
                bx, by = x + nx * r * 0.6 * sgn, y + ny * r * 0.6 * sgn
                tx, ty = x + nx * (r + 16 + row * 2) * sgn - dx / ln * 10, y + ny * (r + 16 + row * 2) * sgn - dy / ln * 10
                spike(s, bx - dx / ln * 7, by - dy / ln * 7, bx + dx / ln * 7, by + dy / ln * 7, tx, ty, "#e8efe0", 4)
    for x, y, r in segs:
        s.circle(x, y, r + SW / 2, fill=OUTLINE)
    body = body_paint(s, c, 0.4, 0.3)
    for x, y, r in segs:
        s.circle(x, y, r, fill=c)
    for x, y, r in segs:
        s.circle(x - r * 0.2, y - r * 0.28, r * 0.5, fill=lt, fill_opacity=0.22)
    # pattern on the back
    for i in range(6, n - 2, 4):
        x, y, r = segs[i]
        x2, y2, _ = segs[i + 1]
        a = math.degrees(math.atan2(y2 - y, x2 - x))
        k = r * 0.55
        s.group(f"rotate({a:.1f} {x:.1f} {y:.1f})")
        if row == 4:
            s.circle(x, y, k * 1.3, fill=glow, fill_opacity=0.3)
            s.polygon([(x - k, y), (x, y - k * 0.7), (x + k, y), (x, y + k * 0.7)], fill=lighten(glow, 0.4))
        else:
            s.polygon([(x - k, y), (x, y - k * 0.7), (x + k, y), (x, y + k * 0.7)], fill=pat, **ol(2 if row >= 2 else 0))
        s.end()
    if row >= 3:
        for i in range(10, n - 4, 5):
            x, y, r = segs[i]
            x2, y2, _ = segs[i + 1]
            a = math.degrees(math.atan2(y2 - y, x2 - x))
            s.group(f"rotate({a:.1f} {x:.1f} {y:.1f})")
            spike(s, x + 6, y - 5, x + 6, y + 5, x - 14, y, "#f2f4e6", 3)
            s.end()
    # hood
    if row >= 2:
        s.path("M150,128 C150,84 168,66 184,70 C196,74 196,100 200,128 C196,156 196,182 184,186 C168,190 150,172 150,128 Z",
               fill=body_paint(s, mix(c, pat, 0.2)), **ol())
        sym(s, lambda: s.path("M164,96 C172,86 182,86 186,98 C180,104 170,106 164,96 Z", fill=pat,
                              **ol(2)))
    # tongue
    s.path("M232,128 L250,128 L258,120 M250,128 L258,136", fill="none", stroke="#e3324f", stroke_width=4,
           stroke_linecap="round", stroke_linejoin="round")
    # horns
    if row >= 3:
        def horns():
            s.path("M196,110 C188,90 172,82 156,84 C170,92 180,102 184,116 Z", fill=metal_paint(s, "#efe9d8"), **ol(4))
            if row == 4:
                s.path("M186,112 C174,100 158,100 144,106 C158,110 168,116 174,124 Z", fill=metal_paint(s, "#efe9d8"),
                       **ol(4))
        sym(s, horns)
    # head
    s.path("M182,108 C198,94 226,102 238,128 C226,154 198,162 182,148 C172,140 172,116 182,108 Z",
           fill=body_paint(s, c, 0.4, 0.3), **ol())
    s.path("M204,120 C214,118 224,122 230,128 C224,134 214,138 204,136 C208,130 208,126 204,120 Z", fill=lt,
           fill_opacity=0.6)
    sym(s, lambda: s.circle(230, 120, 2.5, fill="#1b1424"))
    sym(s, lambda: eye(s, 206, 108, 11 + row * 0.4, row, glow, slit=True, look=2))
    return s


# --------------------------------------------------------------------------------------------- shark

SHARK = dict(base=["#8cb6cc", "#6a9dc4", "#4a7db2", "#345a93", "#1e2a58"],
             light=["#e6f2f6", "#d6eaf3", "#bcd9ee", "#9fbde6", "#6f86c6"],
             glow="#ff3b4a", armor="#9aa7bd")


def shark(row):
    P = SHARK
    c, lt, glow = P["base"][row], P["light"][row], P["glow"]
    s = Svg()
    shadow(s, rx=108, ry=76)
    g = row * 3
    # tail
    s.path("M56,128 L24,88 C20,100 22,112 30,124 L30,132 C22,144 20,156 24,168 Z" if row < 3 else
           "M56,128 L18,80 L28,104 L20,112 L30,124 L30,132 L20,144 L28,152 L18,176 Z",
           fill=body_paint(s, c), **ol())

    def fins():
        if row >= 3:
            s.polygon([(170, 96), (112, 38 - g), (120, 52 - g), (110, 60 - g), (124, 68 - g), (116, 78 - g), (134, 98)],
                      fill=body_paint(s, darken(c, 0.1)), **ol())
        else:
            s.path(f"M170,96 C150,70 128,{50 - g} 112,{40 - g} C118,62 126,84 132,98 Z", fill=body_paint(s, darken(c, 0.1)),
                   **ol())
        s.path("M78,112 C70,100 62,94 52,92 C56,100 60,108 64,116 Z", fill=darken(c, 0.1), **ol(4))
    sym(s, fins)
    # body
    s.path(f"M234,128 C226,{102 - g * 0.5} 192,{86 - g} 150,{84 - g} C110,{84 - g} 74,104 44,122 L44,134 "
           f"C74,152 110,{172 + g} 150,{172 + g} C192,{170 + g} 226,{154 + g * 0.5} 234,128 Z",
           fill=body_paint(s, c, 0.45, 0.3), **ol())
    s.path(f"M60,128 C90,{112 - g * 0.5} 140,{106 - g * 0.5} 200,{112 - g * 0.3} C150,118 100,122 60,128 Z",
           fill="#ffffff", fill_opacity=0.18)

    # countershade rim
    def rim():
        s.path(f"M70,142 C100,{160 + g} 150,{166 + g} 196,{160 + g * 0.6}", fill="none", stroke=lt, stroke_width=5,
               stroke_opacity=0.55, stroke_linecap="round")
    rim()
    # dorsal ridge or armour
    if row >= 3:
        for i in range(4):
            x = 84 + i * 26
            s.path(f"M{x},112 L{x + 22},114 L{x + 22},142 L{x},144 Z", fill=metal_paint(s, P["armor"]), **ol(4))
        spine_spikes(s, [92, 118, 144], 128, 22, 7, "#eef1f6")
    else:
        s.path("M96,128 C112,120 138,118 156,128 C138,138 112,136 96,128 Z", fill=darken(c, 0.3), **ol(4))
        s.path("M104,127 C118,123 136,122 150,127", fill="none", stroke=lt, stroke_width=3, stroke_linecap="round")
    if row == 4:
        def stripes():
            for x in (90, 124, 158):
                glow_line(s, [(x, 150 + g * 0.6), (x + 10, 162 + g * 0.6)], glow, 4)
        sym(s, stripes)

    if row >= 1:
        def gills():
            for k in range(2 + min(row, 2)):
                x = 178 - k * 9
                s.path(f"M{x},{96 - g * 0.6 + k} C{x - 4},{104 - g * 0.6} {x - 4},{110 - g * 0.6} {x},{116 - g * 0.4}",
                       fill="none", stroke=darken(c, 0.45), stroke_width=3, stroke_linecap="round")
        sym(s, gills)
    if row >= 2:
        teeth = []
        for i in range(9):
            a = math.radians(-60 + i * 15)
            rr = 12 if i % 2 == 0 else 4
            teeth.append((218 + (rr + 6) * math.cos(a), 128 + (26 + rr * 0.3) * math.sin(a)))
        s.polyline(teeth, fill="#f7f7f2", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    if row == 4:
        # hammer head plate with horns
        def horn():
            s.path("M214,98 C222,74 236,62 250,60 C242,74 236,88 232,104 Z", fill=metal_paint(s, "#ece6d6"), **ol(4))
        sym(s, horn)
        s.path("M190,82 C206,78 222,86 230,104 L236,128 L230,152 C222,170 206,178 190,174 C200,150 200,106 190,82 Z",
               fill=metal_paint(s, P["armor"]), **ol(5))
        for y in (104, 152):
            s.circle(206, y, 4, fill=glow, **ol(2))
        sym(s, lambda: eye(s, 200, 94, 12, row, glow, look=3))
    else:
        sym(s, lambda: eye(s, 202, 106 - g * 0.4, 11 + row * 0.4, row, glow, look=3))
    return s


BRANCHES = {"WOLF": wolf, "BEAR": bear, "SNAKE": snake, "SHARK": shark}
PALETTES = {"WOLF": WOLF, "BEAR": BEAR, "SNAKE": SNAKE, "SHARK": SHARK}
